// Items of a document instance as the structure builder takes them.
#pragma once

#include <cstdint>

struct CSgmlElement;

enum SgmlItemKind : int32_t {
    kSgmlStartTag = 1,
    kSgmlEndTag = 2,
    kSgmlNullEndTag = 3,
    kSgmlData = 4,  // coalesced text run
    kSgmlRecordEnd = 5,
    kSgmlEntityRef = 6,
    kSgmlCharRef = 7,
    kSgmlMarkup = 9,  // comments, marked-section delimiters, map declarations
};

// A range of the document file.
struct CSgmlPos {
    long offset = 0;
    long length = 0;
};

// A start or end tag with its element declaration (null when the name is not
// declared), or a data run (no name).
struct CSgmlTag : CSgmlPos {
    long line = 0;  // line of the document where the item begins
    int32_t kind = 0;
    bool blank = false;  // a data run of blanks and record ends only
    bool net = false;    // a start tag closed by "/", which a null end tag ends
    const char* name = nullptr;
    const CSgmlElement* element = nullptr;
};
