#pragma once

#include <string>
#include <string_view>

namespace pelion {

// The text handed to a setter. Unlike a string view it remembers a null pointer: a setter given
// no text at all (as opposed to the empty text) reports a programming error.
class TextArg {
  public:
    TextArg(const char16_t* text)  // NOLINT(google-explicit-constructor): literals and C strings
        : view_(text != nullptr ? std::u16string_view(text) : std::u16string_view()),
          null_(text == nullptr) {}
    TextArg(std::u16string_view text) : view_(text) {}    // NOLINT(google-explicit-constructor)
    TextArg(const std::u16string& text) : view_(text) {}  // NOLINT(google-explicit-constructor)

    bool IsNull() const { return null_; }
    std::u16string_view View() const { return view_; }

  private:
    std::u16string_view view_;
    bool null_ = false;
};

}  // namespace pelion
