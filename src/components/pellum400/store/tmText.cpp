/*
 * Makes the keys under which texts are compared and looked up. Two foldings are used and their
 * results do not mix: Fold, ICU's compatibility and case folding, lies behind TmNormalize and
 * TmTokenize, while TmFoldCharacters folds character by character for TmShortGrams. A sentence
 * goes through TmNormalize and can then be hashed with TmHash; tokens go on to TmOccurrenceTerms,
 * and packed pieces are turned back into text by TmGramTerm. Apart from the folder pointer that
 * Folder keeps, no state outlives a call.
 */
#include "components/pellum400/store/tmText.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <unordered_map>

namespace pellum {

namespace {

// Looked up on the first call and kept for good. It stays null if ICU could not supply the
// instance, so callers must test it.
const icu::Normalizer2* Folder() {
    static const icu::Normalizer2* folder = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFKCCasefoldInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return folder;
}

bool IsWellFormed(std::string_view utf8) {
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(utf8.data(), i, length, c);
        // U8_NEXT moves past an ill-formed sequence and reports it as a negative code point.
        if (c < 0) {
            return false;
        }
    }
    return true;
}

std::string Fold(std::string_view utf8) {
    size_t ascii = 0;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) {
        ++ascii;
    }
    // For pure ASCII the full folding comes to no more than lower-casing, so ICU is not needed.
    if (ascii == utf8.size()) {
        return TmAsciiLower(utf8);
    }
    const icu::Normalizer2* folder = Folder();
    // Well-formed text is folded as UTF-8, without the round trip through
    // UTF-16 that took most of a memory look-up of a Japanese sentence; the
    // fold is the same. Ill-formed bytes keep the UTF-16 path's U+FFFD.
    if (folder != nullptr && IsWellFormed(utf8.substr(ascii))) {
        std::string out;
        icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(utf8.size()));
        UErrorCode status = U_ZERO_ERROR;
        folder->normalizeUTF8(0, icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())),
                              sink, nullptr, status);
        if (U_SUCCESS(status)) {
            return out;
        }
    }
    // Reached for ill-formed bytes, a missing folder or a failed UTF-8 fold. Without a folder the
    // text comes back unfolded, but still as valid UTF-8.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (folder != nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString folded = folder->normalize(text, status);
        if (U_SUCCESS(status)) {
            text = folded;
        }
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

enum class Kind { kSpace, kWord, kIdeograph, kMark };

// Letters, digits and private-use characters are what the token index treats
// as word characters; anything else separates its terms.
bool IsWordChar(UChar32 c) {
    // Combining marks are in none of the three masks, so they split words: "e" followed by U+0301
    // makes two tokens, not one.
    return ((U_GC_L_MASK | U_GC_N_MASK | U_GC_CO_MASK) & U_MASK(u_charType(c))) != 0;
}

Kind KindOf(UChar32 c) {
    if (c < 0x80) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // U+001C to U+001F separate tokens here, though u_isUWhiteSpace, which TmNormalize relies
        // on, does not count them as white space.
        bool space = c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1C || c == 0x1D || c == 0x1E ||
                     c == 0x1F || c == 0x85;
        return alnum ? Kind::kWord : space ? Kind::kSpace : Kind::kMark;
    }
    if (u_isUWhiteSpace(c)) {
        return Kind::kSpace;
    }
    if (!IsWordChar(c)) {
        return Kind::kMark;
    }
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    // The ranges catch letters shared between scripts, such as the long vowel mark U+30FC, whose
    // script is Common. Punctuation in the same ranges, such as U+3001, has already left as a
    // mark. Full-width Latin letters lie outside them and stay word characters.
    bool eastAsian = script == USCRIPT_HAN || script == USCRIPT_HIRAGANA ||
                     script == USCRIPT_KATAKANA || script == USCRIPT_HANGUL ||
                     (c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
    return eastAsian ? Kind::kIdeograph : Kind::kWord;
}

}  // namespace

// Blanks are collapsed after folding, so that characters which fold to a space, such as U+3000,
// count too. "  A  b " folds to "  a  b " and comes out as "a b".
std::string TmNormalize(std::string_view utf8) {
    std::string folded = Fold(utf8);
    std::string out;
    out.reserve(folded.size());
    const auto length = static_cast<int32_t>(folded.size());
    // The characters between blanks are copied a run at a time.
    int32_t run = -1;
    bool pendingSpace = false;
    auto endRun = [&](int32_t end) {
        if (run >= 0) {
            out.append(folded, static_cast<size_t>(run), static_cast<size_t>(end - run));
            run = -1;
        }
    };
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(folded.data(), i, length, c);
        if (c >= 0 && u_isUWhiteSpace(c)) {
            // The run must be written out before out is tested: otherwise the blank after the
            // first word would still find out empty and be lost. Leading blanks do find it empty,
            // and a trailing one stays pending and is never written.
            endRun(start);
            pendingSpace = !out.empty();
            continue;
        }
        if (run < 0) {
            if (pendingSpace) {
                out.push_back(' ');
                pendingSpace = false;
            }
            run = start;
        }
    }
    endRun(length);
    return out;
}

int64_t TmHash(std::string_view normalised) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : normalised) {
        // The cast matters where char is signed: a byte from 0x80 up would be sign-extended and
        // change the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<int64_t>(hash);
}

