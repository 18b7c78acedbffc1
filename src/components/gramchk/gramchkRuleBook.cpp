/*
 * Reads style rules from a text file, keeps a switch for them and runs their ICU patterns over a
 * sentence. Load fills the rule list, LoadProfile and SetOn fill the switch map, and Check matches
 * the rules that have a pattern and for which GetState gives 0. Load empties the rule list first,
 * so AddEngineRule belongs after it. Hits and Find hand out plain pointers into that list, which a
 * later Load invalidates.
 */
#include "components/gramchk/gramchkRuleBook.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "components/gramchk/gramchkApi.h"

#include <fstream>
#include <sstream>

namespace {

std::string RuleUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Fills "$n" with capture n of the match and "$^n" with it in capitals.
std::string Expand(const std::string& pattern, icu::RegexMatcher& matcher) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // For "$^1" at i = 0 the digit stands at 2, for "$1" at 1. One digit is read, so "$12" is
        // capture 1 followed by a "2", and "$0" is the whole match. A "$" without a digit stays in
        // the text.
        const bool upper = pattern[i] == '$' && i + 1 < pattern.size() && pattern[i + 1] == '^';
        const size_t digit = upper ? i + 2 : i + 1;
        if (pattern[i] == '$' && digit < pattern.size() && pattern[digit] >= '0' &&
            pattern[digit] <= '9') {
            UErrorCode status = U_ZERO_ERROR;
            const int group = pattern[digit] - '0';
            if (group <= matcher.groupCount()) {
                icu::UnicodeString capture = matcher.group(group, status);
                // The fixed locale keeps capitals the same on every machine: under a Turkish
                // default locale "i" would become a dotted capital.
                out += RuleUtf8(upper ? capture.toUpper(icu::Locale::getUS()) : capture);
            }
            i = digit;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

bool CgcRuleBook::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    rules_.clear();
    groups_.clear();
    // The rule being filled. rules_ holds it by unique_ptr, so its address survives the growth of
    // the vector.
    DgcStyleRule* rule = nullptr;
    std::string flags;
    std::string patternText;
    // Compiling waits for the next rule line or the end of the file, so that "flags" may stand
    // before or after "pattern". A rule without a pattern keeps a null one, which Check skips.
    auto compile = [&]() {
        if (rule == nullptr || patternText.empty()) {
            return true;
        }
        UParseError parse{};
        UErrorCode status = U_ZERO_ERROR;
        const uint32_t options = flags.find('i') != std::string::npos ? UREGEX_CASE_INSENSITIVE : 0;
        rule->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(patternText),
                                                       options, parse, status));
        if (U_FAILURE(status)) {
            *error = "rule " + std::to_string(rule->set) + " " + std::to_string(rule->type) +
                     ": bad pattern at offset " + std::to_string(parse.offset);
            return false;
        }
        return true;
    };
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::istringstream fields(value);
        if (key == "group") {
            int set = 0;
            std::string name;
            fields >> set >> std::ws;
            std::getline(fields, name);
            groups_.emplace_back(set, name);
        } else if (key == "code") {
            for (std::string word; fields >> word;) {
                codeWords_.insert(word);
            }
        } else if (key == "rule") {
            // Finishes the rule before this one, so an error here names that rule and not the line
            // just read.
            if (!compile()) {
                return false;
            }
            auto next = std::make_unique<DgcStyleRule>();
            fields >> next->set >> next->type >> next->level >> std::ws;
            std::getline(fields, next->name);
            // A missing or malformed number fails the stream and leaves the name empty; a rule
            // with numbers but no name is refused the same way.
            if (!fields && next->name.empty()) {
                *error = "line " + std::to_string(lineNumber) + ": rule needs set, type and level";
                return false;
            }
            rule = next.get();
            rules_.push_back(std::move(next));
            flags.clear();
            patternText.clear();
        } else if (rule == nullptr) {
            *error = "line " + std::to_string(lineNumber) + ": " + key + " before any rule";
            return false;
        } else if (key == "pattern") {
            patternText = value;
        } else if (key == "flags") {
            flags = value;
        } else if (key == "span") {
            rule->span = std::stoi(value);
        } else if (key == "sentence") {
            rule->wholeSentence = true;
        } else if (key == "message") {
            rule->message = Unescape(value);
        } else if (key == "explain") {
            rule->explanation = Unescape(value);
        } else if (key == "replace") {
            rule->replacement = value;
            rule->hasReplacement = true;
        } else if (key == "delete") {
            rule->deleteGroup = std::stoi(value);
        } else {
            *error = "line " + std::to_string(lineNumber) + ": unknown directive " + key;
            return false;
        }
    }
    return compile();
}

