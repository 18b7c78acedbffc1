#include "platform/codePage.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "platform/sjisChar.h"

namespace plat {
namespace {

// ICU's CP932 converter differs from the Windows table in a few single bytes
// and lacks some mappings that Windows has; both tables below start from ICU
// and apply these corrections. Each is built when a conversion first needs
// it, so a program that converts one way only builds one of them.
//
// Each table is filled by converting its candidates a block at a time, which
// costs a small part of converting them one by one. Unmapped input is
// skipped, and the offsets tie each output unit to the input it came from.

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// ICU's converter that skips what it cannot convert; null when it is missing.
Converter OpenCp932() {
    UErrorCode err = U_ZERO_ERROR;
    Converter conv(ucnv_open("ibm-943_P15A-2003", &err), &ucnv_close);
    if (U_SUCCESS(err)) {
        ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &err);
        ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr,
                              &err);
    }
    return U_SUCCESS(err) ? std::move(conv) : Converter(nullptr, &ucnv_close);
}

// Calls set(code, u) with every single byte and its character, which map
// the same both ways.
template <class Set>
void ForEachSingleByte(Set set) {
    for (unsigned b = 0; b < 0x80; ++b) {
        set(b, static_cast<char16_t>(b));
    }
    set(0x80, 0x0080);
    set(0xA0, 0xF8F0);
    for (unsigned b = 0xA1; b <= 0xDF; ++b) {
        set(b, static_cast<char16_t>(0xFF61 + (b - 0xA1)));
    }
    set(0xFD, 0xF8F1);
    set(0xFE, 0xF8F2);
    set(0xFF, 0xF8F3);
}

struct ToUnicodeTable {
    // Index: a single byte (0x00-0xFF) or a double-byte code (lead << 8 | trail).
    std::array<char16_t, 0x10000> units{};
    std::array<bool, 0x10000> valid{};

    ToUnicodeTable() {
        if (Converter conv = OpenCp932()) {
            FillDoubleBytes(conv.get());
        }
        ForEachSingleByte([this](unsigned code, char16_t u) {
            units[code] = u;
            valid[code] = true;
        });
    }

    // Every lead and trail byte pair, each followed by a line feed: a pair
    // the converter rejects may leave its trail byte to start the next
    // character, and the line feed ends that character before the next pair.
    // A pair maps when exactly one unit comes from its lead byte and none
    // from its trail byte. One lead byte's pairs go at a time through
    // buffers on the stack: the whole table's input and output at once took
    // some hundred pages of fresh memory, whose first touches cost more than
    // the conversion.
    void FillDoubleBytes(UConverter* conv) {
        constexpr unsigned kFirstTrail = 0x40;
        constexpr size_t kPairs = 0xFC - kFirstTrail + 1;
        constexpr size_t kStride = 3;
        std::array<char, kPairs * kStride> in{};
        std::array<UChar, kPairs * kStride * 2> out{};
        std::array<int32_t, out.size()> offsets{};
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (size_t pair = 0; pair < kPairs; ++pair) {
                in[pair * kStride] = static_cast<char>(lead);
                in[pair * kStride + 1] = static_cast<char>(kFirstTrail + pair);
                in[pair * kStride + 2] = '\n';
            }
            UChar* target = out.data();
            const char* source = in.data();
            UErrorCode err = U_ZERO_ERROR;
            ucnv_resetToUnicode(conv);
            ucnv_toUnicode(conv, &target, out.data() + out.size(), &source, in.data() + in.size(),
                           offsets.data(), true, &err);
            if (U_FAILURE(err)) {
                return;
            }
            std::array<uint8_t, kPairs> fromLead{};
            std::array<bool, kPairs> fromTrail{};
            std::array<char16_t, kPairs> unit{};
            for (size_t k = 0; k < static_cast<size_t>(target - out.data()); ++k) {
                const auto offset = static_cast<size_t>(offsets[k]);
                const size_t pair = offset / kStride;
                if (offset % kStride == 0) {
                    fromLead[pair] = static_cast<uint8_t>(std::min(fromLead[pair] + 1, 2));
                    unit[pair] = out[k];
                } else if (offset % kStride == 1) {
                    fromTrail[pair] = true;
                }
            }
            for (size_t pair = 0; pair < kPairs; ++pair) {
                if (fromLead[pair] == 1 && !fromTrail[pair]) {
                    const unsigned code = lead << 8 | static_cast<unsigned>(kFirstTrail + pair);
                    units[code] = unit[pair];
                    valid[code] = true;
                }
            }
        }
    }
};

