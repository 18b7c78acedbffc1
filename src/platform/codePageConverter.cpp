/*
 * Converts text between code pages a chunk at a time, holding back a character cut off at a
 * chunk's end until the next call. Three pairs of pages go straight from bytes to bytes through
 * one function; the others are decoded to UTF-16 in a pivot string and encoded from there.
 * Shift-JIS, EUC-JP and ISO-2022-JP have hand-written decoders and encoders around the code page
 * 932 table, and ICU does the rest. Decoders, encoders and the direct path add up lost characters
 * as they go. Chunks must arrive in order, and the call with last set finishes what is still held.
 */
#include "platform/codePageConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/charChanges.h"
#include "platform/codePage.h"
#include "platform/largePages.h"
#include "platform/sjisChar.h"

namespace plat {

// Decode appends to out and never clears it. State such as a carried byte or a shift mode lives in
// the object between calls, so one decoder serves one text. lost is a running total that no call
// resets.
class CodePageConverter::Decoder {
  public:
    virtual ~Decoder() = default;
    virtual void Decode(std::string_view in, bool last, std::u16string& out) = 0;
    size_t lost = 0;
};

// Takes the UTF-16 a Decoder produced, chunk by chunk, and appends bytes to out. lost covers
// characters the target page lacks, apart from those the decoder already counted.
class CodePageConverter::Encoder {
  public:
    virtual ~Encoder() = default;
    virtual void Encode(std::u16string_view in, bool last, std::string& out) = 0;
    size_t lost = 0;
    // Where characters not kept as they were are noted; null for none.
    CharChanges* changes = nullptr;
};

namespace {

using Decoder = CodePageConverter::Decoder;
using Encoder = CodePageConverter::Encoder;

// What a decoder writes for bytes it cannot read. The encoder then sees an ordinary question mark,
// which the target pages have, so one bad character is not counted by both sides.
constexpr char16_t kSubstitute = u'?';
// Code units of the blocks the ICU converters write through.
constexpr size_t kBlockUnits = 2048;
constexpr unsigned kEsc = 0x1B;

// The 94 values a row or cell byte can take in seven-bit JIS. Space, control characters and DEL
// fall outside, which lets line ends pass through in kanji mode.
bool IsJisByte(unsigned char c) {
    return c >= 0x21 && c <= 0x7E;
}

// Shift-JIS double-byte code to its JIS X 0208 row/cell bytes (rows 1-94 are
// the leads 0x81-0x9F and 0xE0-0xEF).
bool JisFromSjis(unsigned code, unsigned char& j1, unsigned char& j2) {
    // Each lead byte covers two JIS rows: trails below 0x9F belong to the odd row, the others to
    // the even one. For 0x889F, rowPair is 7, so j1 is 14 + 0x22 = 0x30 and j2 is 0x9F - 0x7E =
    // 0x21.
    unsigned lead = code >> 8;
    unsigned trail = code & 0xFF;
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF)) ||
        !IsSjisTrailByte(static_cast<unsigned char>(trail))) {
        return false;
    }
    // Closes the gap between the two lead ranges: 0x9F gives 30 and 0xE0 gives 31, so the rows run
    // on without a break up to 0xEF, whose second row is 0x7E.
    unsigned rowPair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
    if (trail >= 0x9F) {
        j1 = static_cast<unsigned char>(rowPair * 2 + 0x22);
        j2 = static_cast<unsigned char>(trail - 0x7E);
    } else {
        j1 = static_cast<unsigned char>(rowPair * 2 + 0x21);
        // Trail 0x7F is not used in Shift-JIS, so trails from 0x80 on are shifted by one more:
        // 0x7E becomes 0x5F and 0x80 becomes 0x60.
        j2 = static_cast<unsigned char>(trail - (trail >= 0x80 ? 0x20 : 0x1F));
    }
    return true;
}

// The inverse of JisFromSjis: 0x30, 0x21 gives lead 0x18 + 0x70 = 0x88 and trail 0x21 + 0x7E =
// 0x9F. Nothing is checked here, so both bytes must already be within 0x21-0x7E.
unsigned SjisFromJis(unsigned char j1, unsigned char j2) {
    unsigned lead = ((j1 + 1u) >> 1) + (j1 <= 0x5E ? 0x70u : 0xB0u);
    unsigned trail = (j1 & 1) ? j2 + (j2 <= 0x5F ? 0x1Fu : 0x20u) : j2 + 0x7Eu;
    return lead << 8 | trail;
}

