// One argument of a message or trace text. Arguments carry their own type, so
// the formatter never reads more, or other, data than the caller passed: a
// placeholder that does not suit its argument, or has none, cannot crash.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class CmsgArg {
  public:
    enum class Kind { Signed, Unsigned, Real, Text };

    // Integers keep their width (at least that of int, as C's promotion
    // does), so "%x" of -1 gives "ffffffff" for an int.
    template <std::integral T>
    CmsgArg(T value)
        : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          bytes_(static_cast<int>(std::max(sizeof(T), sizeof(int)))) {
        if constexpr (std::is_signed_v<T>) {
            signed_ = value;
        } else {
            unsigned_ = value;
        }
    }
    template <class T>
    requires std::is_enum_v<T> CmsgArg(T value)
        : CmsgArg(static_cast<std::underlying_type_t<T>>(value)) {}
    template <std::floating_point T>
    CmsgArg(T value) : kind_(Kind::Real), real_(static_cast<double>(value)) {}
    CmsgArg(const char* text) : kind_(Kind::Text), text_(text != nullptr ? text : "(null)") {}
    CmsgArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    CmsgArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

    Kind GetKind() const { return kind_; }
    // The integer read as a signed or unsigned value of its own width.
    long long AsSigned() const;
    unsigned long long AsUnsigned() const;
    double AsReal() const;
    std::string_view Text() const { return text_; }

  private:
    Kind kind_;
    int bytes_ = sizeof(int);
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    double real_ = 0;
    std::string_view text_;
};