struct FromUnicodeTable {
    // Index: a BMP code point; value: the byte code (0 means unmapped, except U+0000).
    std::array<uint16_t, 0x10000> codes{};

    FromUnicodeTable() {
        if (Converter conv = OpenCp932()) {
            FillFromUnicode(conv.get());
        }
        ForEachSingleByte(
            [this](unsigned code, char16_t u) { codes[u] = static_cast<uint16_t>(code); });
        ApplyWindowsFallbacks();
    }

    // The code points of the basic plane from U+0080 that the converter has
    // any mapping for (most of the plane has none, and skipping each of those
    // would cost more than the rest); a code point maps when two bytes come
    // from it. They go a block at a time through buffers on the stack, as the
    // pairs above.
    void FillFromUnicode(UConverter* conv) {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<USet, decltype(&uset_close)> mapped(uset_openEmpty(), &uset_close);
        ucnv_getUnicodeSet(conv, mapped.get(), UCNV_ROUNDTRIP_AND_FALLBACK_SET, &err);
        if (U_FAILURE(err)) {
            return;
        }
        std::array<UChar, 1024> in{};
        size_t used = 0;
        ucnv_resetFromUnicode(conv);
        for (int32_t r = 0; r < uset_getItemCount(mapped.get()); ++r) {
            UChar32 first = 0;
            UChar32 last = 0;
            uset_getItem(mapped.get(), r, &first, &last, nullptr, 0, &err);
            for (UChar32 u = std::max<UChar32>(first, 0x80); u <= std::min<UChar32>(last, 0xFFFF);
                 ++u) {
                if (U_IS_SURROGATE(u)) {
                    continue;
                }
                in[used++] = static_cast<UChar>(u);
                if (used == in.size()) {
                    if (!FromUnicodeBlock(conv, in.data(), used)) {
                        return;
                    }
                    used = 0;
                }
            }
        }
        FromUnicodeBlock(conv, in.data(), used);
    }

    // Converts the code points in[0, n) and keeps those that map to two
    // bytes; false when the converter failed.
    bool FromUnicodeBlock(UConverter* conv, const UChar* in, size_t n) {
        std::array<char, 4096> out{};
        std::array<int32_t, out.size()> offsets{};
        char* target = out.data();
        const UChar* source = in;
        UErrorCode err = U_ZERO_ERROR;
        ucnv_fromUnicode(conv, &target, out.data() + out.size(), &source, in + n, offsets.data(),
                         true, &err);
        if (U_FAILURE(err)) {
            return false;
        }
        const auto produced = static_cast<size_t>(target - out.data());
        size_t k = 0;
        while (k < produced) {
            size_t end = k + 1;
            while (end < produced && offsets[end] == offsets[k]) {
                ++end;
            }
            if (end - k == 2) {
                const char16_t u = in[static_cast<size_t>(offsets[k])];
                codes[u] = static_cast<uint16_t>(static_cast<unsigned char>(out[k]) << 8 |
                                                 static_cast<unsigned char>(out[k + 1]));
            }
            k = end;
        }
        return true;
    }

    void ApplyWindowsFallbacks() {
        static constexpr std::pair<char16_t, uint16_t> kFallbacks[] = {
            {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A5, 0x005C}, {0x00A6, 0xFA55},
            {0x00AC, 0x81CA}, {0x2014, 0x815C}, {0x2016, 0x8161}, {0x203E, 0x007E},
            {0x2212, 0x817C}, {0x301C, 0x8160},
        };
        for (auto [u, code] : kFallbacks) {
            if (codes[u] == 0) {
                codes[u] = code;
            }
        }
    }
};

const ToUnicodeTable& ToTable() {
    static const ToUnicodeTable table;
    return table;
}

const FromUnicodeTable& FromTable() {
    static const FromUnicodeTable table;
    return table;
}

