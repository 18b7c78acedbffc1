/*
 * Makes the rows for terminology hits and for word look-ups. A look-up runs in steps:
 * RendLookUpForms lists the spellings to try, RendLookUpWord asks the dictionary for each in turn
 * and merges the answers, and RendLookUpTitle names the base forms that gave rows. For Japanese
 * text, RendJapaneseWordAt cuts a whole word out of a sentence by byte position. The title relies
 * on the headwords in the rows, so it needs the same direction and word as the look-up.
 */
#include "client/app/rendPaneRows.h"

#include <algorithm>

#include "components/mtbridge/gloss/glossEnglishMorphology.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/gloss/glossPos.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"

std::vector<DrendTermRow> RendTermRows(const CmtBridgeParam& guess) {
    std::vector<DrendTermRow> rows;
    const std::string& texts = guess.GetDictionaryText();
    // The texts lie one after another, each ended by a zero byte, in the order of the hits; at is
    // the start of the next one.
    size_t at = 0;
    for (const EG_EQUIV_DIC_T& hit : guess.GetEquivArray()) {
        DrendTermRow row;
        row.place = hit.equiv;
        row.dictId = std::string{hit.dictId[0], hit.dictId[1]};
        if (at < texts.size()) {
            size_t end = texts.find('\0', at);
            if (end == std::string::npos) {
                end = texts.size();
            }
            const std::string_view text = std::string_view(texts).substr(at, end - at);
            // Moves on before the fields are checked, so a malformed text costs only its own row
            // and later hits still meet their own texts. Past the last text, the remaining rows
            // get none.
            at = end + 1;
            const size_t first = text.find('\t');
            // Without a first tab the second search is skipped, since npos + 1 wraps to 0 and
            // would search from the start again.
            const size_t second =
                first == std::string_view::npos ? first : text.find('\t', first + 1);
            // Exactly two tabs are required, which makes three fields: word, part of speech and
            // term.
            if (second != std::string_view::npos &&
                text.find('\t', second + 1) == std::string_view::npos) {
                row.word = std::string(text.substr(0, first));
                row.pos = std::string(text.substr(first + 1, second - first - 1));
                row.term = std::string(text.substr(second + 1));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<DrendLookUpForm> RendLookUpForms(int direction, std::string_view word,
                                             const gloss::CglossMecab* mecab) {
    std::vector<DrendLookUpForm> forms;
    // The first entry of a spelling wins. A base form equal to the word itself is dropped, and the
    // word keeps its 0, which admits any part of speech.
    auto add = [&forms](std::string text, std::uint16_t pos) {
        if (!text.empty() && std::none_of(forms.begin(), forms.end(),
                                          [&](const auto& form) { return form.text == text; })) {
            forms.push_back({std::move(text), pos});
        }
    };
    if (direction == 0) {
        const std::string key = gloss::EnglishKeyOf(word);
        add(key, 0);
        // A base form stands only for the words that inflect: "used" is not
        // "us", "lights" not "light" the pronoun.
        for (const gloss::CglossLemma& lemma : gloss::EnglishLemmas(key)) {
            // "watched" as a verb form brings "watch" for verbs only; other inflections admit all
            // four classes. The | binds tighter than the ?:, so the four bits together are the
            // second choice.
            add(lemma.base, static_cast<std::uint16_t>(
                                lemma.verbForm ? gloss::kPosVerb
                                               : gloss::kPosNoun | gloss::kPosVerb |
                                                     gloss::kPosAdjective | gloss::kPosAdverb));
        }
        return forms;
    }
    const std::string key = gloss::TrimmedWord(word);
    add(key, 0);
    if (mecab == nullptr || key.empty()) {
        return forms;
    }
    // The base form of the word's head: 読んだ -> 読む, 美しかった -> 美しい,
    // 勉強した -> 勉強.
    const std::vector<gloss::CglossMorpheme> parts = mecab->Parse(key);
    // Only the first morpheme counts; what follows it, such as an ending, is ignored.
    if (!parts.empty()) {
        add(parts.front().base, 0);
    }
    return forms;
}

std::vector<DrendLookupRow> RendLookUpWord(const gloss::CglossDictionary& dictionary, int direction,
                                           std::string_view word, size_t most,
                                           const gloss::CglossMecab* mecab) {
    std::vector<DrendLookupRow> rows;
    // Needed because the limit is tested after a row is added: with 0 the sizes would never be
    // equal and the list would not stop.
    if (most == 0) {
        return rows;
    }
    const gloss::CglossLexicon lexicon(dictionary);
    for (const DrendLookUpForm& form : RendLookUpForms(direction, word, mecab)) {
        // Asked for more than shown: the same equivalent may come with
        // several senses.
        const std::vector<gloss::CglossCandidate> found =
            direction == 0 ? lexicon.JapaneseFor(form.text, 0, most * 2)
                           : lexicon.EnglishFor(form.text, 0, most * 2);
        for (const gloss::CglossCandidate& candidate : found) {
            // A candidate without a part of speech passes the form's filter; otherwise the two
            // must share a bit, so a pure noun found under a verb's base form is skipped.
            if ((form.pos != 0 && candidate.pos != 0 && (candidate.pos & form.pos) == 0) ||
                std::any_of(rows.begin(), rows.end(), [&](const DrendLookupRow& row) {
                    // Only the equivalent is compared, so a repeat keeps the part of speech and
                    // headword of its first find, and the word itself comes before its base forms.
                    return row.equivalent == candidate.text;
                })) {
                continue;
            }
            rows.push_back({candidate.text,
                            plat::Sjis(gloss::PosNameUtf8(gloss::CodeOfPos(candidate.pos))),
                            form.text});
            if (rows.size() == most) {
                return rows;
            }
        }
    }
    return rows;
}

std::string RendLookUpTitle(int direction, std::string_view word,
                            const std::vector<DrendLookupRow>& rows) {
    // The headwords hold the normalised key, so they are compared with that, while the title shows
    // the word as given apart from the trimming.
    const std::string key = direction == 0 ? gloss::EnglishKeyOf(word) : gloss::TrimmedWord(word);
    std::string title = gloss::TrimmedWord(word);
    // Views into the rows, which outlive them here; each base form is named once, in row order.
    std::vector<std::string_view> bases;
    for (const DrendLookupRow& row : rows) {
        if (row.headword != key &&
            std::find(bases.begin(), bases.end(), row.headword) == bases.end()) {
            bases.push_back(row.headword);
        }
    }
    for (size_t i = 0; i < bases.size(); ++i) {
        // An arrow comes before the first base form and commas between the rest, as in "w → a, b".
        title += (i == 0 ? plat::Sjis(" → ") : std::string(", ")) + std::string(bases[i]);
    }
    return title;
}

std::optional<DrendJapaneseWord> RendJapaneseWordSpan(const gloss::CglossMecab& mecab,
                                                      std::string_view sentence, size_t at) {
    // MeCab leaves out blanks (ASCII and full-width): each word stands where
    // the one before it ended, after any blanks.
    size_t from = 0;
    for (gloss::CglossMorpheme& word : mecab.Parse(sentence)) {
        size_t start = from;
        // Steps over whole blanks only, one byte or two, so a match can't begin in the second byte
        // of a character. In "犬 猫" the words take bytes 0-1 and 3-4: byte 4 gives 猫 with start 3,
        // and byte 2, the blank, gives nothing.
        while (start < sentence.size() &&
               sentence.compare(start, word.surface.size(), word.surface) != 0) {
            if (sentence[start] == ' ' || sentence[start] == '\t') {
                ++start;
            } else if (sentence.compare(start, 2, "\x81\x40") == 0) {
                start += 2;
            } else {
                // Any other difference means the words and the sentence no longer line up, so no
                // later position could be relied on.
                return std::nullopt;
            }
        }
        // An empty surface matches anywhere and would hold no byte, so it ends the search as a
        // missing word does.
        if (start >= sentence.size() || word.surface.empty()) {
            return std::nullopt;
        }
        from = start + word.surface.size();
        if (at >= start && at < from) {
            // The morpheme can be moved out because the loop is left at once and the parsed list
            // goes with it.
            return DrendJapaneseWord{start, std::move(word)};
        }
    }
    return std::nullopt;
}

std::string RendJapaneseWordAt(const gloss::CglossMecab& mecab, std::string_view sentence,
                               size_t at) {
    const std::optional<DrendJapaneseWord> word = RendJapaneseWordSpan(mecab, sentence, at);
    // Returns the word as it is written in the sentence; finding its base form is left to
    // RendLookUpForms.
    return word ? word->morpheme.surface : std::string();
}