// The code page 932 code of a character in JIS X 0208 form: an IBM extension
// (leads 0xFA-0xFC) is replaced by the lowest code of the same character.
class JisTwins {
  public:
    // Codes are visited in rising order and the first one for a character stays, which makes it
    // the lowest. The scan stops at lead 0xEF because JisFromSjis accepts no higher lead; a twin
    // beyond it would be of no use. Zero marks a character without a double-byte code in that
    // range.
    JisTwins() {
        for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                unsigned code = lead << 8 | trail;
                char16_t u = 0;
                if (Cp932ToUnicode(code, u) && twin_[u] == 0) {
                    twin_[u] = static_cast<uint16_t>(code);
                }
            }
        }
    }
    // JIS X 0208 bytes of a code page 932 code, through its twin when the
    // code itself lies outside the JIS rows.
    bool Jis(unsigned code, unsigned char& j1, unsigned char& j2) const {
        char16_t u = 0;
        if (JisFromSjis(code, j1, j2)) {
            return true;
        }
        // Reached for codes outside the JIS rows, such as leads 0xFA-0xFC. The code is turned into
        // its character, and that character's lowest code is tried instead. Single-byte characters
        // have no twin unless a double-byte code shares them, so they normally end up false.
        return Cp932ToUnicode(code, u) && twin_[u] != 0 && JisFromSjis(twin_[u], j1, j2);
    }

  private:
    std::array<uint16_t, 0x10000> twin_{};
};

const JisTwins& Twins() {
    // Built on the first call and shared from then on. The scan and the 65536 entries are paid for
    // once, and programs that never encode to EUC-JP or ISO-2022-JP do not pay at all.
    static const JisTwins twins;
    return twins;
}

// Character of a JIS X 0208 pair, through the code page 932 table.
void PutJis(unsigned char j1, unsigned char j2, std::u16string& out, size_t& lost) {
    char16_t u = 0;
    // The pair is well formed by now, but rows and cells without a character in the table still
    // exist; such a pair counts as one lost character, not two.
    if (Cp932ToUnicode(SjisFromJis(j1, j2), u)) {
        out.push_back(u);
    } else {
        out.push_back(kSubstitute);
        ++lost;
    }
}

// An open ICU converter.
struct IcuConverter {
    // Owns the handle from ucnv_open. When opening fails the constructor throws, so an existing
    // object has a usable conv. Copying is disabled because two owners would close the same
    // converter twice.
    explicit IcuConverter(const char* name) {
        UErrorCode err = U_ZERO_ERROR;
        conv = ucnv_open(name, &err);
        if (U_FAILURE(err)) {
            throw std::runtime_error(std::string("ICU converter missing: ") + name);
        }
    }
    ~IcuConverter() { ucnv_close(conv); }
    IcuConverter(const IcuConverter&) = delete;
    IcuConverter& operator=(const IcuConverter&) = delete;
    UConverter* conv = nullptr;
};