// Output written through a small block that is appended to the string when
// it fills, so that no part of the string is filled twice.
class BlockWriter {
  public:
    explicit BlockWriter(std::string& out) : out_(out) {}
    // Makes room for n more bytes.
    void Reserve(size_t n) {
        if (used_ + n > sizeof block_) {
            Flush();
        }
    }
    void Put(unsigned c) { block_[used_++] = static_cast<char>(c); }
    void Flush() {
        out_.append(block_, used_);
        used_ = 0;
    }

  private:
    std::string& out_;
    char block_[4096];
    size_t used_ = 0;
};

// The four bytes at p, the first in the lowest bits.
uint32_t LoadLittle32(const unsigned char* p) {
    uint32_t w = 0;
    std::memcpy(&w, p, 4);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap32(w);
    }
    return w;
}

void AddLost(size_t* lost, size_t n) {
    if (lost != nullptr) {
        *lost += n;
    }
}

}  // namespace

bool Cp932ToUnicode(unsigned code, char16_t& unicode) {
    const ToUnicodeTable& t = ToTable();
    if (code >= t.units.size() || !t.valid[code]) {
        return false;
    }
    unicode = t.units[code];
    return true;
}

bool Cp932FromUnicode(char16_t unicode, unsigned& code) {
    code = FromTable().codes[unicode];
    return code != 0 || unicode == 0;
}

