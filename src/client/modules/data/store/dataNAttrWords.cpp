#include "client/modules/data/store/dataNAttrWords.h"

#include <array>

#include "client/modules/data/store/dataNTypes.h"
#include "lib/segment/sjisClass.h"

namespace {

constexpr uint16_t kNormalColour = 0x0001;
constexpr uint16_t kVisibleNormal = nattr::kVisible | kNormalColour;

// The class of every byte, looked up once: the words of a document's text
// are derived whenever they are read.
const std::array<uint16_t, 256>& ClassTable() {
    static const std::array<uint16_t, 256> classes = [] {
        std::array<uint16_t, 256> table{};
        for (int c = 0; c < 256; ++c) {
            table[static_cast<size_t>(c)] = GetSjisCharClass(static_cast<unsigned char>(c));
        }
        return table;
    }();
    return classes;
}

// The rebuild keeping each word's colour (kKeep) or giving every word
// colour; without kKeep the words are only written.
template <bool kKeep>
void Rebuild(const unsigned char* t, int n, uint16_t* words, uint16_t colour) {
    auto colourAt = [words, colour](int i) {
        if constexpr (kKeep) {
            return static_cast<uint16_t>(words[i] & nattr::kColourMask);
        } else {
            return colour;
        }
    };
    const std::array<uint16_t, 256>& classOf = ClassTable();
    bool afterBlank = true;
    bool afterHyphen = false;
    bool afterDbcs = false;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = t[i];
        const uint16_t cls = classOf[c];
        if (cls == nattr::kAscii) {
            // A run of printable bytes at once: most of a text is words.
            int end = i;
            do {
                words[end] = nattr::kAscii | nattr::kVisible | colourAt(end);
                ++end;
            } while (end < n && classOf[t[end]] == nattr::kAscii);
            afterHyphen = t[end - 1] == '-';
            afterBlank = false;
            afterDbcs = false;
            i = end - 1;
        } else if (cls == nattr::kLead) {
            const bool ideographicSpace = c == 0x81 && i + 1 < n && t[i + 1] == 0x40;
            const uint16_t vis = ideographicSpace ? 0 : nattr::kVisible;
            words[i] = nattr::kLead | vis | colourAt(i);
            if (afterBlank && afterDbcs) {
                for (int j = i - 1; j >= 0 && (words[j] & nattr::kClassMask) == nattr::kBlank;
                     --j) {
                    words[j] &= ~nattr::kVisible;
                }
            }
            if (i + 1 < n) {
                ++i;
                words[i] = nattr::kTrail | vis | colourAt(i);
            }
            afterDbcs = true;
            afterBlank = false;
            afterHyphen = false;
        } else if (cls == nattr::kBlank) {
            const bool joinedBreak = (c == 0x0D || c == 0x0A) && afterHyphen;
            const uint16_t vis = (!afterBlank && !joinedBreak) ? nattr::kVisible : 0;
            words[i] = nattr::kBlank | vis | colourAt(i);
            afterBlank = true;
        } else {
            words[i] = cls | colourAt(i);
        }
    }
    words[n] = nattr::kTerminator;
    for (int j = n - 1; j >= 0 && (words[j] & nattr::kClassMask) == nattr::kBlank; --j) {
        words[j] &= ~nattr::kVisible;
    }
}

}  // namespace

void NDefaultAttrs(const char* text, int n, uint16_t* words) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const std::array<uint16_t, 256>& classOf = ClassTable();
    for (int i = 0; i < n; ++i) {
        const uint16_t cls = classOf[t[i]];
        words[i] = cls | kVisibleNormal;
        if (cls == nattr::kLead && i + 1 < n) {
            words[++i] = nattr::kTrail | kVisibleNormal;
        }
    }
    words[n] = nattr::kTerminator;
}

void NRebuildAttrs(const char* text, int n, uint16_t* words, int colour) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    if (colour < 0) {
        Rebuild<true>(t, n, words, 0);
    } else {
        Rebuild<false>(t, n, words, static_cast<uint16_t>(colour & nattr::kColourMask));
    }
}

void NTextAttrs(const char* text, int n, uint16_t* words) {
    // The rebuild writes every word, and the default words' colour is the
    // normal one: one pass gives what the default words rebuilt give.
    NRebuildAttrs(text, n, words, kNormalColour);
}
