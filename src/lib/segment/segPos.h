// One segment: a range of the scanned text, counted from the start of the
// document, with its attributes and, for English text, the marker character
// in force when it was produced. A long text has hundreds of thousands of
// segments, all new to the segmenter of each open: the record holds only
// what the segments need, sixteen bytes, since writing a larger one took a
// good part of the segmentation of short sentences.
#pragma once

#include <algorithm>
#include <cstdint>

class CSegPos {
  public:
    int32_t GetOffset() const { return m_nOffset; }
    int32_t GetLength() const { return m_nLength; }
    bool IsEmpty() const { return m_nLength == 0; }
    // Widens the range to the union with the other. An empty range takes
    // the other whole; an empty other changes nothing.
    void Merge(int32_t offset, int32_t length) {
        if (length == 0) {
            return;
        }
        if (IsEmpty()) {
            m_nOffset = offset;
            m_nLength = length;
            return;
        }
        const int64_t start = offset < m_nOffset ? offset : m_nOffset;
        const int64_t end = std::max(int64_t{m_nOffset} + m_nLength, int64_t{offset} + length);
        m_nOffset = static_cast<int32_t>(start);
        m_nLength = static_cast<int32_t>(end - start);
    }

    int32_t m_nOffset = 0;
    int32_t m_nLength = 0;
    uint32_t m_nAttr = 0;
    uint32_t m_nMark = 0;
};

static_assert(sizeof(CSegPos) == 16);
