/*
 * Rewrites a Shift-JIS file with regular expression rules. Init compiles the rule file into two
 * ordered lists, one for PreProcess and one for PostProcess. Both go through Apply, which reads
 * the input, sets one deadline for the run and picks RewriteMarkup or RewriteLines. RewriteMarkup
 * copies markup unchanged and passes each piece of text to RewriteLines, where each rule works on
 * the result of the rule before it. The first failure ends the run and leaves its message in
 * error_.
 */
#include "components/moldkit/patManager.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

#include "lib/sgml/sgmlCatalogueParse.h"
#include "lib/sgml/sgmlParser.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

namespace varnel {

// Compiled once in Init; RewriteLines makes a new matcher from the pattern for each line.
struct PatManager::Rule {
    std::unique_ptr<icu::RegexPattern> pattern;
    icu::UnicodeString replacement;
    // The rule as the messages name it: its file and line, and its pattern.
    std::string name;
};

namespace {

// A rule's matching over one line may take this many units of the regular
// expression engine (each 10,000 backtracking steps, some milliseconds),
// and one more for every kRuleCharactersPerUnit characters of the line: a
// rule that stays linear never comes near it, one that backtracks without
// end (a nested repeat such as (a+)+$) is stopped instead of holding the
// program.
constexpr int32_t kRuleBaseUnits = 1000;
constexpr int32_t kRuleCharactersPerUnit = 500;
// A run of the rules over one input may take this long in all: many rules
// that each stay below their own limit on every line are stopped too.
constexpr std::chrono::seconds kRunBudget{10};

// The engine's periodic question during a match: false stops it
// (U_REGEX_STOPPED_BY_CALLER) once the run's time is up.
UBool U_CALLCONV WithinRunBudget(const void* deadline, int32_t) {
    return std::chrono::steady_clock::now() <
           *static_cast<const std::chrono::steady_clock::time_point*>(deadline);
}

// The lines are views into text, so they must not outlive it. "a\nb\n" and "a\nb" both give "a"
// and "b", and empty text gives no line at all.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Takes off one '\r' at most, which is what RewriteLines puts back.
std::string_view WithoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

PatManager::PatManager(std::string folder) : folder_(std::move(folder)) {}

// Defined here because the rule lists can only be destroyed where Rule is a complete type.
PatManager::~PatManager() = default;

size_t PatManager::PreRuleCount() const {
    return pre_.size();
}

size_t PatManager::PostRuleCount() const {
    return post_.size();
}

// Reads one rule per line: the kind, a tab, the pattern, a tab, the replacement. The order in the
// file is the order in which the rules of a kind run. Both lists are emptied first, so a second
// call replaces the rules instead of adding to them.
bool PatManager::Init(std::string_view) {
    pre_.clear();
    post_.clear();
    error_.clear();
    // No separator is put in between, so one of the two parts has to bring it.
    const std::string path = folder_ + std::string(kRuleFileName);
    std::string bytes;
    if (!plat::IsRegularFile(path) || plat::ReadWholeFile(path, &bytes) != 0) {
        error_ = plat::Sjis("文型ルールファイルを読み込めません (") + std::string(DirectionName()) +
                 "): " + path;
        return false;
    }
    int number = 0;
    for (std::string_view line : SplitLines(bytes)) {
        // Counted before blank lines and '#' lines are skipped, so that messages give the line's
        // place in the file.
        ++number;
        line = WithoutCr(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const size_t first = line.find('\t');
        // For "pre\tA\tB" first is 3 and second is 5. Without any tab both are npos, kind is the
        // whole line, and the check below refuses it.
        const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        const std::string_view kind = line.substr(0, first);
        if (second == std::string_view::npos || (kind != "pre" && kind != "post")) {
            error_ = plat::Sjis("文型ルールの書式が正しくありません: ") + path + "(" +
                     std::to_string(number) + ")";
            return false;
        }
        auto rule = std::make_unique<Rule>();
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        rule->pattern.reset(icu::RegexPattern::compile(
            FromUtf8(line.substr(first + 1, second - first - 1)), where, status));
        if (U_FAILURE(status)) {
            error_ = plat::Sjis("文型ルールの正規表現が正しくありません: ") + path + "(" +
                     std::to_string(number) + ")";
            return false;
        }
        // Everything after the second tab belongs to the replacement, further tabs included. An
        // empty one deletes what the pattern matches.
        rule->replacement = FromUtf8(line.substr(second + 1));
        // The rule file is read as UTF-8 while messages are Shift-JIS, so the pattern is converted
        // for the name.
        rule->name = std::string(kRuleFileName) + "(" + std::to_string(number) + ") " +
                     plat::SjisFromUtf8(line.substr(first + 1, second - first - 1));
        (kind == "pre" ? pre_ : post_).push_back(std::move(rule));
    }
    return true;
}

bool PatManager::PreProcess(std::string_view input, std::string_view output) {
    return Apply(true, input, output);
}

bool PatManager::PostProcess(std::string_view input, std::string_view output) {
    return Apply(false, input, output);
}

// Appends the rewritten text to out and keeps each line end as it was. firstLine is the number in
// the input file of the first line of text, so that a message about a piece of markup names the
// right line. On false, error_ is set and out may hold part of the result, which the callers drop.
bool PatManager::RewriteLines(const std::vector<std::unique_ptr<Rule>>& rules,
                              std::string_view text, std::string_view input, int firstLine,
                              std::string* out) {
    int number = firstLine - 1;
    for (std::string_view line : SplitLines(text)) {
        ++number;
        const bool cr = !line.empty() && line.back() == '\r';
        size_t lost = 0;
        const std::u16string utf16 = plat::Utf16FromSjis(WithoutCr(line), &lost);
        icu::UnicodeString rewritten(utf16.data(), static_cast<int32_t>(utf16.size()));
        if (lost != 0) {
            error_ = plat::Sjis("Shift-JIS でない文字があります: ") + std::string(input) + "(" +
                     std::to_string(number) + ")";
            return false;
        }
        // A line of 5,000 UTF-16 units gets 1000 + 10 = 1010 units for each rule.
        const int32_t limit = kRuleBaseUnits + rewritten.length() / kRuleCharactersPerUnit;
        for (const std::unique_ptr<Rule>& rule : rules) {
            UErrorCode status = U_ZERO_ERROR;
            // The matcher refers to rewritten instead of copying it. The result is therefore
            // gathered in replaced, and rewritten changes only after the last match.
            std::unique_ptr<icu::RegexMatcher> matcher(rule->pattern->matcher(rewritten, status));
            if (U_SUCCESS(status)) {
                matcher->setTimeLimit(limit, status);
                matcher->setMatchCallback(&WithinRunBudget, &deadline_, status);
            }
            // The engine asks the callback only now and then during a match, so quick matches may
            // never reach it. This check asks once for each rule and line.
            if (U_SUCCESS(status) && !WithinRunBudget(&deadline_, 0)) {
                status = U_REGEX_STOPPED_BY_CALLER;
            }
            // replaceAll would end a match stopped by the limit as if the
            // line had no more matches.
            icu::UnicodeString replaced;
            while (U_SUCCESS(status) && matcher->find(status)) {
                matcher->appendReplacement(replaced, rule->replacement, status);
            }
            if (U_SUCCESS(status)) {
                matcher->appendTail(replaced);
            }
            if (U_FAILURE(status)) {
                // A time-out is the named rule's own doing. A stop by the caller means the run as
                // a whole took too long, and the rule named is the one at work when that showed.
                const char* reason =
                    status == U_REGEX_TIME_OUT ? "文型ルールが時間の上限を超えたため止めました: "
                    : status == U_REGEX_STOPPED_BY_CALLER
                        ? "文型ルールの処理が全体の時間の上限を超えたため止めました: "
                    : status == U_REGEX_STACK_OVERFLOW
                        ? "文型ルールがメモリの上限を超えたため止めました: "
                        : "文型ルールを適用できません: ";
                error_ = plat::Sjis(reason) + rule->name + " (" + std::string(input) + "(" +
                         std::to_string(number) + "))";
                return false;
            }
            rewritten = replaced;
        }
        *out += plat::SjisFromUtf16(
            std::u16string_view(reinterpret_cast<const char16_t*>(rewritten.getBuffer()),
                                static_cast<size_t>(rewritten.length())),
            &lost);
        // A replacement can bring in any Unicode character, but the output has to be Shift-JIS.
        if (lost != 0) {
            error_ = plat::Sjis("置換結果に Shift-JIS で表せない文字があります: ") +
                     std::string(input) + "(" + std::to_string(number) + ")";
            return false;
        }
        if (cr) {
            *out += '\r';
        }
        *out += '\n';
    }
    // SplitLines gives a last line without its line end as a line too.
    if (!text.empty() && text.back() != '\n') {
        // The loop ended every line with '\n', so "a\nb" became "a\nb\n" and loses the last one
        // again. Text that is not empty gives at least one line, so there is something to remove.
        out->pop_back();
    }
    return true;
}

// Checks the file as SGML first, then walks its text with ExtractText. The offsets found in input
// are used as positions in bytes, so bytes must be the content of that same file, and the pieces
// must come in rising order without overlap.
bool PatManager::RewriteMarkup(const std::vector<std::unique_ptr<Rule>>& rules,
                               const std::string& bytes, const std::string& input,
                               std::string* out) {
    CSgmlCollectedMessages box;
    CSgmlParser parser(box);
    const ESgmlCatalogueParse parsed = SgmlParseWithCatalogue(parser, catalogue_, input, "");
    if (parsed == ESgmlCatalogueParse::kNoCatalogue) {
        error_ = plat::Sjis("SGML カタログを読み込めません: ") + catalogue_;
        return false;
    }
    if (parsed == ESgmlCatalogueParse::kInvalid) {
        error_ = plat::Sjis("SGML 文書として読めません: ") + input +
                 (box.text.empty() ? std::string() : "\n" + box.text);
        return false;
    }
    // Markup is copied as it stands; each translatable piece is rewritten.
    size_t copied = 0;
    int line = 1;
    const int result = parser.ExtractText(input, [&](long offset, const std::string& text) {
        const size_t start = static_cast<size_t>(offset);
        line += static_cast<int>(std::count(bytes.begin() + static_cast<long>(copied),
                                            bytes.begin() + static_cast<long>(start), '\n'));
        out->append(bytes, copied, start - copied);
        if (!RewriteLines(rules, text, input, line, out)) {
            return -1;
        }
        line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        copied = start + text.size();
        return 0;
    });
    if (result < 0) {
        // When RewriteLines stopped the walk it has already left its message. An empty error_
        // means that the failure came from ExtractText itself.
        if (error_.empty()) {
            error_ = plat::Sjis("入力ファイルを読み込めません: ") + input;
        }
        return false;
    }
    // The markup after the last piece, or the whole file when there was no piece.
    out->append(bytes, copied, std::string::npos);
    return true;
}

bool PatManager::Apply(bool pre, std::string_view input, std::string_view output) {
    error_.clear();
    std::string bytes;
    const std::string inputPath(input);
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(inputPath, kMaxInputBytes, &bytes, &size);
        error != 0) {
        error_ = plat::Sjis("入力ファイルを読み込めません: ") + inputPath;
        if (error == EFBIG) {
            error_ += "\n" + plat::FileTooLargeText(size, kMaxInputBytes);
        }
        return false;
    }
    const std::vector<std::unique_ptr<Rule>>& rules = pre ? pre_ : post_;
    // Set after the file is read, so the budget covers the SGML parse and the rules but not the
    // reading.
    deadline_ = std::chrono::steady_clock::now() + kRunBudget;
    std::string result;
    result.reserve(bytes.size());
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    // Input counts as markup only when a catalogue is set and its first character that is not
    // blank is '<'. An empty or blank file takes the plain path.
    const bool markup = !catalogue_.empty() && first != std::string::npos && bytes[first] == '<';
    if (!(markup ? RewriteMarkup(rules, bytes, inputPath, &result)
                 : RewriteLines(rules, bytes, input, 1, &result))) {
        return false;
    }
    // Reached only once the whole input is rewritten, so a run that fails earlier leaves an
    // existing output file as it was.
    if (plat::ReplaceFileContents(output, result) != 0) {
        error_ = plat::Sjis("出力ファイルに書き込めません: ") + std::string(output);
        return false;
    }
    return true;
}

}  // namespace varnel
