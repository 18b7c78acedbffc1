/*
 * Reads one stored argument as the signed, unsigned or real value a placeholder asks for, whatever
 * kind was passed. Integers are read at their own width, reals are clamped to the range of the
 * target, and a text counts as 0.
 */
#include "components/msgdesk/msgArg.h"

#include <climits>
#include <cmath>

namespace {

// A real passed where an integer is expected is cut toward zero and held to
// the range, never converted out of range.
long long ClampToSigned(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // As a double this limit rounds up to 2^63, the first value that no longer fits, hence ">=".
    if (value >= 9223372036854775807.0) {
        return LLONG_MAX;
    }
    if (value <= -9223372036854775808.0) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

unsigned long long ClampToUnsigned(double value) {
    if (std::isnan(value) || value <= 0) {
        return 0;
    }
    if (value >= 18446744073709551615.0) {
        return ULLONG_MAX;
    }
    return static_cast<unsigned long long>(value);
}

// A shift by the full 64 bits is undefined, so that width is a case of its own; 4 bytes give
// 0xFFFFFFFF.
unsigned long long WidthMask(int bytes) {
    return bytes >= static_cast<int>(sizeof(unsigned long long)) ? ~0ULL
                                                                 : (1ULL << (bytes * CHAR_BIT)) - 1;
}

}  // namespace

long long CmsgArg::AsSigned() const {
    switch (kind_) {
        case Kind::Signed:
            return signed_;
        case Kind::Unsigned: {
            unsigned long long bits = unsigned_ & WidthMask(bytes_);
            if (bytes_ < static_cast<int>(sizeof(unsigned long long))) {
                unsigned long long sign = 1ULL << (bytes_ * CHAR_BIT - 1);
                if ((bits & sign) != 0) {
                    // For 4 bytes, 4294967295 less 2147483648 twice gives -1. Taking the sign bit
                    // off in two steps keeps each value within range.
                    return static_cast<long long>(bits) - static_cast<long long>(sign) -
                           static_cast<long long>(sign);
                }
            }
            return static_cast<long long>(bits);
        }
        case Kind::Real:
            return ClampToSigned(real_);
        case Kind::Text:
            break;
    }
    return 0;
}

unsigned long long CmsgArg::AsUnsigned() const {
    switch (kind_) {
        case Kind::Signed:
            // Widening a negative int sets the upper 32 bits as well; the mask removes them.
            return static_cast<unsigned long long>(signed_) & WidthMask(bytes_);
        case Kind::Unsigned:
            return unsigned_;
        case Kind::Real:
            return ClampToUnsigned(real_);
        case Kind::Text:
            break;
    }
    return 0;
}

double CmsgArg::AsReal() const {
    switch (kind_) {
        case Kind::Signed:
            return static_cast<double>(signed_);
        case Kind::Unsigned:
            return static_cast<double>(unsigned_);
        case Kind::Real:
            return real_;
        case Kind::Text:
            break;
    }
    return 0;
}
