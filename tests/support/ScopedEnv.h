#pragma once

#include <optional>
#include <string>

namespace pelion::test {

// One environment variable, given back the value it had (or its absence) when the object goes.
class ScopedEnv {
  public:
    explicit ScopedEnv(std::string name);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Sets the variable; nullptr removes it.
    void Set(const char* value) const;

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace pelion::test
