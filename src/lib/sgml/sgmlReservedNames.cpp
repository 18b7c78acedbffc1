/*
 * Decides whether a word is a keyword by a binary search in a sorted constant table, followed by a
 * check of the context it stands in. Lookup first strips a prefix such as "#" or "<!" unless told
 * not to, then compares exactly. There is no state besides the table, so calls do not depend on
 * one another. A new word needs its enum constant, its sorted place in the table and its context
 * flags.
 */
#include "lib/sgml/sgmlReservedNames.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table. The word must begin with an upper-case letter, since Lookup strips
// whatever stands before the first one.
struct ReservedEntry {
    std::string_view word;
    SgmlWord id;
    // The three flags are independent of each other: NOTATION has all of them set, PCDATA only
    // afterHash.
    bool asName;
    bool afterHash;
    bool afterDeclOpen;
};

// Sorted by word; the binary search depends on it.
constexpr ReservedEntry kTable[] = {
    {"ANY", SgmlWord::kANY, true, false, false},
    {"ATTLIST", SgmlWord::kATTLIST, true, false, true},
    {"CDATA", SgmlWord::kCDATA, true, false, false},
    {"CONREF", SgmlWord::kCONREF, false, true, false},
    {"CURRENT", SgmlWord::kCURRENT, false, true, false},
    {"DEFAULT", SgmlWord::kDEFAULT, false, true, false},
    {"DOCTYPE", SgmlWord::kDOCTYPE, false, false, true},
    {"ELEMENT", SgmlWord::kELEMENT, false, false, true},
    {"EMPTY", SgmlWord::kEMPTY, true, true, false},
    {"ENDTAG", SgmlWord::kENDTAG, true, false, false},
    {"ENTITIES", SgmlWord::kENTITIES, true, false, false},
    {"ENTITY", SgmlWord::kENTITY, true, false, true},
    {"FIXED", SgmlWord::kFIXED, false, true, false},
    {"ID", SgmlWord::kID, true, false, false},
    {"IDLINK", SgmlWord::kIDLINK, true, false, true},
    {"IDREF", SgmlWord::kIDREF, true, false, false},
    {"IDREFS", SgmlWord::kIDREFS, true, false, false},
    {"IGNORE", SgmlWord::kIGNORE, true, false, false},
    {"IMPLIED", SgmlWord::kIMPLIED, false, true, false},
    {"INCLUDE", SgmlWord::kINCLUDE, true, false, false},
    {"INITIAL", SgmlWord::kINITIAL, false, true, false},
    {"LINK", SgmlWord::kLINK, true, false, true},
    {"LINKTYPE", SgmlWord::kLINKTYPE, true, false, true},
    {"MD", SgmlWord::kMD, true, false, false},
    {"NAME", SgmlWord::kNAME, true, false, false},
    {"NAMES", SgmlWord::kNAMES, true, false, false},
    {"NDATA", SgmlWord::kNDATA, true, false, false},
    {"NMTOKEN", SgmlWord::kNMTOKEN, true, false, false},
    {"NMTOKENS", SgmlWord::kNMTOKENS, true, false, false},
    {"NOTATION", SgmlWord::kNOTATION, true, true, true},
    {"NUMBER", SgmlWord::kNUMBER, true, false, false},
    {"NUMBERS", SgmlWord::kNUMBERS, true, false, false},
    {"NUTOKEN", SgmlWord::kNUTOKEN, true, false, false},
    {"NUTOKENS", SgmlWord::kNUTOKENS, true, false, false},
    {"O", SgmlWord::kO, true, false, false},
    {"PCDATA", SgmlWord::kPCDATA, false, true, false},
    {"PI", SgmlWord::kPI, true, false, false},
    {"POSTLINK", SgmlWord::kPOSTLINK, false, true, false},
    {"PUBLIC", SgmlWord::kPUBLIC, true, false, false},
    {"RCDATA", SgmlWord::kRCDATA, true, false, false},
    {"REQUIRED", SgmlWord::kREQUIRED, false, true, false},
    {"RESTORE", SgmlWord::kRESTORE, false, true, false},
    {"SDATA", SgmlWord::kSDATA, true, false, false},
    {"SHORTREF", SgmlWord::kSHORTREF, true, false, true},
    {"SHORTTAG", SgmlWord::kSHORTTAG, true, false, false},
    {"SIMPLE", SgmlWord::kSIMPLE, true, true, false},
    {"STARTTAG", SgmlWord::kSTARTTAG, true, false, false},
    {"SUBDOC", SgmlWord::kSUBDOC, true, false, false},
    {"SYSTEM", SgmlWord::kSYSTEM, true, false, false},
    {"TEMP", SgmlWord::kTEMP, true, false, false},
    {"USELINK", SgmlWord::kUSELINK, true, true, true},
    {"USEMAP", SgmlWord::kUSEMAP, false, false, true},
};

}  // namespace

int CSgmlReservedNames::Count() {
    return static_cast<int>(std::size(kTable));
}

SgmlWord CSgmlReservedNames::Lookup(std::string_view text, SgmlReservedContext context, bool asIs) {
    if (!asIs) {
        size_t first = 0;
        // "<!ELEMENT" loses two characters and becomes "ELEMENT". Lower-case letters are skipped
        // as well, so "any" ends up empty and "xANY" is looked up as "ANY". With asIs set,
        // "#PCDATA" keeps its "#" and is not found.
        while (first < text.size() && !(text[first] >= 'A' && text[first] <= 'Z')) {
            ++first;
        }
        text.remove_prefix(first);
    }
    if (text.empty()) {
        return SgmlWord::kNone;
    }
    // The order is that of string_view, where a prefix sorts before the longer word: ID, IDLINK,
    // IDREF, IDREFS.
    auto it =
        std::lower_bound(std::begin(kTable), std::end(kTable), text,
                         [](const ReservedEntry& e, std::string_view t) { return e.word < t; });
    // The search gives the first entry not less than the text, which need not be equal: "ENT"
    // lands on "ENTITIES" and must be turned down here.
    if (it == std::end(kTable) || it->word != text) {
        return SgmlWord::kNone;
    }
    // A word that is in the table can still be plain in this context: "EMPTY" is a keyword as a
    // name and after "#", but gives kNone after "<!".
    bool present = context == SgmlReservedContext::kName   ? it->asName
                   : context == SgmlReservedContext::kHash ? it->afterHash
                                                           : it->afterDeclOpen;
    return present ? it->id : SgmlWord::kNone;
}