// JIS X 0212, the supplementary kanji and signs of EUC-JP and ISO-2022-JP,
// as ICU's EUC-JP converter reads them: code page 932 has none of its
// kanji, but the program's text keeps a stand-in of each and names it.
class JisX0212 {
  public:
    JisX0212() {
        IcuConverter icu("EUC-JP");
        UErrorCode err = U_ZERO_ERROR;
        // With the stop callback an unassigned code makes the conversion fail instead of yielding
        // a replacement character, so it can be told apart from a real one and its entry stays 0.
        ucnv_setToUCallBack(icu.conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        for (unsigned j1 = 0; j1 < 94; ++j1) {
            for (unsigned j2 = 0; j2 < 94; ++j2) {
                // In EUC-JP a JIS X 0212 character is the byte 0x8F followed by row and cell with
                // the high bit set. Index 0, 0 is thus tried as 8F A1 A1.
                const char bytes[] = {'\x8F', static_cast<char>(j1 + 0xA1),
                                      static_cast<char>(j2 + 0xA1)};
                UChar units[4];
                err = U_ZERO_ERROR;
                // A failed conversion can leave bytes pending in the converter; without the reset
                // they would spoil the next code tried.
                ucnv_reset(icu.conv);
                const int32_t n = ucnv_toUChars(icu.conv, units, 4, bytes, 3, &err);
                int32_t used = 0;
                UChar32 c = 0;
                if (U_SUCCESS(err) && n > 0) {
                    U16_NEXT(units, used, n, c);
                }
                // Accepts a result that is exactly one character, in one UTF-16 unit or a
                // surrogate pair. After a failure c is still 0, so nothing is stored.
                if (used == n && c > 0) {
                    chars_[j1 * 94 + j2] = static_cast<char32_t>(c);
                }
            }
        }
    }
    // The character of the row/cell bytes (0x21-0x7E each); 0 for none.
    char32_t Char(unsigned char j1, unsigned char j2) const {
        // There is no bounds check: bytes below 0x21 would wrap around and index far outside the
        // table. Callers test the range before they come here. Row 0x30, cell 0x21 gives index 15
        // * 94 + 0 = 1410.
        return chars_[(j1 - 0x21u) * 94 + (j2 - 0x21u)];
    }

  private:
    std::array<char32_t, 94 * 94> chars_{};
};

const JisX0212& X0212() {
    static const JisX0212 table;
    return table;
}

// Appends a JIS X 0212 character to UTF-16.
void PutJisX0212(unsigned char j1, unsigned char j2, std::u16string& out, size_t& lost) {
    const char32_t c = X0212().Char(j1, j2);
    if (c == 0) {
        out.push_back(kSubstitute);
        ++lost;
    } else if (c > 0xFFFF) {
        out.push_back(static_cast<char16_t>(U16_LEAD(c)));
        out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

// Keeps the unfinished tail of one chunk in front of the next.
class CarryingDecoder : public Decoder {
  public:
    // Puts the carried bytes and the new chunk together before decoding, so DecodeSome sees a
    // split character whole. in may then be a view of joined, which is why joined is declared
    // outside the branch and must live until the carry is stored. With last set DecodeSome uses
    // everything and the carry ends up empty.
    void Decode(std::string_view in, bool last, std::u16string& out) final {
        std::string joined;
        if (!carry_.empty()) {
            joined = carry_ + std::string(in);
            in = joined;
            carry_.clear();
        }
        size_t used = DecodeSome(in, last, out);
        carry_.assign(in.substr(used));
    }

  protected:
    // Decodes whole characters and returns the bytes used; with last set it
    // uses all of them.
    virtual size_t DecodeSome(std::string_view in, bool last, std::u16string& out) = 0;

    void Lose(std::u16string& out) {
        out.push_back(kSubstitute);
        ++lost;
    }

  private:
    std::string carry_;
};

class SjisDecoder : public CarryingDecoder {
    size_t DecodeSome(std::string_view in, bool last, std::u16string& out) override {
        size_t i = 0;
        while (i < in.size()) {
            auto c = static_cast<unsigned char>(in[i]);
            char16_t u = 0;
            if (!IsSjisLeadByte(c)) {
                Cp932ToUnicode(c, u);
                out.push_back(u);
                ++i;
                continue;
            }
            // A lead byte at the end of a chunk is left unread for CarryingDecoder to keep. At the
            // end of the text no trail can follow, so it becomes one lost character.
            if (i + 1 == in.size()) {
                if (!last) {
                    break;
                }
                Lose(out);
                ++i;
                continue;
            }
            auto trail = static_cast<unsigned char>(in[i + 1]);
            if (!IsSjisTrailByte(trail)) {
                Lose(out);  // the next byte is read on its own
                ++i;
                continue;
            }
            // A pair of valid bytes without a table entry is skipped as a whole and gives one
            // question mark, unlike a bad trail byte, which uses up the lead alone.
            if (Cp932ToUnicode(c << 8 | trail, u)) {
                out.push_back(u);
            } else {
                Lose(out);
            }
            i += 2;
        }
        return i;
    }
};

class EucJpDecoder : public CarryingDecoder {
    size_t DecodeSome(std::string_view in, bool last, std::u16string& out) override {
        size_t i = 0;
        while (i < in.size()) {
            auto c = static_cast<unsigned char>(in[i]);
            if (c < 0x80) {
                out.push_back(c);
                ++i;
                continue;
            }
            // Length by first byte: 0x8F starts a three-byte JIS X 0212 character, 0x8E a
            // half-width kana, 0xA1-0xFE a kanji pair. Other high bytes start nothing and take one
            // byte as lost.
            size_t need = c == 0x8F ? 3 : (c == 0x8E || (c >= 0xA1 && c <= 0xFE)) ? 2 : 1;
            if (i + need > in.size()) {
                if (!last) {
                    break;
                }
                // The unfinished rest counts once, however long: 8F B0 at the end of the text
                // gives a single question mark.
                Lose(out);
                i = in.size();
                continue;
            }
            // Bytes past the end read as 0, which fails the range tests below. This matters for a
            // one-byte need at the last position, where in[i + 1] does not exist.
            auto b1 = static_cast<unsigned char>(i + 1 < in.size() ? in[i + 1] : 0);
            auto b2 = static_cast<unsigned char>(i + 2 < in.size() ? in[i + 2] : 0);
            if (c == 0x8E && b1 >= 0xA1 && b1 <= 0xDF) {
                // Half-width kana keep their order from U+FF61 on: 8E B1 gives 0xFF61 + 0x10 =
                // U+FF71.
                out.push_back(static_cast<char16_t>(0xFF61 + (b1 - 0xA1)));
                i += 2;
            } else if (c == 0x8F && b1 >= 0xA1 && b1 <= 0xFE && b2 >= 0xA1 && b2 <= 0xFE) {
                PutJisX0212(b1 - 0x80, b2 - 0x80, out, lost);
                i += 3;
            } else if (c >= 0xA1 && c <= 0xFE && b1 >= 0xA1 && b1 <= 0xFE) {
                PutJis(c - 0x80, b1 - 0x80, out, lost);
                i += 2;
            } else {
                // Skips the first byte alone, so the byte after it gets its own chance: B0 41
                // becomes a question mark followed by the letter A.
                Lose(out);
                ++i;
            }
        }
        return i;
    }
};

// EUC-JP straight to Shift-JIS: what decoding to UTF-16 and encoding again
// would give, looked up in one table per character kind.
class EucJpToSjisTable {
  public:
    EucJpToSjisTable() {
        for (unsigned c = 0; c < 0x80; ++c) {
            ascii_[c] = Encode(static_cast<char16_t>(c));
        }
        for (unsigned k = 0; k < kana_.size(); ++k) {
            kana_[k] = Encode(static_cast<char16_t>(0xFF61 + k));
        }
        for (unsigned j1 = 0; j1 < 94; ++j1) {
            for (unsigned j2 = 0; j2 < 94; ++j2) {
                char16_t u = 0;
                // Goes through Unicode and back instead of storing the computed code. A character
                // with two codes thus gets the one Cp932FromUnicode prefers, the same as the
                // two-step path would write.
                jis_[j1 * 94 + j2] =
                    Cp932ToUnicode(SjisFromJis(j1 + 0x21, j2 + 0x21), u) ? Encode(u) : kLost;
            }
        }
    }

    // Works like a DecodeSome: returns the bytes used and leaves an unfinished character for the
    // caller to carry unless last is set. Output collects in a stack block, which spares an append
    // per character. The byte tests mirror those of EucJpDecoder and have to change together with
    // them.
    size_t Convert(std::string_view in, bool last, std::string& out, size_t& lost,
                   CharChanges* changes) const {
        const auto* p = reinterpret_cast<const unsigned char*>(in.data());
        const size_t n = in.size();
        char block[4096];
        size_t used = 0;
        size_t i = 0;
        while (i < n) {
            // One round writes at most two bytes into the block, so it is emptied as soon as fewer
            // than two are free.
            if (used + 2 > sizeof block) {
                out.append(block, used);
                used = 0;
            }
            const unsigned c = p[i];
            uint16_t code = kLost;
            size_t length = 1;
            if (c < 0x80) {
                code = ascii_[c];
            } else {
                const size_t need = c == 0x8F ? 3 : (c == 0x8E || (c >= 0xA1 && c <= 0xFE)) ? 2 : 1;
                if (i + need > n) {
                    if (!last) {
                        break;
                    }
                    length = n - i;  // one lost character for the unfinished rest
                } else {
                    const unsigned b1 = need > 1 ? p[i + 1] : 0;
                    const unsigned b2 = need > 2 ? p[i + 2] : 0;
                    if (c == 0x8E && b1 >= 0xA1 && b1 <= 0xDF) {
                        code = kana_[b1 - 0xA1];
                        length = 2;
                    } else if (c == 0x8F && b1 >= 0xA1 && b1 <= 0xFE && b2 >= 0xA1 && b2 <= 0xFE) {
                        length = 3;
                        const char32_t x0212 = X0212().Char(static_cast<unsigned char>(b1 - 0x80),
                                                            static_cast<unsigned char>(b2 - 0x80));
                        // Without changes, or when the table has no such character, code stays
                        // kLost and the three bytes become one question mark below.
                        if (x0212 != 0 && changes != nullptr) {
                            // Its stand-in goes straight to out, past the block.
                            out.append(block, used);
                            used = 0;
                            lost += AppendSjisText(x0212, out, *changes) ? 0 : 1;
                            i += length;
                            continue;
                        }
                    } else if (c >= 0xA1 && c <= 0xFE && b1 >= 0xA1 && b1 <= 0xFE) {
                        code = jis_[(c - 0xA1) * 94 + (b1 - 0xA1)];
                        length = 2;
                    }
                }
            }
            if (code == kLost) {
                block[used++] = '?';
                ++lost;
            } else if (code > 0xFF) {
                block[used++] = static_cast<char>(code >> 8);
                block[used++] = static_cast<char>(code & 0xFF);
            } else {
                block[used++] = static_cast<char>(code);
            }
            i += length;
        }
        // Also reached by the break on an unfinished character, so what was converted before it is
        // not dropped.
        out.append(block, used);
        return i;
    }

  private:
    // Cannot be mistaken for a real code, since 0xFF is not a lead byte in code page 932.
    static constexpr uint16_t kLost = 0xFFFF;

    static uint16_t Encode(char16_t u) {
        unsigned code = 0;
        return Cp932FromUnicode(u, code) ? static_cast<uint16_t>(code) : kLost;
    }

    std::array<uint16_t, 0x80> ascii_{};
    std::array<uint16_t, 0xDF - 0xA1 + 1> kana_{};
    std::array<uint16_t, 94 * 94> jis_{};
};

size_t AppendSjisFromEucJp(std::string_view in, bool last, std::string& out, size_t& lost,
                           CharChanges* changes) {
    // The table is built by the first conversion and reused by later ones.
    static const EucJpToSjisTable table;
    return table.Convert(in, last, out, lost, changes);
}

// Decodes ISO-2022-JP, where escape sequences choose how the bytes that follow are read. The mode
// and the shift state carry over between chunks, because a chunk can end far from the escape that
// governs it.
class JisDecoder : public CarryingDecoder {
    enum class Mode { kAscii, kKanji, kKana, kX0212 };

    size_t DecodeSome(std::string_view in, bool last, std::u16string& out) override {
        size_t i = 0;
        while (i < in.size()) {
            auto c = static_cast<unsigned char>(in[i]);
            if (c == kEsc) {
                // Three outcomes: no known shift, in which case ESC stays in the text; a sequence
                // cut off by the end of the chunk, which waits; or the length of a sequence to
                // skip, with mode_ already switched.
                size_t length = Escape(in.substr(i));
                if (length == kUnknownEscape) {
                    out.push_back(c);  // not a shift: kept as text
                    ++i;
                    continue;
                }
                if (length == 0) {
                    if (!last) {
                        break;
                    }
                    Lose(out);
                    i = in.size();
                    continue;
                }
                i += length;
                continue;
            }
            if (c == 0x0E || c == 0x0F) {
                shiftOut_ = c == 0x0E;
                ++i;
                continue;
            }
            // Bytes outside 0x21-0x7E, such as a line end, fall through to the single-byte rules
            // even in kanji mode and leave the mode as it is. While shifted out, pairs are not
            // read at all: the bytes are taken as kana.
            if ((mode_ == Mode::kKanji || mode_ == Mode::kX0212) && IsJisByte(c) && !shiftOut_) {
                if (i + 1 == in.size()) {
                    if (!last) {
                        break;
                    }
                    Lose(out);
                    ++i;
                    continue;
                }
                auto c2 = static_cast<unsigned char>(in[i + 1]);
                // The second byte cannot belong to a pair, so the first is lost alone and the
                // second is read again; it may be an ESC that starts the next shift.
                if (!IsJisByte(c2)) {
                    Lose(out);
                    ++i;
                } else if (mode_ == Mode::kX0212) {
                    PutJisX0212(c, c2, out, lost);
                    i += 2;
                } else {
                    PutJis(c, c2, out, lost);
                    i += 2;
                }
                continue;
            }
            // Seven-bit kana: 0x31 gives 0xFF61 + 0x10 = U+FF71. Bytes above 0x5F are not kana and
            // come out as ASCII.
            if ((mode_ == Mode::kKana || shiftOut_) && c >= 0x21 && c <= 0x5F) {
                out.push_back(static_cast<char16_t>(0xFF61 + (c - 0x21)));
            } else if (c >= 0xA1 && c <= 0xDF) {
                out.push_back(static_cast<char16_t>(0xFF61 + (c - 0xA1)));
            } else if (c < 0x80) {
                out.push_back(c);
            } else {
                Lose(out);
            }
            ++i;
        }
        return i;
    }

    // Length of the escape sequence at the start of s after switching to its
    // mode; 0 when s ends inside it, kUnknownEscape when it is no shift.
    static constexpr size_t kUnknownEscape = static_cast<size_t>(-1);
    size_t Escape(std::string_view s) {
        struct Sequence {
            std::string_view bytes;
            Mode mode;
        };
        static constexpr Sequence kSequences[] = {
            {"\x1B(B", Mode::kAscii}, {"\x1B(J", Mode::kAscii}, {"\x1B(I", Mode::kKana},
            {"\x1B$@", Mode::kKanji}, {"\x1B$B", Mode::kKanji}, {"\x1B$(D", Mode::kX0212},
            {"\x1B&@", Mode::kKanji},
        };
        for (const Sequence& seq : kSequences) {
            // s is shorter than the sequence but agrees so far, so more bytes are needed: ESC $
            // alone could still become ESC $ B or ESC $ ( D. No sequence in the table is the start
            // of another, so their order does not affect the result.
            if (s.size() < seq.bytes.size() && seq.bytes.substr(0, s.size()) == s) {
                return 0;
            }
            if (s.substr(0, seq.bytes.size()) == seq.bytes) {
                // ESC & @ only announces the 1990 revision of the ESC $ B that follows.
                if (seq.bytes != "\x1B&@") {
                    mode_ = seq.mode;
                }
                return seq.bytes.size();
            }
        }
        return kUnknownEscape;
    }

    // How plain bytes are read, set by the last escape. Text starts in ASCII. Nothing sets it back
    // at the end of a text, so a new text needs a new decoder.
    Mode mode_ = Mode::kAscii;
    // Set by 0x0E and cleared by 0x0F. It overrides mode_ without changing it, so the earlier mode
    // is back in force after 0x0F.
    bool shiftOut_ = false;
};

void CountToUnicode(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                    UConverterCallbackReason reason, UErrorCode* err) {
    // ICU also calls back when a converter is reset, closed or cloned, with reasons above
    // UCNV_IRREGULAR. Those are not characters and must not be counted.
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    // context is the lost counter registered by IcuDecoder. The error has to be cleared before the
    // write below: ICU's write functions do nothing while an error is set, and the conversion
    // would stop there.
    ++*static_cast<size_t*>(const_cast<void*>(context));
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, reinterpret_cast<const UChar*>(&kSubstitute), 1, 0, err);
}

void CountFromUnicode(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                      UChar32, UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    // context is the lost counter of the IcuEncoder. One callback stands for one character without
    // a form in the target page.
    ++*static_cast<size_t*>(const_cast<void*>(context));
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, err);
}

class IcuDecoder : public Decoder {
  public:
    explicit IcuDecoder(const char* name) : icu_(name) {
        UErrorCode err = U_ZERO_ERROR;
        // ICU keeps this pointer to lost and uses it during later calls. lost sits in the base
        // class, so it is still there when icu_ is destroyed and ICU makes its closing callback.
        ucnv_setToUCallBack(icu_.conv, CountToUnicode, &lost, nullptr, nullptr, &err);
    }
    // Through a small block that is appended, so that out is never filled
    // ahead of the text.
    void Decode(std::string_view in, bool last, std::u16string& out) override {
        const char* source = in.data();
        const char* sourceEnd = in.data() + in.size();
        UChar block[kBlockUnits];
        for (;;) {
            UChar* target = block;
            // Must be cleared in each round: ICU returns at once when it is handed an error, and
            // the overflow of the previous round would end the conversion early.
            UErrorCode err = U_ZERO_ERROR;
            // ICU moves source and target forward itself, so the next round goes on where this one
            // stopped. It also keeps an unfinished character inside the converter, so no carry is
            // needed here; last tells it that nothing more follows.
            ucnv_toUnicode(icu_.conv, &target, block + kBlockUnits, &source, sourceEnd, nullptr,
                           last, &err);
            out.append(reinterpret_cast<const char16_t*>(block),
                       static_cast<size_t>(target - block));
            if (err != U_BUFFER_OVERFLOW_ERROR) {
                break;
            }
        }
    }

