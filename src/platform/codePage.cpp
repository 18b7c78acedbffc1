#include "platform/codePage.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>

#include "platform/sjisChar.h"

namespace plat {
namespace {

// ICU's CP932 converter differs from the Windows table in a few single bytes
// and lacks some mappings that Windows has; both tables below start from ICU
// and apply these corrections.
struct Cp932Tables {
    // Index: a single byte (0x00-0xFF) or a double-byte code (lead << 8 | trail).
    std::array<char16_t, 0x10000> toUnicode{};
    std::array<bool, 0x10000> toUnicodeValid{};
    // Index: a BMP code point; value: the byte code (0 means unmapped, except U+0000).
    std::array<uint16_t, 0x10000> fromUnicode{};

    Cp932Tables() {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(
            ucnv_open("ibm-943_P15A-2003", &err), &ucnv_close);
        if (U_SUCCESS(err)) {
            ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                &err);
            ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                  &err);
            FillDoubleBytes(conv.get());
            FillFromUnicode(conv.get());
        }
        FillSingleBytes();
        ApplyWindowsFallbacks();
    }

    void FillSingleBytes() {
        for (unsigned b = 0; b < 0x80; ++b) {
            SetBoth(b, static_cast<char16_t>(b));
        }
        SetBoth(0x80, 0x0080);
        SetBoth(0xA0, 0xF8F0);
        for (unsigned b = 0xA1; b <= 0xDF; ++b) {
            SetBoth(b, static_cast<char16_t>(0xFF61 + (b - 0xA1)));
        }
        SetBoth(0xFD, 0xF8F1);
        SetBoth(0xFE, 0xF8F2);
        SetBoth(0xFF, 0xF8F3);
    }

    void FillDoubleBytes(UConverter* conv) {
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                UChar out[4];
                UErrorCode err = U_ZERO_ERROR;
                ucnv_resetToUnicode(conv);
                int32_t n = ucnv_toUChars(conv, out, 4, in, 2, &err);
                if (U_SUCCESS(err) && n == 1) {
                    unsigned code = lead << 8 | trail;
                    toUnicode[code] = out[0];
                    toUnicodeValid[code] = true;
                }
            }
        }
    }

    void FillFromUnicode(UConverter* conv) {
        for (unsigned u = 0x80; u < 0x10000; ++u) {
            if (u >= 0xD800 && u < 0xE000) {
                continue;
            }
            UChar in[1] = {static_cast<UChar>(u)};
            char out[8];
            UErrorCode err = U_ZERO_ERROR;
            ucnv_resetFromUnicode(conv);
            int32_t n = ucnv_fromUChars(conv, out, sizeof out, in, 1, &err);
            if (U_SUCCESS(err) && n == 2) {
                fromUnicode[u] = static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                       static_cast<unsigned char>(out[1]));
            }
        }
    }

    void SetBoth(unsigned code, char16_t u) {
        toUnicode[code] = u;
        toUnicodeValid[code] = true;
        fromUnicode[u] = static_cast<uint16_t>(code);
    }

    void ApplyWindowsFallbacks() {
        static constexpr std::pair<char16_t, uint16_t> kFallbacks[] = {
            {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A5, 0x005C}, {0x00A6, 0xFA55},
            {0x00AC, 0x81CA}, {0x2014, 0x815C}, {0x2016, 0x8161}, {0x203E, 0x007E},
            {0x2212, 0x817C}, {0x301C, 0x8160},
        };
        for (auto [u, code] : kFallbacks) {
            if (fromUnicode[u] == 0) {
                fromUnicode[u] = code;
            }
        }
    }
};

const Cp932Tables& Tables() {
    static const Cp932Tables tables;
    return tables;
}

void AddLost(size_t* lost, size_t n) {
    if (lost != nullptr) {
        *lost += n;
    }
}

}  // namespace

bool Cp932ToUnicode(unsigned code, char16_t& unicode) {
    const Cp932Tables& t = Tables();
    if (code >= t.toUnicode.size() || !t.toUnicodeValid[code]) {
        return false;
    }
    unicode = t.toUnicode[code];
    return true;
}

bool Cp932FromUnicode(char16_t unicode, unsigned& code) {
    code = Tables().fromUnicode[unicode];
    return code != 0 || unicode == 0;
}

std::u16string Utf16FromSjis(std::string_view sjis, size_t* lost) {
    const Cp932Tables& t = Tables();
    std::u16string out;
    out.reserve(sjis.size());
    size_t missing = 0;
    for (size_t i = 0; i < sjis.size();) {
        auto c = static_cast<unsigned char>(sjis[i]);
        if (IsSjisLeadByte(c)) {
            if (i + 1 < sjis.size() && IsSjisTrailByte(static_cast<unsigned char>(sjis[i + 1]))) {
                unsigned code = c << 8 | static_cast<unsigned char>(sjis[i + 1]);
                if (t.toUnicodeValid[code]) {
                    out.push_back(t.toUnicode[code]);
                } else {
                    out.push_back(u'?');
                    ++missing;
                }
                i += 2;
            } else {
                // A lead byte without a trail: the next byte is read on its own.
                out.push_back(u'?');
                ++missing;
                i += 1;
            }
            continue;
        }
        out.push_back(t.toUnicode[c]);
        i += 1;
    }
    AddLost(lost, missing);
    return out;
}

std::string SjisFromUtf16(std::u16string_view utf16, size_t* lost) {
    const Cp932Tables& t = Tables();
    std::string out;
    out.reserve(utf16.size() * 2);
    size_t missing = 0;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        if (u >= 0xD800 && u < 0xE000) {
            // A surrogate pair is one character outside the table; a lone
            // surrogate is one damaged character.
            if (u < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
                utf16[i + 1] < 0xE000) {
                ++i;
            }
            out.push_back('?');
            ++missing;
            continue;
        }
        uint16_t code = t.fromUnicode[u];
        if (code == 0 && u != 0) {
            out.push_back('?');
            ++missing;
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
    }
    AddLost(lost, missing);
    return out;
}

std::string Utf8FromSjis(std::string_view sjis, size_t* lost) {
    std::u16string utf16 = Utf16FromSjis(sjis, lost);
    std::string out(utf16.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
                reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                &err);
    out.resize(U_SUCCESS(err) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string SjisFromUtf8(std::string_view utf8, size_t* lost) {
    std::u16string utf16(utf8.size(), u'\0');
    int32_t length = 0;
    int32_t substitutions = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                         &length, utf8.data(), static_cast<int32_t>(utf8.size()), u'?',
                         &substitutions, &err);
    if (U_FAILURE(err)) {
        AddLost(lost, utf8.size());
        return std::string(utf8.size(), '?');
    }
    utf16.resize(static_cast<size_t>(length));
    AddLost(lost, static_cast<size_t>(substitutions));
    return SjisFromUtf16(utf16, lost);
}

}  // namespace plat
