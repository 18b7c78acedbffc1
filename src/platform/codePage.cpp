#include "platform/codePage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/charChanges.h"
#include "platform/sjisChar.h"
#include "platform/sjisStandIn.h"

namespace plat {
namespace {

// The CP932 tables come from ICU's converter, with the Windows corrections,
// when the program is built (tables/codePageTablesGen.cpp).
#include "codePageTables.inc"

struct ToUnicodeTable {
    const std::array<char16_t, 0x10000>& units;
    const std::array<bool, 0x10000>& valid;
};

struct FromUnicodeTable {
    const std::array<uint16_t, 0x10000>& codes;
};

const ToUnicodeTable& ToTable() {
    static constexpr ToUnicodeTable table{kCp932ToUnits, kCp932ToValid};
    return table;
}

const FromUnicodeTable& FromTable() {
    static constexpr FromUnicodeTable table{kCp932FromCodes};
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

bool Cp932IsOneWay(char16_t unicode) {
    return (kCp932FromOneWay[unicode / 32] >> (unicode % 32) & 1) != 0;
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

size_t AppendSjisFromUtf8(std::string_view utf8, bool last, std::string& out, size_t& lost,
                          CharChanges* changes) {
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
        // The code of character u (a double-byte code, a single byte, or 0
        // for none); a character not kept as it was is noted.
        auto put = [&](unsigned u) {
            const unsigned code = u <= 0xFFFF ? table[u] : 0;
            if (changes != nullptr && (code == 0 || Cp932IsOneWay(static_cast<char16_t>(u)))) {
                // A stand-in may be longer than its character: it goes
                // straight to out, past the block.
                out.append(block, static_cast<size_t>(o - block));
                o = block;
                missing += AppendSjisText(u, out, *changes) ? 0 : 1;
                return;
            }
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
                    put(u);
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
            if (valid == length) {
                const unsigned u =
                    length == 2   ? (c & 0x1F) << 6 | (in[i + 1] & 0x3F)
                    : length == 3 ? (c & 0x0F) << 12 | (in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F)
                                  : (c & 0x07) << 18 | (in[i + 1] & 0x3F) << 12 |
                                        (in[i + 2] & 0x3F) << 6 | (in[i + 3] & 0x3F);
                put(u);
            } else {
                // Bytes that are no character: counted, not named.
                *o++ = '?';
                ++missing;
            }
            i += valid;
        }
        out.append(block, static_cast<size_t>(o - block));
    }
    lost += missing;
    return i;
}

bool AppendSjisText(char32_t c, std::string& out, CharChanges& changes) {
    const size_t at = out.size();
    unsigned code = 0;
    if (c <= 0xFFFF && Cp932FromUnicode(static_cast<char16_t>(c), code)) {
        if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
        }
        out.push_back(static_cast<char>(code & 0xFF));
        if (Cp932IsOneWay(static_cast<char16_t>(c))) {
            changes.Note(c, at, std::string_view(out).substr(at));
        }
        return true;
    }
    out += SjisStandIn(c);
    const std::string_view written = std::string_view(out).substr(at);
    changes.Note(c, at, written);
    return written != kSjisGeta;
}

std::string SjisTextFromUtf16(std::u16string_view utf16, CharChanges& changes, size_t* lost) {
    std::string out;
    out.reserve(utf16.size() * 2);
    size_t missing = 0;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xE000) {
            if (c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
                utf16[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10 | (utf16[i + 1] - 0xDC00u));
                ++i;
            } else {
                out.push_back('?');  // a lone surrogate is no character
                ++missing;
                continue;
            }
        }
        missing += AppendSjisText(c, out, changes) ? 0 : 1;
    }
    AddLost(lost, missing);
    return out;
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
