#include "client/modules/tdic/tdicSubjectTerms.h"

#include <array>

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

// Reads the notes in parentheses that open a gloss; true when one of them
// is a sense number.
bool ReadLeadingNotes(std::string_view& gloss, std::vector<int>& subjects) {
    bool numbered = false;
    while (gloss.starts_with("(")) {
        const size_t close = gloss.find(')');
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view inside = gloss.substr(1, close - 1);
        numbered = numbered || (!inside.empty() && inside[0] >= '0' && inside[0] <= '9');
        size_t start = 0;
        while (start <= inside.size()) {
            size_t comma = inside.find(',', start);
            if (comma == std::string_view::npos) {
                comma = inside.size();
            }
            if (const int subject = SubjectOfTag(inside.substr(start, comma - start));
                subject >= 0) {
                subjects.push_back(subject);
            }
            start = comma + 1;
        }
        gloss.remove_prefix(close + 1);
        while (gloss.starts_with(" ")) {
            gloss.remove_prefix(1);
        }
    }
    return numbered;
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
        const std::string_view line = edict.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        const size_t glosses = line.find(" /");
        if (space == 0 || space == std::string_view::npos || glosses == std::string_view::npos) {
            continue;
        }
        const std::string japanese(line.substr(0, space));
        std::vector<int> subjects;
        size_t at = glosses + 2;
        while (at < line.size()) {
            size_t slash = line.find('/', at);
            if (slash == std::string_view::npos) {
                slash = line.size();
            }
            std::string_view gloss = line.substr(at, slash - at);
            at = slash + 1;
            std::vector<int> opened;
            if (ReadLeadingNotes(gloss, opened)) {
                subjects.clear();
            }
            subjects.insert(subjects.end(), opened.begin(), opened.end());
            const std::string english = gloss::CleanGloss(gloss);
            if (english.empty() || english.starts_with("EntL")) {
                continue;
            }
            for (int subject : subjects) {
                terms.push_back({japanese, english, subject});
            }
        }
    }
    return terms;
}

std::string EnglishTermKey(std::string_view english) {
    std::string key;
    for (char c : dsdb::NormaliseEnglish(english)) {
        if (c != ' ' || (!key.empty() && key.back() != ' ')) {
            key.push_back(c);
        }
    }
    while (!key.empty() && key.back() == ' ') {
        key.pop_back();
    }
    return key.size() <= static_cast<size_t>(PaKey::kMaxLength) ? key : std::string();
}

bool IsJapaneseTermRun(std::string_view japanese) {
    const std::vector<std::string> runs = dsdb::JapaneseQueries(japanese);
    return runs.size() == 1 && runs[0].size() == japanese.size() + 1;
}
