/*
 * Saves an environment variable's value, or its absence, on construction; the destructor passes it
 * back to Set, which unsets the variable when nothing was saved.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <utility>

namespace pelion::test {

ScopedEnv::ScopedEnv(std::string name) : name_(std::move(name)) {
    if (const char* value = std::getenv(name_.c_str())) saved_ = value;
}

ScopedEnv::~ScopedEnv() {
    Set(saved_ ? saved_->c_str() : nullptr);
}

void ScopedEnv::Set(const char* value) const {
    if (value != nullptr) {
        setenv(name_.c_str(), value, 1);
    } else {
        unsetenv(name_.c_str());
    }
}

}  // namespace pelion::test