  private:
    IcuConverter icu_;
};

class IcuEncoder : public Encoder {
  public:
    explicit IcuEncoder(const char* name) : icu_(name) {
        UErrorCode err = U_ZERO_ERROR;
        ucnv_setFromUCallBack(icu_.conv, CountFromUnicode, &lost, nullptr, nullptr, &err);
    }
    void Encode(std::u16string_view in, bool last, std::string& out) override {
        auto* source = reinterpret_cast<const UChar*>(in.data());
        auto* sourceEnd = source + in.size();
        char block[kBlockUnits * 2];
        for (;;) {
            char* target = block;
            UErrorCode err = U_ZERO_ERROR;
            ucnv_fromUnicode(icu_.conv, &target, block + sizeof block, &source, sourceEnd, nullptr,
                             last, &err);
            out.append(block, static_cast<size_t>(target - block));
            // A full block is the one reason to go round again. Any other status means the input
            // has been taken in or the conversion cannot go on.
            if (err != U_BUFFER_OVERFLOW_ERROR) {
                break;
            }
        }
    }

  private:
    IcuConverter icu_;
};

// Encoders from UTF-16 that work one code unit at a time; a surrogate pair
// has no form in these code pages and counts as one lost character.
class UnitEncoder : public Encoder {
  public:
    void Encode(std::u16string_view in, bool last, std::string& out) final {
        size_t i = 0;
        if (highSurrogate_) {
            highSurrogate_ = false;
            // The low half belongs to the high surrogate held from the last chunk. Skipping it
            // makes the pair one question mark instead of two.
            if (!in.empty() && in[0] >= 0xDC00 && in[0] < 0xE000) {
                ++i;
            }
            Lose(out);
        }
        for (; i < in.size(); ++i) {
            char16_t u = in[i];
            if (u >= 0xD800 && u < 0xDC00) {
                // A high surrogate at the end of a chunk may have its partner in the next one, so
                // it is noted and not yet judged.
                if (i + 1 == in.size() && !last) {
                    highSurrogate_ = true;
                    break;
                }
                if (i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
                    // Joins the halves: D840 DC0B gives 0x40 << 10 | 0x0B = 0x1000B, plus 0x10000
                    // is U+2000B.
                    PutCodePoint(0x10000 + ((u - 0xD800u) << 10 | (in[i + 1] - 0xDC00u)), out);
                    ++i;
                } else {
                    Lose(out);
                }
            } else if (u >= 0xDC00 && u < 0xE000) {
                Lose(out);
            } else {
                Put(u, out);
            }
        }
        if (last) {
            Finish(out);
        }
    }

