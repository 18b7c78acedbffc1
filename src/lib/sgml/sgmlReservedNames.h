// The reserved names of the declaration syntax and the contexts in which each
// one is a keyword: standing as a name, after the reserved name indicator
// "#", or after the markup declaration open "<!".
#pragma once

#include <string_view>

enum class SgmlReservedContext { kName, kHash, kDeclOpen };

enum class SgmlWord {
    kNone,  // no keyword here: a plain name (name context) or an other character
    kANY,
    kATTLIST,
    kCDATA,
    kCONREF,
    kCURRENT,
    kDEFAULT,
    kDOCTYPE,
    kELEMENT,
    kEMPTY,
    kENDTAG,
    kENTITIES,
    kENTITY,
    kFIXED,
    kID,
    kIDLINK,
    kIDREF,
    kIDREFS,
    kIGNORE,
    kIMPLIED,
    kINCLUDE,
    kINITIAL,
    kLINK,
    kLINKTYPE,
    kMD,
    kNAME,
    kNAMES,
    kNDATA,
    kNMTOKEN,
    kNMTOKENS,
    kNOTATION,
    kNUMBER,
    kNUMBERS,
    kNUTOKEN,
    kNUTOKENS,
    kO,
    kPCDATA,
    kPI,
    kPOSTLINK,
    kPUBLIC,
    kRCDATA,
    kREQUIRED,
    kRESTORE,
    kSDATA,
    kSHORTREF,
    kSHORTTAG,
    kSIMPLE,
    kSTARTTAG,
    kSUBDOC,
    kSYSTEM,
    kTEMP,
    kUSELINK,
    kUSEMAP,
};

class CSgmlReservedNames {
  public:
    // Looks the word up in one context. Unless asIs is set, leading
    // characters up to the first upper-case letter are skipped, so "#PCDATA"
    // and "<!ELEMENT" can be passed whole. The compare is exact: lower-case
    // words are never keywords.
    static SgmlWord Lookup(std::string_view text, SgmlReservedContext context, bool asIs = false);
    // Number of words in the table.
    static int Count();
};
