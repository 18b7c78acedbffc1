#include "platform/sjisStandIn.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/codePage.h"

namespace plat {
namespace {

struct Spelling {
    char32_t c;
    const char* utf8;
};

// Letters and signs that decompose to nothing Shift-JIS holds, spelled as
// a reader of the language would spell them without the character. The
// copyright sign is its word: "(C)" at a line's start reads as a label.
constexpr Spelling kSpellings[] = {
    {U'\u00DF', "ss"}, {U'\u1E9E', "SS"},        {U'\u00C6', "AE"},  {U'\u00E6', "ae"},
    {U'\u0152', "OE"}, {U'\u0153', "oe"},        {U'\u00D8', "O"},   {U'\u00F8', "o"},
    {U'\u0110', "D"},  {U'\u0111', "d"},         {U'\u00D0', "D"},   {U'\u00F0', "d"},
    {U'\u0126', "H"},  {U'\u0127', "h"},         {U'\u0131', "i"},   {U'\u0141', "L"},
    {U'\u0142', "l"},  {U'\u00DE', "TH"},        {U'\u00FE', "th"},  {U'\u0166', "T"},
    {U'\u0167', "t"},  {U'\u00A9', "Copyright"}, {U'\u00AE', "(R)"}, {U'\u20AC', "EUR"},
    {U'\u00AB', "<<"}, {U'\u00BB', ">>"},        {U'\u2039', "<"},   {U'\u203A', ">"},
    {U'\u2013', "-"},  {U'\u2012', "-"},         {U'\u201A', ","},   {U'\u201E', "\""},
    {U'\u2022', "・"}, {U'\u00B7', "・"},        {U'\u2044', "/"},   {U'\u02BC', "'"},
    {U'\u02C6', "^"},  {U'\u02DC', "~"},
};

// Appends the code of c when it reads back as c itself.
bool AppendKept(char32_t c, std::string& out) {
    unsigned code = 0;
    if (c > 0xFFFF || !Cp932FromUnicode(static_cast<char16_t>(c), code) ||
        Cp932IsOneWay(static_cast<char16_t>(c))) {
        return false;
    }
    if (code > 0xFF) {
        out += static_cast<char>(code >> 8);
    }
    out += static_cast<char>(code & 0xFF);
    return true;
}

bool AppendSpelling(char32_t c, std::string& out) {
    const auto* found = std::find_if(std::begin(kSpellings), std::end(kSpellings),
                                     [c](const Spelling& s) { return s.c == c; });
    if (found == std::end(kSpellings)) {
        return false;
    }
    out += SjisFromUtf8(found->utf8);
    return true;
}

// The compatibility decomposition of c without its combining marks, each
// part kept or spelled; empty when a part has neither form, or when only
// blanks are left of a mark written on its own (the breve ˘).
std::string BaseForm(char32_t c) {
    UErrorCode err = U_ZERO_ERROR;
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&err);
    UChar source[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(source, n, static_cast<UChar32>(c));
    UChar parts[32];
    const int32_t length = U_SUCCESS(err) ? unorm2_normalize(nfkd, source, n, parts, 32, &err) : 0;
    if (U_FAILURE(err)) {
        return "";
    }
    std::string out;
    bool dropped = false;
    bool visible = false;
    for (int32_t i = 0; i < length;) {
        UChar32 part = 0;
        U16_NEXT(parts, i, length, part);
        if (u_getCombiningClass(part) != 0 || u_charType(part) == U_NON_SPACING_MARK) {
            dropped = true;
            continue;
        }
        if (!AppendKept(static_cast<char32_t>(part), out) &&
            !AppendSpelling(static_cast<char32_t>(part), out)) {
            return "";
        }
        visible = visible || !u_isUWhiteSpace(part);
    }
    return dropped && !visible ? "" : out;
}

}  // namespace

std::string SjisStandIn(char32_t c) {
    std::string out;
    if (AppendSpelling(c, out)) {
        return out;
    }
    out = BaseForm(c);
    // A decomposition such as "1." of ⒈ would end the sentence it stands in.
    if (out.empty() || out.find_first_of(".?!") != std::string::npos) {
        return std::string(kSjisGeta);
    }
    return out;
}

}  // namespace plat