  protected:
    virtual void Put(char16_t u, std::string& out) = 0;
    // A character past U+FFFF, which none of these code pages has.
    virtual void PutCodePoint(char32_t, std::string& out) { Lose(out); }
    // Called once the last chunk is written, for pages that must close a shift state. The default
    // has nothing to close.
    virtual void Finish(std::string&) {}

    // Virtual so that a page with shift states can leave its kanji mode before the question mark
    // is written.
    virtual void Lose(std::string& out) {
        out.push_back('?');
        ++lost;
    }

  private:
    bool highSurrogate_ = false;
};

class SjisEncoder : public UnitEncoder {
    void Put(char16_t u, std::string& out) override {
        if (changes != nullptr) {
            PutCodePoint(u, out);
            return;
        }
        unsigned code = 0;
        if (!Cp932FromUnicode(u, code)) {
            Lose(out);
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
    }

    // Text bound for the store keeps what it can of every character.
    void PutCodePoint(char32_t c, std::string& out) override {
        if (changes == nullptr) {
            Lose(out);
        } else if (!AppendSjisText(c, out, *changes)) {
            // AppendSjisText has already written the geta mark, so the loss is counted here
            // without Lose, which would add a question mark as well.
            ++lost;
        }
    }
};

class EucJpEncoder : public UnitEncoder {
    void Put(char16_t u, std::string& out) override {
        unsigned code = 0;
        unsigned char j1 = 0;
        unsigned char j2 = 0;
        if (!Cp932FromUnicode(u, code)) {
            Lose(out);
        } else if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code >= 0xA1 && code <= 0xDF) {
            // Half-width kana have the same byte in both pages; EUC-JP just puts 0x8E in front, so
            // U+FF71 goes from B1 to 8E B1.
            out.push_back('\x8E');
            out.push_back(static_cast<char>(code));
        } else if (Twins().Jis(code, j1, j2)) {
            // EUC-JP is the JIS pair with the high bits set: 30 21 becomes B0 A1. The twin lookup
            // gives IBM extension characters a pair too where a lower code exists.
            out.push_back(static_cast<char>(j1 | 0x80));
            out.push_back(static_cast<char>(j2 | 0x80));
        } else {
            Lose(out);
        }
    }
};

// Writes two states, ASCII and kanji pairs, starting and ending in ASCII. A character's bytes go
// out after Switch has set the matching state.
class JisEncoder : public UnitEncoder {
    void Put(char16_t u, std::string& out) override {
        unsigned code = 0;
        unsigned char j1 = 0;
        unsigned char j2 = 0;
        // Half-width kana would need a third shift state, so they are written as their full-width
        // forms in kanji mode. A voiced pair stays two characters: the kana and then its sound
        // mark.
        if (u >= 0xFF61 && u <= 0xFF9F) {
            u = FullWidthKana(u);
        }
        // These three control characters steer the decoder's shifts. Written as text they would
        // change how the following bytes are read, so they count as lost.
        if (!Cp932FromUnicode(u, code) || code == kEsc || code == 0x0E || code == 0x0F) {
            Lose(out);
        } else if (code < 0x80) {
            Switch(false, out);
            out.push_back(static_cast<char>(code));
        } else if (Twins().Jis(code, j1, j2)) {
            Switch(true, out);
            out.push_back(static_cast<char>(j1));
            out.push_back(static_cast<char>(j2));
        } else {
            Lose(out);
        }
    }

