/*
 * Collects subject terms from EDICT text and tests which of them the auto-selection scan can find.
 * A term carries its subject as an index into kSubjects, so the order of that table and the stored
 * numbers belong together. The two key functions reuse the scan's own routines, which keeps index
 * keys and scanned text in the same form.
 */
#include "client/modules/tdic/tdicSubjectTerms.h"

#include <array>
#include <optional>

#include "client/modules/tdic/dsdbEngine.h"
#include "client/modules/tdic/paKey.h"
#include "components/mtbridge/gloss/glossEdictEntry.h"

namespace {

constexpr std::array<DtdicSubject, 8> kSubjects = {{
    {"comp", "computing", "コンピュータ用語辞書"},
    {"med", "medicine", "医学用語辞書"},
    {"law", "law", "法律用語辞書"},
    {"biol", "biology", "生物学用語辞書"},
    {"chem", "chemistry", "化学用語辞書"},
    {"math", "mathematics", "数学用語辞書"},
    {"physics", "physics", "物理学用語辞書"},
    {"ling", "linguistics", "言語学用語辞書"},
}};

int SubjectOfTag(std::string_view tag) {
    for (size_t i = 0; i < kSubjects.size(); ++i) {
        if (tag == kSubjects[i].tag) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::span<const DtdicSubject> TdicSubjects() {
    return kSubjects;
}

std::vector<DtdicSubjectTerm> ExtractSubjectTerms(std::string_view edict) {
    std::vector<DtdicSubjectTerm> terms;
    for (size_t start = 0; start < edict.size();) {
        size_t end = edict.find('\n', start);
        if (end == std::string_view::npos) {
            end = edict.size();
        }
        const std::optional<gloss::CglossEdictEntry> entry =
            gloss::ParseEdictLine(edict.substr(start, end - start));
        start = end + 1;
        if (!entry) {
            continue;
        }
        for (const gloss::CglossSense& sense : entry->glosses) {
            for (const std::string& note : sense.notes) {
                // Each known tag yields its own set of terms: a gloss tagged comp and math under
                // two headwords gives four.
                const int subject = SubjectOfTag(note);
                if (subject < 0) {
                    continue;
                }
                const std::string english = gloss::CleanGloss(sense.text);
                for (const std::string& japanese : entry->headwords) {
                    if (!english.empty()) {
                        terms.push_back({japanese, english, subject});
                    }
                }
            }
        }
    }
    return terms;
}

std::string EnglishTermKey(std::string_view english) {
    std::string key;
    for (char c : dsdb::NormaliseEnglish(english)) {
        // Drops leading blanks and all but the first of a run; the loop below removes the one that
        // may remain at the end.
        if (c != ' ' || (!key.empty() && key.back() != ' ')) {
            key.push_back(c);
        }
    }
    while (!key.empty() && key.back() == ' ') {
        key.pop_back();
    }
    // A key that is too long is given up and not shortened, as a cut key would stand for a
    // different term.
    return key.size() <= static_cast<size_t>(PaKey::kMaxLength) ? key : std::string();
}

bool IsJapaneseTermRun(std::string_view japanese) {
    const std::vector<std::string> runs = dsdb::JapaneseQueries(japanese);
    // The run is expected to be one byte longer than the text it covers, so a 6-byte headword
    // needs a single run of 7.
    return runs.size() == 1 && runs[0].size() == japanese.size() + 1;
}
