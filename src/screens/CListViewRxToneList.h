#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/screenbase/ScreenRows.h"

// The tone choices the receive screens share: Off (no tone) and Tone 1 to Tone 8, and the value
// list entries behind them. Screens whose value list holds more than the tones append their own
// entries with ToneValuesFollowedBy.
namespace pelion::rx {

inline constexpr uint32_t kToneChoices[] = {2502, 2511, 2512, 2513, 2514, 2515, 2516, 2517, 2518};

inline constexpr std::array<ListValue, 9> kToneValues = {{
    {u"none", 2502},
    {u"tone1", 2511},
    {u"tone2", 2512},
    {u"tone3", 2513},
    {u"tone4", 2514},
    {u"tone5", 2515},
    {u"tone6", 2516},
    {u"tone7", 2517},
    {u"tone8", 2518},
}};

// The nine tone entries followed by `more`, as one value list.
template <std::size_t N>
constexpr std::array<ListValue, kToneValues.size() + N> ToneValuesFollowedBy(
    const std::array<ListValue, N>& more) {
    std::array<ListValue, kToneValues.size() + N> all{};
    std::size_t i = 0;
    for (const ListValue& value : kToneValues)
        all[i++] = value;
    for (const ListValue& value : more)
        all[i++] = value;
    return all;
}

}  // namespace pelion::rx
