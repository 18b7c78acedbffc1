// A reader of stored blocks for tests, written apart from the program's own
// byte reader so that a fault in one is not hidden by the same fault in the
// other.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class TestBlockReader {
  public:
    explicit TestBlockReader(std::string bytes) : bytes_(std::move(bytes)) {}

    std::int32_t Word() {
        need(4);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<size_t>(i)]);
        }
        at_ += 4;
        return static_cast<std::int32_t>(value);
    }
    // A length-prefixed text: n = length + 1, the text, its NUL, zero padding
    // to a multiple of 4. Checks the NUL and that the padding is zero.
    std::string Text() {
        std::int32_t n = Word();
        if (n < 1) {
            throw std::runtime_error("bad text length");
        }
        size_t padded = (static_cast<size_t>(n) + 3) / 4 * 4;
        need(padded);
        std::string text = bytes_.substr(at_, static_cast<size_t>(n) - 1);
        for (size_t i = static_cast<size_t>(n) - 1; i < padded; ++i) {
            if (bytes_[at_ + i] != '\0') {
                throw std::runtime_error("text not ended by zero bytes");
            }
        }
        at_ += padded;
        return text;
    }
    size_t Left() const { return bytes_.size() - at_; }

  private:
    void need(size_t count) const {
        if (bytes_.size() - at_ < count) {
            throw std::runtime_error("block too short");
        }
    }

    std::string bytes_;
    size_t at_ = 0;
};