// Replaces the switch map, including what SetOn stored; a file that cannot be opened leaves it as
// it was. Entries are kept without looking up their rules.
bool CgcRuleBook::LoadProfile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    off_.clear();
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int set = 0;
        int type = 0;
        std::string state;
        if (fields >> set >> type >> state) {
            off_[{set, type}] = state == "off";
        }
    }
    return true;
}

// The rule gets no pattern: Check passes over it, while Find, GetState and SetOn treat it like one
// from the file.
void CgcRuleBook::AddEngineRule(int set, int type, int level, const std::string& name,
                                const std::string& explanation) {
    auto rule = std::make_unique<DgcStyleRule>();
    rule->set = set;
    rule->type = type;
    rule->level = level;
    rule->name = name;
    rule->explanation = explanation;
    rules_.push_back(std::move(rule));
}

// When two rules share set and type the first wins, so its level decides for both in GetState.
const DgcStyleRule* CgcRuleBook::Find(int set, int type) const {
    for (const auto& rule : rules_) {
        if (rule->set == set && rule->type == type) {
            return rule.get();
        }
    }
    return nullptr;
}

// Switched off wins over the level. A rule of level 2 gives 0 at checking levels 1 and 2 and
// kGcRuleNotAtLevel at 3. For an unknown rule *state is not written.
bool CgcRuleBook::GetState(int set, int type, int checkingLevel, std::uint8_t* state) const {
    const DgcStyleRule* rule = Find(set, type);
    if (rule == nullptr) {
        return false;
    }
    const auto off = off_.find({set, type});
    if (off != off_.end() && off->second) {
        *state = kGcRuleOff;
    } else if (checkingLevel > rule->level) {
        *state = kGcRuleNotAtLevel;
    } else {
        *state = 0;
    }
    return true;
}

bool CgcRuleBook::Applies(int set, int type, int checkingLevel) const {
    std::uint8_t state = 0;
    return GetState(set, type, checkingLevel, &state) && state == 0;
}

bool CgcRuleBook::SetOn(int set, int type, bool on) {
    if (Find(set, type) == nullptr) {
        return false;
    }
    off_[{set, type}] = !on;
    return true;
}

// Hits come grouped by rule in list order, not sorted by position. Offsets count UTF-16 units, as
// the indexes of sentence do.
std::vector<DgcStyleHit> CgcRuleBook::Check(const std::u16string& sentence,
                                            int checkingLevel) const {
    std::vector<DgcStyleHit> hits;
    // A read-only alias of the caller's buffer; false says that no terminating zero is promised.
    // The matchers refer to text, so it must outlive them.
    const icu::UnicodeString text(false, sentence.data(), static_cast<int32_t>(sentence.size()));
    for (const auto& rule : rules_) {
        if (!rule->pattern || !Applies(rule->set, rule->type, checkingLevel)) {
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(rule->pattern->matcher(text, status));
        if (U_FAILURE(status)) {
            continue;
        }
        while (matcher->find(status) && U_SUCCESS(status)) {
            DgcStyleHit hit;
            hit.rule = rule.get();
            const int span = rule->span <= matcher->groupCount() ? rule->span : 0;
            hit.start = matcher->start(span, status);
            hit.length = matcher->end(span, status) - hit.start;
            // ICU gives -1 as start and end of a group that took no part in the match, so
            // deleteLength is 0 then, as it is for a rule without "delete".
            if (rule->deleteGroup >= 0 && rule->deleteGroup <= matcher->groupCount()) {
                hit.deleteStart = matcher->start(rule->deleteGroup, status);
                hit.deleteLength = matcher->end(rule->deleteGroup, status) - hit.deleteStart;
            }
            hit.word = RuleUtf8(matcher->group(span, status));
            hit.message = Expand(rule->message, *matcher);
            if (rule->hasReplacement) {
                hit.correction = Expand(rule->replacement, *matcher);
            }
            hits.push_back(std::move(hit));
            // A finding about the whole sentence is reported once. An empty match also ends the
            // rule, since a pattern like "x*" would otherwise report at position after position.
            if (rule->wholeSentence || matcher->end(status) == matcher->start(status)) {
                break;
            }
        }
    }
    return hits;
}
