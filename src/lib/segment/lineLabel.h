// Tells whether a line begins with a list label ("1.", "(a)", "*", a
// circled number, a full-width bullet, ...) and how long the label is.
#pragma once

#include <array>
#include <cstdint>

class CLineLabel {
  public:
    static constexpr uint32_t kLabel = 0x0200;
    static constexpr uint32_t kWideLabel = 0x0280;
    // Labels are short; the recognizer never needs more of a line than this.
    static constexpr int32_t kMaxText = 256;

    CLineLabel();
    ~CLineLabel();
    CLineLabel(const CLineLabel&) = delete;
    CLineLabel& operator=(const CLineLabel&) = delete;

    // text starts at the line's first non-blank character. Returns 0 (no
    // label), kLabel or kWideLabel (double-byte labels) and stores the label's
    // length.
    uint32_t Recognize(const char* text, int32_t length, int32_t* labelLength);
    // Whether the text at p begins no label, as its first bytes show: a kana
    // or kanji character, a full-width mark or bracket that opens none, or
    // a word of two letters or more not followed by a period or closing
    // bracket. False when the bytes before end do not tell; Recognize then
    // decides.
    static bool BeginsNoLabel(const char* p, const char* end);

  private:
    void* m_scanner = nullptr;
    // The text being recognized and the two zero bytes flex ends it with.
    std::array<char, kMaxText + 2> m_text{};
};
