/*
 * Converts text in one forward pass: Run deals with CR LF pairs, Step sends other bytes on by
 * class, and the helpers write into the caller's buffer. previous_ remembers the last double-byte
 * code, so that a sound mark can rewrite the two bytes already written. Whatever breaks that
 * adjacency has to clear it or leave a code no mark can join. The public functions differ in the
 * options they pass and in how they treat CR LF.
 */
#include "lib/segment/sjisNormalize.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/segment/sjisClass.h"

namespace {

// Full-width codes of the half-width katakana 0xA0-0xDF (0xA0 is taken as
// the ideographic space).
constexpr uint16_t kFullKana[64] = {
    0x8140, 0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,  // A0
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,  // A8
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C,  // B0
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C,  // B8
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B,  // C0
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D,  // C8
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,  // D0
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,  // D8
};

// The plain, voiced and semi-voiced forms have consecutive codes, such as 0x836E, 0x836F and
// 0x8370, so a merge adds 1 or 2.
constexpr uint16_t kHaRow[] = {0x836E, 0x8371, 0x8374, 0x8377, 0x837A};
// Each of these has its voiced form at the next code. 0x8362, the small kana between 0x8360 and
// 0x8363, takes no mark and is left out.
constexpr uint16_t kKaSaTaRows[] = {0x834A, 0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358,
                                    0x835A, 0x835C, 0x835E, 0x8360, 0x8363, 0x8365, 0x8367};

// ASCII stand-ins for the bytes 0x80-0xFF of Western (code page 1252) text.
constexpr const char* kWestern[128] = {
    "C",    " ",    ",",  "f",  "\"",  "...",   "!",   "!!",       // 80
    "^",    "0/00", "S",  "<",  "OE",  " ",     "Z",   " ",        // 88
    " ",    "`",    "'",  "\"", "\"",  "*",     "-",   "-",        // 90
    "~",    "TM",   "s",  ">",  "oe",  " ",     "z",   "Y",        // 98
    " ",    "!",    "c.", "l.", "*",   "Yen",   "|",   "Section",  // A0
    ":",    "(C)",  "a",  "<<", "-",   "-",     "(R)", "-",        // A8
    "deg.", "+/-",  "2",  "3",  "'",   "micro", "|",   "*",        // B0
    ",",    "1",    "0",  ">>", "1/4", "1/2",   "3/4", "?",        // B8
    "A",    "A",    "A",  "A",  "A",   "A",     "AE",  "C",        // C0
    "E",    "E",    "E",  "E",  "I",   "I",     "I",   "I",        // C8
    "D",    "N",    "O",  "O",  "O",   "O",     "O",   "*",        // D0
    "PHI",  "U",    "U",  "U",  "U",   "Y",     "P",   "B",        // D8
    "a",    "a",    "a",  "a",  "a",   "a",     "ae",  "c",        // E0
    "e",    "e",    "e",  "e",  "i",   "i",     "i",   "i",        // E8
    "o",    "n",    "o",  "o",  "o",   "o",     "o",   "/",        // F0
    "phi",  "u",    "u",  "u",  "u",   "y",     "p",   "Y",        // F8
};

template <size_t N>
bool Contains(const uint16_t (&list)[N], uint16_t code) {
    return std::find(std::begin(list), std::end(list), code) != std::end(list);
}

// Serves one conversion: positions and previous_ start at zero, so a mark that opens a block is
// not merged into the output of an earlier call.
class Normalizer {
  public:
    Normalizer(char* output, const char* input, size_t n, bool foldQuotes, bool western)
        : out_(output),
          in_(input),
          end_(Terminated(input, n)),
          fold_(foldQuotes),
          western_(western) {}

    // crlf: 0 keeps a line feed for a CR LF pair, 1 a blank, -1 nothing.
    size_t Run(int crlf) {
        while (pos_ < end_) {
            // A carriage return as the last byte is no pair and becomes a line feed by itself. If
            // its line feed opened the next block, two line ends would result, so callers reading
            // in blocks must hold it back.
            bool pair = in_[pos_] == '\r' && pos_ + 1 < end_ && in_[pos_ + 1] == '\n';
            if (pair && crlf != 0) {
                pos_ += 2;
                // Without this, a mark opening the next line would merge into the kana before the
                // removed line end.
                previous_ = 0;
                if (crlf > 0) {
                    Put(' ');
                }
                continue;
            }
            if (pair) {
                ++pos_;  // the line feed that follows yields the line end
                continue;
            }
            Step();
        }
        return written_;
    }

  private:
    // Fixes the end once, at n or the first NUL, so the later bounds tests need a single
    // comparison.
    static size_t Terminated(const char* input, size_t n) {
        const void* nul = std::memchr(input, '\0', n);
        return nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - input) : n;
    }

    void Put(char c) { out_[written_++] = c; }

    void PutCode(uint16_t code) {
        Put(static_cast<char>(code >> 8));
        // A zero low byte is not written. No entry of kFullKana has one, so a widened kana takes
        // exactly two bytes, as HalfKana relies on when it rewrites.
        if ((code & 0xFF) != 0) {
            Put(static_cast<char>(code & 0xFF));
        }
    }