    void Lose(std::string& out) override {
        // The question mark is ASCII. Written in kanji mode it would be read as half of a pair and
        // throw off the text after it.
        Switch(false, out);
        UnitEncoder::Lose(out);
    }

    void Finish(std::string& out) override { Switch(false, out); }

    void Switch(bool kanji, std::string& out) {
        // An escape is written when the state changes, so a run of kanji costs one sequence at its
        // start and one at its end.
        if (kanji != kanji_) {
            out += kanji ? "\x1B$B" : "\x1B(B";
            kanji_ = kanji;
        }
    }

    static char16_t FullWidthKana(char16_t u) {
        // The two sound marks are handled by hand because NFKC maps them to combining marks;
        // U+309B and U+309C are the spacing forms.
        if (u == 0xFF9E) {
            return 0x309B;
        }
        if (u == 0xFF9F) {
            return 0x309C;
        }
        UErrorCode err = U_ZERO_ERROR;
        const UNormalizer2* nfkc = unorm2_getNFKCInstance(&err);
        UChar mapped[4];
        int32_t n = U_SUCCESS(err) ? unorm2_getRawDecomposition(nfkc, u, mapped, 4, &err) : 0;
        // The raw mapping of a half-width kana is a single unit: U+FF76 gives U+30AB. On an ICU
        // error u comes back unchanged, still half-width, and Put then counts it as lost.
        return (U_SUCCESS(err) && n == 1) ? static_cast<char16_t>(mapped[0]) : u;
    }

