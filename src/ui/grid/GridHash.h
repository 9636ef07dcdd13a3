#pragma once

#include <cstddef>
#include <cstdint>

namespace pelion::ui {

// Attribute tables are hash maps created with this many buckets.
inline constexpr std::size_t kGridTableBuckets = 17;

// 16807 × key modulo 2^31 − 1: the key hash of the attribute tables.
inline std::size_t GridKeyHash(std::int64_t key) {
    constexpr std::int64_t kModulus = 2147483647;
    std::int64_t h = (16807 * key) % kModulus;
    if (h < 0) h += kModulus;
    return static_cast<std::size_t>(h);
}

}  // namespace pelion::ui
