#include "client/app/rendPaneRows.h"

#include <algorithm>

#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossPos.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"

std::vector<DrendTermRow> RendTermRows(const CmtBridgeParam& guess) {
    std::vector<DrendTermRow> rows;
    const std::string& texts = guess.GetDictionaryText();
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
            at = end + 1;
            const size_t first = text.find('\t');
            const size_t second =
                first == std::string_view::npos ? first : text.find('\t', first + 1);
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

std::vector<DrendLookupRow> RendLookUpWord(const gloss::CglossDictionary& dictionary, int direction,
                                           std::string_view word, size_t most) {
    std::vector<DrendLookupRow> rows;
    const gloss::CglossLexicon lexicon(dictionary);
    const std::string key = direction == 0 ? gloss::EnglishKeyOf(word) : gloss::TrimmedWord(word);
    if (key.empty() || most == 0) {
        return rows;
    }
    // Asked for more than shown: the same equivalent may come with several
    // senses.
    const std::vector<gloss::CglossCandidate> found = direction == 0
                                                          ? lexicon.JapaneseFor(key, 0, most * 2)
                                                          : lexicon.EnglishFor(key, 0, most * 2);
    for (const gloss::CglossCandidate& candidate : found) {
        if (std::any_of(rows.begin(), rows.end(), [&](const DrendLookupRow& row) {
                return row.equivalent == candidate.text;
            })) {
            continue;
        }
        rows.push_back(
            {candidate.text, plat::Sjis(gloss::PosNameUtf8(gloss::CodeOfPos(candidate.pos)))});
        if (rows.size() == most) {
            break;
        }
    }
    return rows;
}
