// Line counting of scanned text for messages. A file uses one kind of line
// end (LF, CR or CR LF), so the larger of the two counts is the number of
// lines the text spans.
#pragma once

inline long SgmlLineEnds(const char* text, int length) {
    long lf = 0;
    long cr = 0;
    for (int i = 0; i < length; ++i) {
        lf += text[i] == '\n';
        cr += text[i] == '\r';
    }
    return lf > cr ? lf : cr;
}
