/*
 * Classifies single bytes and double-byte codes by range tests without keeping any state. Several
 * ranges overlap, so the order of the tests decides the result and must be kept. Double-byte codes
 * are compared with the lead in the high byte.
 */
#include "lib/segment/sjisClass.h"

namespace {

bool HasValidTrail(unsigned code) {
    // The cast drops the lead, so 0x8340 is tested as 0x40.
    return IsSjisTrailByte(static_cast<unsigned char>(code));
}

// Code-page-932 ranges of the JIS X 0208 rows. The ideographic space is
// counted with the symbols, which never join a word.
bool IsSymbol(unsigned code) {
    return code >= 0x8140 && code <= 0x81AC && HasValidTrail(code);
}
bool IsKatakana(unsigned code) {
    return code >= 0x8340 && code <= 0x8396 && HasValidTrail(code);
}
bool IsHiragana(unsigned code) {
    // 0x9F to 0xF1 are all valid trail bytes, so no trail test is needed.
    return code >= 0x829F && code <= 0x82F1;
}
bool IsNonKanji(unsigned code) {
    return code >= 0x8140 && code <= 0x889E && HasValidTrail(code);
}
bool IsKanjiLevel1(unsigned code) {
    return code >= 0x889F && code <= 0x9872 && HasValidTrail(code);
}
bool IsKanjiLevel2(unsigned code) {
    return code >= 0x989F && code <= 0xEAA4 && HasValidTrail(code);
}

}  // namespace

bool IsWordDelimiter(unsigned char c, uint16_t bracketMode) {
    if (IsBlankChar(c)) {
        return true;
    }
    switch (c) {
        case '!':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case '-':
        case '.':
        case '/':
        case ':':
        case ';':
        case '<':
        case '=':
        case '>':
        case '?':
        case '\\':
            return true;
        case '[':
        case ']':
        case '{':
        case '}':
            return bracketMode != 1;
        default:
            return false;
    }
}

uint16_t GetSjisCharClass(unsigned char c) {
    if (IsSjisLeadByte(c)) {
        return kSjisClassLead;
    }
    if (IsHalfWidthKana(c)) {
        return kSjisClassHalfKana;
    }
    // The gaps in these ranges, 0x09-0x0D and 0x1A-0x1C, are left for the blank, ESC and 0x1C
    // classes below.
    if (c == 0x7F || c == 0x80 || c >= 0xFD || c <= 0x08 || (c >= 0x0E && c <= 0x19) ||
        (c >= 0x1D && c <= 0x1F)) {
        return kSjisClassControl;
    }
    if (IsBlankChar(c)) {
        return kSjisClassBlank;
    }
    if (c == 0x1A || c == 0x1B) {
        return kSjisClassEofEsc;
    }
    if (c == 0x1C) {
        return kSjisClassFs;
    }
    return kSjisClassPrintable;
}

int16_t GetJaCharKind(const char* p) {
    // Both bytes are read, so p must point at two. The casts stop a negative char from spreading
    // its sign bits over the code.
    unsigned code = static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]);
    if (IsSymbol(code)) {
        return code == 0x815B ? 1 : 0;
    }
    if (IsKatakana(code)) {
        return 1;
    }
    if (IsHiragana(code)) {
        return 2;
    }
    // IsNonKanji also spans the symbols and kana, so it must come after their tests. A full-width
    // letter such as 0x8260 ends up here.
    if (IsNonKanji(code) || IsKanjiLevel1(code) || IsKanjiLevel2(code)) {
        return 3;
    }
    return -1;
}