    bool kanji_ = false;
};

// The pages ICU converts for us; the three Japanese pages have their own
// converters because of the Windows mapping corrections.
const char* IcuConverterName(int codePage) {
    switch (codePage) {
        case kCodePageUtf16Le:
            return "UTF-16LE";
        case kCodePageUtf16Be:
            return "UTF-16BE";
        case kCodePageWestern:
            return "windows-1252";
        case kCodePageAscii:
            return "US-ASCII";
        case kCodePageLatin1:
            return "ISO-8859-1";
        case kCodePageUtf8:
            return "UTF-8";
        default:
            // Thrown through MakeDecoder and MakeEncoder out of the CodePageConverter constructor.
            // IsConvertibleCodePage lets a caller ask beforehand.
            throw std::invalid_argument("unsupported code page");
    }
}

std::unique_ptr<Decoder> MakeDecoder(int codePage) {
    switch (codePage) {
        case kCodePageSjis:
            return std::make_unique<SjisDecoder>();
        case kCodePageEucJp:
            return std::make_unique<EucJpDecoder>();
        case kCodePageJis:
            return std::make_unique<JisDecoder>();
        default:
            return std::make_unique<IcuDecoder>(IcuConverterName(codePage));
    }
}

std::unique_ptr<Encoder> MakeEncoder(int codePage) {
    switch (codePage) {
        case kCodePageSjis:
            return std::make_unique<SjisEncoder>();
        case kCodePageEucJp:
            return std::make_unique<EucJpEncoder>();
        case kCodePageJis:
            return std::make_unique<JisEncoder>();
        default:
            return std::make_unique<IcuEncoder>(IcuConverterName(codePage));
    }
}

}  // namespace