// Token texts are folded but the ranges count bytes of the original, so the two lengths can
// differ: a full-width "A" covers three bytes and has the text "a". "Ab 日本!" gives "ab" 0-2, "日"
// 3-6, "本" 6-9 and "!" 9-10.
std::vector<TmToken> TmTokenize(std::string_view utf8) {
    std::vector<TmToken> tokens;
    tokens.reserve(utf8.size() / 3 + 1);
    int32_t i = 0;
    int32_t length = static_cast<int32_t>(utf8.size());
    int32_t wordStart = -1;
    auto closeWord = [&](int32_t end) {
        if (wordStart >= 0) {
            tokens.push_back({Fold(utf8.substr(static_cast<size_t>(wordStart),
                                               static_cast<size_t>(end - wordStart))),
                              static_cast<uint32_t>(wordStart), static_cast<uint32_t>(end)});
            wordStart = -1;
        }
    };
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(utf8.data(), i, length, c);
        // The sign is tested first because KindOf would take a negative value for ASCII.
        Kind kind = c < 0 ? Kind::kMark : KindOf(c);
        if (kind == Kind::kWord) {
            if (wordStart < 0) {
                wordStart = start;
            }
            continue;
        }
        // An open word ends where this character starts. It is pushed before the character's own
        // token, which keeps the tokens in text order.
        closeWord(start);
        if (kind == Kind::kSpace) {
            continue;
        }
        std::string_view raw =
            utf8.substr(static_cast<size_t>(start), static_cast<size_t>(i - start));
        // Most kana and ideographs fold to themselves: skip the normaliser.
        const icu::Normalizer2* folder = Folder();
        std::string text =
            c >= 0 && folder != nullptr && folder->isInert(c) ? std::string(raw) : Fold(raw);
        tokens.push_back({std::move(text), static_cast<uint32_t>(start), static_cast<uint32_t>(i)});
    }
    closeWord(length);
    return tokens;
}

std::vector<std::string> TmOccurrenceTerms(const std::vector<TmToken>& tokens) {
    // The keys point into the tokens' own texts, so the tokens must stay unchanged while the map
    // is in use.
    std::unordered_map<std::string_view, int> seen;
    std::vector<std::string> terms;
    terms.reserve(tokens.size());
    for (const TmToken& token : tokens) {
        // Terms run parallel to the tokens: "a", "b", "a" gives "a", "b" and "a" with \x02 and "2"
        // after it.
        int occurrence = ++seen[token.text];
        terms.push_back(occurrence == 1 ? token.text
                                        : token.text + '\x02' + std::to_string(occurrence));
    }
    return terms;
}

std::string TmAsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte UTF-8 characters are all above 0x7F, so they pass through untouched.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::u32string TmFoldCharacters(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(utf8.data(), i, length, c);
        if (c < 0) {
            c = 0xFFFD;
        } else if (c < 0x80) {
            c = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        } else {
            // Simple folding maps one character to one character: "ß" stays as it is here, while
            // Fold makes "ss" of it.
            c = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        }
        // 0 stands for a missing character in TmGram and for a free slot in TmShortGrams, so NUL
        // must not get through. Its neighbours become adjacent.
        if (c != 0) {
            out.push_back(static_cast<char32_t>(c));
        }
    }
    return out;
}

uint64_t TmGram(char32_t first, char32_t second, char32_t third) {
    // Code points end at 0x10FFFF, below 2^21, so the fields cannot overlap.
    return (uint64_t{first} << 42) | (uint64_t{second} << 21) | uint64_t{third};
}

bool TmIsAscii(char32_t c) {
    return c < 0x80;
}

std::vector<uint64_t> TmShortGrams(std::string_view utf8, std::string_view more) {
    const std::u32string folded[] = {TmFoldCharacters(utf8), TmFoldCharacters(more)};
    // The pieces seen, by open addressing in a table at most half full (a
    // piece is never 0: NUL is left out): an import works out the pieces of
    // every pair, and a sort of them took longer than the rest.
    size_t slots = 64;
    // Each character starts at most three pieces, hence six slots per character for a half-full
    // table. 100 characters give at most 300 pieces and 1024 slots. The size must stay a power of
    // two for the mask in add, and the free slots are what ends its probing.
    while (slots < 6 * (folded[0].size() + folded[1].size())) {
        slots *= 2;
    }
    std::vector<uint64_t> seen(slots, 0);
    std::vector<uint64_t> out;
    auto add = [&](uint64_t gram) {
        size_t slot = static_cast<size_t>((gram * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
        for (; seen[slot] != 0; slot = (slot + 1) & (slots - 1)) {
            if (seen[slot] == gram) {
                return;
            }
        }
        seen[slot] = gram;
        out.push_back(gram);
    };
    // "abc" gives a, b, ab, c, bc, abc. The index restarts with each text, so no piece joins the
    // two, but both share the table of seen pieces.
    for (const std::u32string& text : folded) {
        for (size_t i = 0; i < text.size(); ++i) {
            add(TmGram(text[i]));
            if (i > 0) {
                add(TmGram(text[i - 1], text[i]));
            }
            if (i > 1 && TmIsAscii(text[i - 2]) && TmIsAscii(text[i - 1]) && TmIsAscii(text[i])) {
                add(TmGram(text[i - 2], text[i - 1], text[i]));
            }
        }
    }
    return out;
}

std::string TmGramTerm(uint64_t gram) {
    constexpr uint64_t kMask = (uint64_t{1} << 21) - 1;
    // Three characters of at most four bytes each.
    char bytes[12];
    int32_t length = 0;
    for (int shift : {42, 21, 0}) {
        if (auto c = static_cast<UChar32>((gram >> shift) & kMask); c != 0) {
            U8_APPEND_UNSAFE(bytes, length, c);
        }
    }
    return std::string(bytes, static_cast<size_t>(length));
}

}  // namespace pellum
