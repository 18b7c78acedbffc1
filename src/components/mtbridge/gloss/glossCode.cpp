/*
 * Finds codes in Shift-JIS text and rewrites full-width characters in ASCII. CodeCharAt does the
 * narrowing for both: CodeLength walks the text with it, gathers the ASCII form and some counts,
 * and judges from these at the end, while NarrowCode uses it to rewrite a text. Lengths are in
 * bytes of the source text, not of its narrowed form.
 */
#include "components/mtbridge/gloss/glossCode.h"

#include <algorithm>
#include <cctype>

#include "components/mtbridge/gloss/glossUnitTable.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace gloss {
namespace {

// The ASCII a character of the text stands for as part of a code: ASCII as
// it is, full-width letters, digits and signs narrowed, the hyphens (‐ －)
// as "-"; 0 for any other character. *length is the character's bytes.
char CodeCharAt(std::string_view text, size_t at, size_t* length) {
    *length = plat::SjisCharLength(text, at);
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (*length == 1) {
        return static_cast<char>(b0);
    }
    if (*length != 2) {
        return 0;
    }
    const auto b1 = static_cast<unsigned char>(text[at + 1]);
    // Each full-width run keeps the ASCII order, so the distance from its first second byte gives
    // the character: 0x82 0x53 is 0x53 - 0x4F = 4, hence "4".
    if (b0 == 0x82 && b1 >= 0x4F && b1 <= 0x58) {
        return static_cast<char>('0' + (b1 - 0x4F));
    }
    if (b0 == 0x82 && b1 >= 0x60 && b1 <= 0x79) {
        return static_cast<char>('A' + (b1 - 0x60));
    }
    if (b0 == 0x82 && b1 >= 0x81 && b1 <= 0x9A) {
        return static_cast<char>('a' + (b1 - 0x81));
    }
    if (b0 == 0x81) {
        switch (b1) {
            case 0x7C:  // －
            case 0x5D:  // ‐
                return '-';
            case 0x51:  // ＿
                return '_';
            case 0x44:  // ．
                return '.';
            case 0x5E:  // ／
                return '/';
            default:
                break;
        }
    }
    return 0;
}

bool IsJoiner(char c) {
    return c == '-' || c == '_' || c == '.' || c == '/';
}

// The 0 that CodeCharAt gives for other characters is not alphanumeric, so such a character ends a
// code.
bool IsCodeAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether the code reads as a number and its unit ("10cm", "3.5kg").
bool IsNumberWithUnit(const std::string& ascii) {
    // The index of the first character that cannot belong to a number: 2 for "10cm", which leaves
    // "cm" to look up as a unit. At 0 there is no number in front.
    const size_t letters = ascii.find_first_not_of("0123456789.,");
    return letters != 0 && letters != std::string::npos &&
           std::all_of(ascii.begin() + static_cast<std::ptrdiff_t>(letters), ascii.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }) &&
           UnitOfJapanese(ascii.substr(letters)) != nullptr;
}

}  // namespace

size_t CodeLength(std::string_view text, size_t at) {
    const bool postal = text.substr(at, 2) == "\x81\xA7";  // 〒
    size_t i = at + (postal ? 2 : 0);
    std::string ascii;
    int letters = 0;
    int hyphens = 0;
    int otherJoiners = 0;
    size_t group = 0;
    size_t longestGroup = 0;
    while (i < text.size()) {
        size_t length = 0;
        const char c = CodeCharAt(text, i, &length);
        if (IsCodeAlnum(c)) {
            letters += std::isalpha(static_cast<unsigned char>(c)) != 0 ? 1 : 0;
            // Counts digits in a row; a letter or a joining mark starts the count again.
            group = std::isdigit(static_cast<unsigned char>(c)) != 0 ? group + 1 : 0;
            longestGroup = std::max(longestGroup, group);
        } else if (IsJoiner(c) && !ascii.empty() && IsCodeAlnum(ascii.back()) &&
                   i + length < text.size()) {
            size_t next = 0;
            if (!IsCodeAlnum(CodeCharAt(text, i + length, &next))) {
                break;
            }
            hyphens += c == '-' ? 1 : 0;
            otherJoiners += c == '-' ? 0 : 1;
            group = 0;
        } else {
            break;
        }
        ascii += c;
        i += length;
    }
    const bool digits = ascii.find_first_of("0123456789") != std::string::npos;
    // With letters, a digit or joining mark is enough unless the whole is a measure. Digits alone
    // need hyphens and no other mark: "3-5" fails with one hyphen and groups of one digit, while
    // "12-345" passes by its group of three and "1-2-3" by its two hyphens.
    const bool code = letters > 0
                          ? (digits || hyphens + otherJoiners > 0) && !IsNumberWithUnit(ascii)
                          : digits && hyphens > 0 && otherJoiners == 0 &&
                                (postal || hyphens >= 2 || longestGroup >= 3);
    return code ? i - at : 0;
}

std::string NarrowCode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const char c = CodeCharAt(text, i, &length);
        // At least one byte is taken, so the loop ends whatever length comes back.
        length = std::max<size_t>(length, 1);
        if (c != 0 && length == 2) {
            out += c;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string NarrowSign(const std::string& sjis) {
    const std::u16string wide = plat::Utf16FromSjis(sjis);
    // The full-width forms run parallel to ASCII 0x21 to 0x7E: U+FF06 gives 0x06 - 0x01 + 0x21 =
    // 0x26, "&".
    if (wide.size() == 1 && wide[0] >= u'\uFF01' && wide[0] <= u'\uFF5E') {
        return std::string(1, static_cast<char>(wide[0] - 0xFF01 + 0x21));
    }
    return sjis;
}

}  // namespace gloss
