/*
 * Counts the words of a text given line by line, splitting English with ICU and Japanese with
 * MeCab. Both ways gather their counts in one map of entries, keyed by the case-folded word or by
 * dictionary form and part of speech. Words then sorts copies of the entries and settles the
 * spelling of the English ones. For Japanese, Open must succeed before the first AddLine, or the
 * lines count for nothing.
 */
#include "components/tallyx/tallyxCounter.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubrk.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "components/mtbridge/gloss/glossMecab.h"
#include "platform/codePage.h"

namespace {

using gloss::MorphKind;

// Japanese names of MeCab's parts of speech (UTF-8).
std::string_view PosName(MorphKind kind) {
    switch (kind) {
        case MorphKind::kNoun:
            return "名詞";
        case MorphKind::kVerb:
            return "動詞";
        case MorphKind::kAdjective:
            return "形容詞";
        case MorphKind::kAdverb:
            return "副詞";
        case MorphKind::kParticle:
            return "助詞";
        case MorphKind::kAuxiliary:
            return "助動詞";
        case MorphKind::kSymbol:
            return "記号";
        case MorphKind::kPrefix:
            return "接頭詞";
        case MorphKind::kConjunction:
            return "接続詞";
        case MorphKind::kAdnominal:
            return "連体詞";
        case MorphKind::kInterjection:
            return "感動詞";
        case MorphKind::kOther:
            break;
    }
    return "その他";
}

// ICU's status ranges for kana (300 to 399) and ideographs (400 to 499) adjoin, so one test covers
// both. Blanks and punctuation (below 100) and numbers (100 to 199) fall outside.
bool IsWordStatus(int32_t status) {
    return (status >= UBRK_WORD_LETTER && status < UBRK_WORD_LETTER_LIMIT) ||
           (status >= UBRK_WORD_KANA && status < UBRK_WORD_IDEO_LIMIT);
}

}  // namespace

CtallyxCounter::CtallyxCounter(int language) : language_(language) {}

CtallyxCounter::~CtallyxCounter() = default;

bool CtallyxCounter::Open(std::string* error) {
    if (language_ != kJapanese) {
        return true;
    }
    auto mecab = std::make_unique<gloss::CglossMecab>();
    if (!mecab->Open(error)) {
        return false;
    }
    // Set only after a successful Open, so AddJapanese never meets a half-loaded splitter.
    mecab_ = std::move(mecab);
    return true;
}

void CtallyxCounter::AddLine(std::string_view sjis) {
    if (language_ == kJapanese) {
        AddJapanese(sjis);
    } else {
        AddEnglish(sjis);
    }
}

CtallyxCounter::Entry& CtallyxCounter::Find(const std::string& key) {
    auto [it, added] = entries_.try_emplace(key);
    if (added) {
        // The counter moves on only for a new key, so no two entries share a rank and the sort in
        // Words has no ties left. A map keeps references to its entries valid while others are
        // added.
        it->second.first = seen_++;
    }
    return it->second;
}

void CtallyxCounter::AddEnglish(std::string_view sjis) {
    const std::u16string utf16 = plat::Utf16FromSjis(sjis);
    const icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return;
    }
    words->setText(text);
    int32_t start = words->first();
    // Each boundary closes the piece before it, and the rule status describes that piece. "The
    // cat" has boundaries at 0, 3, 4 and 7: "The" and "cat" are counted, the blank from 3 to 4 is
    // skipped.
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        if (!IsWordStatus(words->getRuleStatus())) {
            continue;
        }
        const icu::UnicodeString spelling = text.tempSubStringBetween(start, end);
        // Folded in a copy, since the spelling as written is counted as well.
        icu::UnicodeString folded = spelling;
        folded.foldCase();
        const std::u16string key(folded.getBuffer(), static_cast<size_t>(folded.length()));
        const std::u16string form(spelling.getBuffer(), static_cast<size_t>(spelling.length()));
        Entry& entry = Find(plat::SjisFromUtf16(key));
        ++entry.word.count;
        // The size is taken before the insertion, so it is the rank of a new spelling: 0 for the
        // first, 1 for the second. A known spelling keeps its rank.
        auto [it, added] =
            entry.spellings.try_emplace(plat::SjisFromUtf16(form), 0, entry.spellings.size());
        ++it->second.first;
    }
}

void CtallyxCounter::AddJapanese(std::string_view sjis) {
    if (!mecab_) {
        return;
    }
    for (const gloss::CglossMorpheme& morpheme : mecab_->Parse(sjis)) {
        // The last test drops an empty base form as well as one made of blanks.
        if (morpheme.kind == MorphKind::kSymbol || morpheme.detail == "数" ||
            morpheme.base.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const std::string pos = plat::Sjis(PosName(morpheme.kind));
        // The part of speech in the key keeps a form used as noun and as adverb in two entries.
        Entry& entry = Find(morpheme.base + '\t' + pos);
        // A count of 0 marks an entry that Find has just made, so its fields are filled once.
        if (entry.word.count == 0) {
            entry.word.word = morpheme.base;
            entry.word.pos = pos;
            entry.word.function =
                morpheme.kind == MorphKind::kParticle || morpheme.kind == MorphKind::kAuxiliary;
        }
        ++entry.word.count;
    }
}

std::vector<DtallyxWord> CtallyxCounter::Words() const {
    // Pointers are sorted rather than entries, which saves copying the spelling maps.
    std::vector<const Entry*> order;
    order.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        order.push_back(&entry);
    }
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        return a->word.count != b->word.count ? a->word.count > b->word.count : a->first < b->first;
    });
    std::vector<DtallyxWord> words;
    words.reserve(order.size());
    for (const Entry* entry : order) {
        // A copy, so the entries stay as they are and counting may go on after a call.
        DtallyxWord word = entry->word;
        if (!entry->spellings.empty()) {
            // The spelling met most often; the first met among equals.
            const auto best = std::min_element(
                entry->spellings.begin(), entry->spellings.end(), [](const auto& a, const auto& b) {
                    // The better spelling compares as less, because min_element picks it. After
                    // "The", "the", "the" the pairs are (1, 0) and (2, 1), so "the" is listed with
                    // the entry's count of 3.
                    return a.second.first != b.second.first ? a.second.first > b.second.first
                                                            : a.second.second < b.second.second;
                });
            word.word = best->first;
        }
        words.push_back(std::move(word));
    }
    return words;
}