std::u16string Utf16FromSjis(std::string_view sjis, size_t* lost) {
    const ToUnicodeTable& t = ToTable();
    std::u16string out;
    out.reserve(sjis.size());
    size_t missing = 0;
    for (size_t i = 0; i < sjis.size();) {
        auto c = static_cast<unsigned char>(sjis[i]);
        if (IsSjisLeadByte(c)) {
            if (i + 1 < sjis.size() && IsSjisTrailByte(static_cast<unsigned char>(sjis[i + 1]))) {
                unsigned code = c << 8 | static_cast<unsigned char>(sjis[i + 1]);
                if (t.valid[code]) {
                    out.push_back(t.units[code]);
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
        out.push_back(t.units[c]);
        i += 1;
    }
    AddLost(lost, missing);
    return out;
}

std::string SjisFromUtf16(std::u16string_view utf16, size_t* lost) {
    const FromUnicodeTable& t = FromTable();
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
        uint16_t code = t.codes[u];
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

size_t AppendUtf8FromSjis(std::string_view sjis, bool last, std::string& out, size_t& lost) {
    const ToUnicodeTable& t = ToTable();
    const auto* in = reinterpret_cast<const unsigned char*>(sjis.data());
    const size_t n = sjis.size();
    BlockWriter w(out);
    size_t i = 0;
    while (i < n) {
        w.Reserve(3);
        unsigned c = in[i];
        if (c < 0x80) {
            w.Put(c);
            ++i;
            continue;
        }
        unsigned code = c;
        size_t length = 1;
        if (IsSjisLeadByte(static_cast<unsigned char>(c))) {
            if (i + 1 == n && !last) {
                break;  // the trail byte comes with the next call
            }
            // A lead byte without a trail is lost; the next byte is read on
            // its own.
            if (i + 1 < n && IsSjisTrailByte(in[i + 1])) {
                code = c << 8 | in[i + 1];
                length = 2;
            } else {
                code = 0;
            }
        }
        if (code == 0 || !t.valid[code]) {
            w.Put('?');
            ++lost;
        } else {
            unsigned u = t.units[code];
            if (u < 0x80) {
                w.Put(u);
            } else if (u < 0x800) {
                w.Put(0xC0 | u >> 6);
                w.Put(0x80 | (u & 0x3F));
            } else {
                w.Put(0xE0 | u >> 12);
                w.Put(0x80 | (u >> 6 & 0x3F));
                w.Put(0x80 | (u & 0x3F));
            }
        }
        i += length;
    }
    w.Flush();
    return i;
}

std::string Utf8FromSjis(std::string_view sjis, size_t* lost) {
    std::string out;
    out.reserve(sjis.size() + sjis.size() / 2);
    size_t missing = 0;
    AppendUtf8FromSjis(sjis, true, out, missing);
    AddLost(lost, missing);
    return out;
}

size_t AppendSjisFromUtf8(std::string_view utf8, bool last, std::string& out, size_t& lost) {
    const uint16_t* table = FromTable().codes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    // No character gives more bytes than it takes (an ill-formed sequence
    // gives one "?"), so the output of a block of input fits a block of the
    // same size plus the rest of a character that starts at its end.
    constexpr size_t kBlock = 4096;
    char block[kBlock + 4];
    size_t missing = 0;
    size_t i = 0;
    bool waiting = false;
    while (i < n && !waiting) {
        const size_t blockEnd = std::min(n, i + kBlock);
        char* o = block;
        // A table entry: a double-byte code, a single byte, or 0 for none.
        auto put = [&o, &missing](unsigned code) {
            if (code > 0xFF) {
                o[0] = static_cast<char>(code >> 8);
                o[1] = static_cast<char>(code & 0xFF);
                o += 2;
            } else if (code != 0) {
                *o++ = static_cast<char>(code);
            } else {
                *o++ = '?';
                ++missing;
            }
        };
        while (i < blockEnd) {
            const unsigned c = in[i];
            if (c < 0x80) {
                *o++ = static_cast<char>(c);
                ++i;
                // Runs of ASCII go eight bytes at a time.
                uint64_t word = 0;
                while (i + 8 <= blockEnd &&
                       (std::memcpy(&word, in + i, 8), (word & 0x8080808080808080ull) == 0)) {
                    std::memcpy(o, &word, 8);
                    o += 8;
                    i += 8;
                }
                continue;
            }
            // Most Japanese characters take three bytes, in runs: well-formed
            // ones (neither overlong nor surrogates) go straight to the table.
            if (c >= 0xE0 && c <= 0xEF) {
                const size_t start = i;
                uint32_t w = 0;
                while (i < blockEnd && i + 4 <= n &&
                       (w = LoadLittle32(in + i), (w & 0xC0C0F0) == 0x8080E0)) {
                    const unsigned u = (w & 0x0F) << 12 | (w >> 2 & 0xFC0) | (w >> 16 & 0x3F);
                    if (u < 0x800 || (u >> 11) == 0xD800 >> 11) {
                        break;
                    }
                    put(table[u]);
                    i += 3;
                }
                if (i != start) {
                    continue;
                }
            }
            // Length of the sequence and the range of its second byte, which
            // rules out overlong forms, surrogates and code points past
            // U+10FFFF.
            size_t length = 0;
            unsigned low = 0x80;
            unsigned high = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                length = 2;
            } else if (c >= 0xE0 && c <= 0xEF) {
                length = 3;
                low = c == 0xE0 ? 0xA0 : 0x80;
                high = c == 0xED ? 0x9F : 0xBF;
            } else if (c >= 0xF0 && c <= 0xF4) {
                length = 4;
                low = c == 0xF0 ? 0x90 : 0x80;
                high = c == 0xF4 ? 0x8F : 0xBF;
            }
            size_t valid = 1;  // bytes of the longest well-formed start
            if (length != 0 && i + 1 < n && in[i + 1] >= low && in[i + 1] <= high) {
                valid = 2;
                while (valid < length && i + valid < n && (in[i + valid] & 0xC0) == 0x80) {
                    ++valid;
                }
            }
            if (valid < length && i + valid == n && !last) {
                waiting = true;  // the rest of the character comes with the next call
                break;
            }
            unsigned code = 0;
            if (valid == length && length < 4) {
                const unsigned u =
                    length == 2 ? (c & 0x1F) << 6 | (in[i + 1] & 0x3F)
                                : (c & 0x0F) << 12 | (in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F);
                code = table[u];
            }
            put(code);
            i += valid;
        }
        out.append(block, static_cast<size_t>(o - block));
    }
    lost += missing;
    return i;
}

std::string SjisFromUtf8(std::string_view utf8, size_t* lost) {
    std::string out;
    out.reserve(utf8.size());
    size_t missing = 0;
    AppendSjisFromUtf8(utf8, true, out, missing);
    AddLost(lost, missing);
    return out;
}

}  // namespace plat