    void Step() {
        auto c = static_cast<unsigned char>(in_[pos_++]);
        // This must precede the class switch, which would copy vertical tabs and form feeds as
        // blanks instead of turning them into line feeds.
        if (IsLineBreakChar(c)) {
            Put('\n');
            previous_ = 0;
            return;
        }
        if (western_) {
            if (c >= 0x80) {
                for (const char* s = kWestern[c - 0x80]; *s != '\0'; ++s) {
                    Put(*s);
                }
            } else {
                Put(static_cast<char>(c));
            }
            return;
        }
        switch (GetSjisCharClass(c)) {
            case kSjisClassPrintable:
            case kSjisClassBlank:
                Put(static_cast<char>(c));
                previous_ = 0;
                break;
            case kSjisClassLead:
                DoubleByte(c);
                break;
            case kSjisClassHalfKana:
                HalfKana(c);
                break;
            default:
                previous_ = 0;
                // ESC shares its class with 0x1A, so it is picked out by value; the other bytes
                // arriving here are dropped.
                if (c == 0x1B) {
                    Put(static_cast<char>(c));
                }
                break;
        }
    }

    // A lead byte without a valid trail inside the input is dropped; the byte
    // after it is then read on its own.
    void DoubleByte(unsigned char lead) {
        if (pos_ >= end_ || !IsSjisTrailByte(static_cast<unsigned char>(in_[pos_]))) {
            previous_ = 0;
            return;
        }
        auto trail = static_cast<unsigned char>(in_[pos_++]);
        // This stays set even when a quote is folded to one byte. That is harmless to merging,
        // since 0x8165-0x8168 lie below the range a mark can join.
        previous_ = static_cast<uint16_t>(lead << 8 | trail);
        char quote = 0;
        if (fold_ && FoldFullWidthQuote(previous_, &quote) != 0) {
            Put(quote);
            return;
        }
        Put(static_cast<char>(lead));
        Put(static_cast<char>(trail));
    }

    // A merge happens only when the last two bytes written are the katakana in previous_, so
    // stepping back by 2 stays inside the output. 0xCA 0xDF first writes 0x83 0x6E, which then
    // becomes 0x83 0x70.
    void HalfKana(unsigned char c) {
        uint16_t code = HalfKanaToFullKana(previous_, c);
        if (code != 0) {
            PutCode(code);
            previous_ = code;
            return;
        }
        // Merged: the katakana just written becomes its voiced form.
        out_[written_ - 2] = static_cast<char>(previous_ >> 8);
        out_[written_ - 1] = static_cast<char>(previous_ & 0xFF);
    }

    char* out_;
    const char* in_;
    size_t end_;
    bool fold_;
    bool western_;
    size_t pos_ = 0;
    size_t written_ = 0;
    // Zero means there is nothing a mark can merge into.
    uint16_t previous_ = 0;
};

}  // namespace

int16_t FoldFullWidthQuote(uint16_t code, char* output) {
    if (output == nullptr) {
        return 0;
    }
    switch (code) {
        case 0x8165:
        case 0x8166:
            *output = '\'';
            return 1;
        case 0x8167:
        case 0x8168:
            *output = '"';
            return 1;
        default:
            return 0;
    }
}

uint16_t HalfKanaToFullKana(uint16_t& previous, unsigned char c) {
    if (!IsHalfWidthKana(c)) {
        return c;
    }
    uint16_t code = kFullKana[c - 0xA0];
    // Outside the katakana codes, zero included, a mark stands alone and comes back as 0x814A or
    // 0x814B.
    if (previous < 0x8341 || previous > 0x8396) {
        return code;
    }
    if (c == 0xDF && Contains(kHaRow, previous)) {
        previous = static_cast<uint16_t>(previous + 2);
        return 0;
    }
    if (c == 0xDE) {
        // The voiced form of this kana is not the next code: adding 1 would give 0x8346, a
        // different kana.
        if (previous == 0x8345) {
            previous = 0x8394;
            return 0;
        }
        if (Contains(kHaRow, previous) || Contains(kKaSaTaRows, previous)) {
            // For example, 0x8354 becomes 0x8355.
            previous = static_cast<uint16_t>(previous + 1);
            return 0;
        }
    }
    // A mark also lands here when the kana before it cannot take it, such as 0x8341 or one already
    // voiced.
    return code;
}

// The buffers must not overlap, since widened kana let the writing overtake the reading.
size_t NormalizeSjisText(char* output, const char* input, size_t n, bool foldQuotes, bool western) {
    return Normalizer(output, input, n, foldQuotes, western).Run(0);
}

size_t NormalizeSjisTextJoinLines(char* output, const char* input, size_t n, bool join,
                                  bool western) {
    return Normalizer(output, input, n, join, western).Run(join ? 1 : -1);
}

int16_t NormalizeSjisString(std::string& text) {
    // A string with a NUL inside is converted up to it, loses the rest and counts as changed.
    size_t length = std::strlen(text.c_str());
    if (length == 0) {
        return 0;
    }
    // With Western mode off, two bytes for each input byte is the worst case: half-width kana
    // double, and the rest keep their size or shrink.
    std::vector<char> buffer(length * 2 + 1);
    size_t written = NormalizeSjisText(buffer.data(), text.data(), length, true, false);
    std::string result(buffer.data(), written);
    if (result == text) {
        return 0;
    }
    text = std::move(result);
    return 1;
}