// Has to name the same pages as IcuConverterName and the three Japanese cases of MakeDecoder and
// MakeEncoder. A page added in one place alone is either refused here or throws on construction.
bool IsConvertibleCodePage(int codePage) {
    switch (codePage) {
        case kCodePageSjis:
        case kCodePageUtf16Le:
        case kCodePageUtf16Be:
        case kCodePageWestern:
        case kCodePageAscii:
        case kCodePageLatin1:
        case kCodePageJis:
        case kCodePageEucJp:
        case kCodePageUtf8:
            return true;
        default:
            return false;
    }
}

// Sets either direct_ or the decoder and encoder pair, and the other methods test direct_ to tell
// which. toSjis_ decides whether changes are tracked, on both paths.
CodePageConverter::CodePageConverter(int sourceCodePage, int targetCodePage)
    : toSjis_(targetCodePage == kCodePageSjis) {
    if (sourceCodePage == kCodePageUtf8 && targetCodePage == kCodePageSjis) {
        direct_ = AppendSjisFromUtf8;
    } else if (sourceCodePage == kCodePageSjis && targetCodePage == kCodePageUtf8) {
        // Every character of the program's text has a form in UTF-8: only
        // bytes that are no character are lost, and counted.
        direct_ = [](std::string_view in, bool last, std::string& out, size_t& lost, CharChanges*) {
            return AppendUtf8FromSjis(in, last, out, lost);
        };
    } else if (sourceCodePage == kCodePageEucJp && targetCodePage == kCodePageSjis) {
        direct_ = AppendSjisFromEucJp;
    } else {
        // Either call throws std::invalid_argument for an unsupported page, so a constructed
        // converter has both halves.
        decoder_ = MakeDecoder(sourceCodePage);
        encoder_ = MakeEncoder(targetCodePage);
        // The encoder keeps a pointer into this object, so changes_ must stay at its address while
        // the encoder is in use.
        encoder_->changes = toSjis_ ? &changes_ : nullptr;
    }
}

// Defined here because Decoder and Encoder are complete types in this file, which destroying them
// requires.
CodePageConverter::~CodePageConverter() = default;

void CodePageConverter::Convert(std::string_view chunk, bool last, std::string& out) {
    // out may already hold earlier text. The length is taken before anything is appended, so
    // Resolve is told where this chunk's output begins.
    const size_t start = out.size();
    ConvertSome(chunk, last, out);
    if (toSjis_) {
        changes_.Resolve(out, start);
    }
}

void CodePageConverter::ConvertSome(std::string_view chunk, bool last, std::string& out) {
    CharChanges* changes = toSjis_ ? &changes_ : nullptr;
    if (direct_ != nullptr) {
        if (!carry_.empty()) {
            // The carried start of a character is finished with the first
            // bytes of the chunk alone, so the chunk is never copied.
            constexpr size_t kLongestCharacter = 4;
            // Four bytes are enough to complete whatever character was carried. With E3 81 carried
            // and a chunk of 82 41 E3 81 84, head is E3 81 82 41 E3 81.
            const size_t take = std::min(chunk.size(), kLongestCharacter);
            std::string head = carry_ + std::string(chunk.substr(0, take));
            const size_t used =
                direct_(head, last && take == chunk.size(), out, directLost_, changes);
            if (used < carry_.size()) {
                carry_ = head.substr(used);  // the chunk ended inside the character
                return;
            }
            // Drops from the chunk what head already covered. In the example above four bytes of
            // head are used, two of them carried, so two are removed and E3 81 84 is read whole
            // from the chunk.
            chunk.remove_prefix(used - carry_.size());
            carry_.clear();
        }
        const size_t used = direct_(chunk, last, out, directLost_, changes);
        carry_.assign(chunk.substr(used));
        return;
    }
    // The pivot is emptied for each chunk but kept as a member, so its storage can be used again.
    // Characters split between chunks are held by the decoder and encoder, not here.
    pivot_.clear();
    decoder_->Decode(chunk, last, pivot_);
    encoder_->Encode(pivot_, last, out);
}

// Total over all chunks so far. Adding both halves does not count a character twice, since the
// decoder's question mark converts without loss.
size_t CodePageConverter::Lost() const {
    return direct_ != nullptr ? directLost_ : decoder_->lost + encoder_->lost;
}

std::string ConvertCodePage(std::string_view text, int sourceCodePage, int targetCodePage,
                            size_t* lost) {
    CodePageConverter converter(sourceCodePage, targetCodePage);
    // Room for the usual size at once: Japanese text takes half as much
    // again in UTF-8 as in the double-byte pages, and no more the other way.
    std::string out;
    // An estimate, not a limit: 1000 bytes bound for UTF-8 reserve 1500, and out still grows if
    // the text needs more. Reserving first gives the next line the buffer the text will be written
    // to.
    out.reserve(targetCodePage == kCodePageUtf8 ? text.size() + text.size() / 2 : text.size());
    AdviseLargePages(out.data(), out.capacity());
    converter.Convert(text, true, out);
    // The count is added to what lost already holds, so a caller can total several texts but has
    // to start it at a known value.
    if (lost != nullptr) {
        *lost += converter.Lost();
    }
    return out;
}

}  // namespace plat
