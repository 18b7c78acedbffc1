// Items of a document instance and the structure tree built over them.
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
    int32_t kind = 0;
    bool consumed = false;
    bool blank = false;  // a data run of blanks and record ends only
};

// A start or end tag with its element declaration (null when the name is not
// declared). Data runs use the same record with no name.
struct CSgmlTag : CSgmlPos {
    long line = 0;  // line of the document where the item begins
    const char* name = nullptr;
    const CSgmlElement* element = nullptr;
};

// A node of the structure tree: an element (start tag, children, end tag)
// or a leaf (a data run or a stray end tag).
struct CSgmlNode {
    CSgmlNode* next = nullptr;
    int32_t kind = 0;                 // 1 element, 0 leaf
    const CSgmlTag* start = nullptr;  // element: start tag (implied: length 0)
    CSgmlNode* child = nullptr;       // element: first child
    CSgmlNode* lastChild = nullptr;
    const CSgmlTag* item = nullptr;  // leaf
    const CSgmlTag* end = nullptr;   // element: end tag, null when implied
};
