// The files of one parse: the document, up to 16 DTD paths (the parser reads
// the first 15, up to the first null) and the error log.
#pragma once

struct SGML_PARSE_FILES {
    static constexpr int kDocument = 0;
    static constexpr int kFirstDtd = 1;
    static constexpr int kLastDtd = 16;
    static constexpr int kLog = 17;
    static constexpr int kSlots = 19;

    const char* path[kSlots] = {};

    void Clear() {
        for (const char*& p : path) {
            p = nullptr;
        }
    }
};
