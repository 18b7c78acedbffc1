/*
 * Finds defined-word candidates by running regular expressions over the sentences. LoadPatterns
 * parses the two pattern files into a process-wide store guarded by a mutex; Extract copies the
 * list of its direction from there, collects matches as UTF-16 in a set and converts them back to
 * Shift-JIS, keeping those the headword rules accept. AppendExtractedWords then adds such results
 * to a word list. Patterns of both languages must be loaded before Extract, whichever direction it
 * runs.
 */
#include "client/modules/defword/defwordExtractor.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "client/modules/defword/defwordInputRules.h"
#include "client/modules/defword/defwordMgr.h"
#include "platform/codePage.h"

namespace {

// The mutex guards both lists; LoadPatterns, ForgetPatterns and Extract take it before touching
// them.
struct PatternLists {
    std::mutex mutex;
    // English, Japanese; empty while not loaded.
    std::array<std::optional<std::vector<DdefwordExtractMatchingInfo>>, 2> lists;
};

PatternLists& Patterns() {
    static PatternLists patterns;
    return patterns;
}

// Every non-empty group n of every match of the pattern in the text.
void MatchPattern(const DdefwordExtractMatchingInfo& info, const icu::UnicodeString& text,
                  std::set<std::u16string>& found) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern(info.pattern.data(),
                                     static_cast<int32_t>(info.pattern.size()));
    // The matcher refers to the text without copying it, so the text must outlive the matcher;
    // here the caller's string does.
    std::unique_ptr<icu::RegexMatcher> matcher(new icu::RegexMatcher(pattern, text, 0, status));
    // An expression ICU cannot compile contributes nothing, and the other patterns still run.
    if (U_FAILURE(status)) {
        return;
    }
    while (matcher->find(status) && U_SUCCESS(status)) {
        if (matcher->groupCount() < info.group) {
            continue;
        }
        const icu::UnicodeString group = matcher->group(info.group, status);
        if (U_FAILURE(status)) {
            return;
        }
        // A group that took no part in the match comes back empty, as with group 2 of (a)|(b) on
        // "a".
        if (!group.isEmpty()) {
            found.insert(std::u16string(group.getBuffer(), static_cast<size_t>(group.length())));
        }
    }
}

// Asks the rules with false where the editor's checks pass true. JE candidates are tested for
// length alone.
bool AcceptedHeadword(std::string& headword, int direction) {
    if (direction == 0) {
        return CheckLeadingSpace(headword, false) && CheckEscapedBrackets(headword, false) &&
               CheckHeadwordLength(headword, false, true);
    }
    return CheckHeadwordLength(headword, false, false);
}

}  // namespace

// Takes one line per round and drops those that don't fit the format. From "(a+)b\t1\r\n" it gets
// the expression "(a+)b" and group 1: the digits end at the carriage return. The first TAB ends
// the expression, so a TAB inside one must be written as an escape.
std::vector<DdefwordExtractMatchingInfo> ParseDefwordPatterns(std::string_view text) {
    std::vector<DdefwordExtractMatchingInfo> patterns;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const size_t tab = line.find('\t');
        // Both sides of the TAB must hold something; this also guarantees that number.front()
        // below has a character to read.
        if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) {
            continue;
        }
        std::string_view number = line.substr(tab + 1);
        if (number.front() == '\t') {
            continue;
        }
        while (!number.empty() && (number.front() == ' ' || number.front() == '\r')) {
            number.remove_prefix(1);
        }
        int group = 0;
        for (size_t i = 0; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
            group = group * 10 + (number[i] - '0');
            // Stops before the int can overflow: "12345" ends as 1234. MatchPattern then skips the
            // pattern's matches unless it has that many groups.
            if (group > 1000) {
                break;
            }
        }
        // Also catches a number field without leading digits, which leaves the group at 0.
        if (group <= 0) {
            continue;
        }
        patterns.push_back({plat::Utf16FromSjis(line.substr(0, tab)), group});
    }
    return patterns;
}

