// Line counting of scanned text for messages. A file uses one kind of line
// end (LF, CR or CR LF), so the larger of the two counts is the number of
// lines the text spans.
#pragma once

#include <cstring>

// Occurrences of the byte in the text. Most scanned text (a run of data
// above all) holds no line end, which memchr passes over many bytes at a
// time.
inline long SgmlCountByte(const char* text, int length, char byte) {
    long count = 0;
    const char* end = text + length;
    for (const char* at = text;
         (at = static_cast<const char*>(std::memchr(at, byte, static_cast<size_t>(end - at)))) !=
         nullptr;
         ++at) {
        ++count;
    }
    return count;
}

inline long SgmlLineEnds(const char* text, int length) {
    const long lf = SgmlCountByte(text, length, '\n');
    const long cr = SgmlCountByte(text, length, '\r');
    return lf > cr ? lf : cr;
}
