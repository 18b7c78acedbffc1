// Which of the dictionary's Japanese equivalents of an English word the
// English-to-Japanese output uses first. EDICT lists many correct words for
// one gloss ("eat": 食べる, 食う, 喰う, 喫する, ...); the index keeps them in
// this order, best first:
//   1. a pair in our own short table of the most frequent words;
//   2. common entries (EDICT's "(P)");
//   3. senses without a register or field note ("(male)", "(hon)", "(comp)");
//   4. native words before katakana loans;
//   5. headwords not marked as old or irregular spellings ("(oK)", "(ateji)");
//   6. the gloss's place in its entry (the word an entry starts with is what
//      it means first);
//   7. kanji that many common words are written with (喰う and 云う lose to
//      食べる and 言う): a word weighs as its least used kanji;
//   8. the shorter word; a gloss that is the word itself before a narrowed
//      one ("to take (a photo)"); the shorter gloss list; the dictionary's
//      order.
// A sense marked "(uk)" is written in kana: its reading is the output.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "components/mtbridge/gloss/glossEdictEntry.h"

namespace gloss {

class CglossEquivalentRanker {
  public:
    explicit CglossEquivalentRanker(const std::vector<CglossEdictEntry>& entries);

    struct CRank {
        std::uint8_t notPreferred = 0;
        std::uint8_t notCommon = 0;
        std::uint8_t marked = 0;
        std::uint8_t katakana = 0;
        std::uint8_t oddSpelling = 0;
        std::uint16_t glossIndex = 0;
        std::uint8_t kanjiRarity = 0;
        std::uint32_t length = 0;
        std::uint8_t narrowed = 0;
        std::uint16_t glossCount = 0;
        auto operator<=>(const CRank&) const = default;
    };

    // The rank of an entry's gloss as the equivalent of key.
    CRank Rank(std::uint32_t entry, std::uint16_t gloss, std::string_view key) const;
    // The equivalent is the entry's reading, not its headword.
    bool WritesReading(std::uint32_t entry, std::uint16_t gloss) const;
    // The text the equivalent is written with (Shift-JIS).
    const std::string& Output(std::uint32_t entry, std::uint16_t gloss) const;

  private:
    // 0 for a word without kanji, else larger the less its rarest kanji is
    // used by common entries.
    std::uint8_t kanjiRarity(std::string_view sjis) const;

    const std::vector<CglossEdictEntry>& m_entries;
    // Common entries written with each kanji (Shift-JIS code).
    std::unordered_map<std::uint16_t, std::uint32_t> m_kanjiUse;
    // "key\theadword" of the preferred pairs.
    std::unordered_set<std::string> m_preferred;
};

// Katakana words are mostly loans.
bool IsKatakanaWord(std::string_view sjis);

}  // namespace gloss