int AppendExtractedWords(CdataDefinedWordList& list, const std::vector<std::string>& candidates) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Searches the growing list, so a candidate repeated among the candidates is added once.
        // The test comes before the limit, so a full list that already holds all candidates still
        // returns -1.
        if (list.FindHeadword(candidates[i]) >= 0) {
            continue;
        }
        if (list.GetCount() >= CdefwordMgr::DefinedWordLimit) {
            return static_cast<int>(i);
        }
        CdataDefinedWordRecord record;
        record.m_strHeadword = candidates[i];
        list.AddCopy(record);
    }
    return -1;
}

std::string ExtractedWordsLimitText(int position) {
    if (position == 0) {
        return plat::Sjis("定義語の登録は256件までです。\n抽出したデータは無視されます。");
    }
    return plat::Sjis("定義語の登録は256件までです。\n") + std::to_string(position) +
           plat::Sjis("件目以降の抽出データは無視されます。");
}

CdefwordExtractor::CdefwordExtractor(std::vector<std::string> sentences, int direction)
    : m_sentences(std::move(sentences)), m_nDirection(direction) {}

void CdefwordExtractor::LoadPatterns(const std::array<std::string, 2>& systemFolders) {
    static const char* const kFiles[] = {"data/extr_en.txt", "data/extr_ja.txt"};
    PatternLists& patterns = Patterns();
    std::lock_guard<std::mutex> lock(patterns.mutex);
    for (size_t i = 0; i < 2; ++i) {
        // A list once loaded is kept. A file that could not be opened or gave no valid line leaves
        // its entry unset, so the next call tries it again.
        if (patterns.lists[i].has_value()) {
            continue;
        }
        std::ifstream in(systemFolders[i] + kFiles[i], std::ios::binary);
        if (!in) {
            continue;
        }
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::vector<DdefwordExtractMatchingInfo> parsed = ParseDefwordPatterns(text);
        if (!parsed.empty()) {
            patterns.lists[i] = std::move(parsed);
        }
    }
}

void CdefwordExtractor::ForgetPatterns() {
    PatternLists& patterns = Patterns();
    std::lock_guard<std::mutex> lock(patterns.mutex);
    patterns.lists = {};
}

int CdefwordExtractor::Extract(CdefwordRunControl& control) {
    m_results.clear();
    std::vector<DdefwordExtractMatchingInfo> patterns;
    {
        PatternLists& lists = Patterns();
        std::lock_guard<std::mutex> lock(lists.mutex);
        // Both lists are required even though one is used.
        if (!lists.lists[0].has_value() || !lists.lists[1].has_value()) {
            return -1;
        }
        // Copied under the lock, so matching runs without holding it and ForgetPatterns cannot
        // take the patterns away midway.
        patterns = *lists.lists[m_nDirection == 0 ? 0 : 1];
    }
    // The set removes duplicates across sentences and patterns and fixes the order of the results
    // by UTF-16 code units.
    std::set<std::u16string> found;
    for (size_t i = 0; i < m_sentences.size(); ++i) {
        const std::u16string wide = plat::Utf16FromSjis(m_sentences[i]);
        const icu::UnicodeString text(wide.data(), static_cast<int32_t>(wide.size()));
        for (size_t k = 0; k < patterns.size(); ++k) {
            MatchPattern(patterns[k], text, found);
            // Counts whole sentences plus the share of patterns done in the current one. With 4
            // sentences and 2 patterns, the first pattern of the second sentence gives (0.5 + 1) *
            // 100 / 4 = 37.5.
            control.SetPercent((static_cast<double>(k + 1) / static_cast<double>(patterns.size()) +
                                static_cast<double>(i)) *
                               100.0 / static_cast<double>(m_sentences.size()));
            if (control.IsCancelled()) {
                return 1;
            }
        }
    }
    for (const std::u16string& candidate : found) {
        if (control.IsCancelled()) {
            // Drops the headwords already accepted, so a stopped run has no results; a stop in the
            // loop above comes before any are stored.
            m_results.clear();
            return 1;
        }
        std::string headword = plat::SjisFromUtf16(candidate);
        if (AcceptedHeadword(headword, m_nDirection)) {
            m_results.push_back(headword);
        }
    }
    control.SetPercent(100.0);
    return 0;
}
