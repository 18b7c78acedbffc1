// Breaks the visible text of one side of one sentence into display lines
// that fit a text column. Entry 0 of the break table is 0; entry k is the
// byte offset where line k ends (and line k + 1 starts). Only visible bytes
// take room, a double-byte character is never split, and every character is
// measured with the font of its kind through the pane's painter.
#pragma once

#include <cstdint>
#include <vector>

class CeditNPainter;

class CeditNWrap {
  public:
    // 0; -1 without a painter.
    short Init(CeditNPainter* painter);
    // Number of lines; 0 when the table cannot grow. japaneseSide selects
    // the Japanese font for single bytes.
    int Compute(int japaneseSide, int width, const char* text, const uint16_t* attrs);
    // Entry k, or 0 outside 0 ... line count.
    int GetLineEnd(int k) const;
    int GetLineCount() const { return lines_; }
    void Clear();

  private:
    bool Store(int line, int offset);

    CeditNPainter* painter_ = nullptr;
    std::vector<int32_t> ends_;
    int lines_ = 0;
};
