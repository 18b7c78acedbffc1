#include "components/moldkit/patManager.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace varnel {

struct PatManager::Rule {
    std::unique_ptr<icu::RegexPattern> pattern;
    icu::UnicodeString replacement;
};

namespace {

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

std::string_view WithoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

PatManager::PatManager(std::string folder) : folder_(std::move(folder)) {}

PatManager::~PatManager() = default;

size_t PatManager::PreRuleCount() const {
    return pre_.size();
}

size_t PatManager::PostRuleCount() const {
    return post_.size();
}

bool PatManager::Init(std::string_view) {
    pre_.clear();
    post_.clear();
    error_.clear();
    const std::string path = folder_ + std::string(kRuleFileName);
    std::string bytes;
    if (!plat::IsRegularFile(path) || plat::ReadWholeFile(path, &bytes) != 0) {
        error_ = plat::Sjis("文型ルールファイルを読み込めません (") + std::string(DirectionName()) +
                 "): " + path;
        return false;
    }
    int number = 0;
    for (std::string_view line : SplitLines(bytes)) {
        ++number;
        line = WithoutCr(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const size_t first = line.find('\t');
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
        rule->replacement = FromUtf8(line.substr(second + 1));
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

bool PatManager::Apply(bool pre, std::string_view input, std::string_view output) {
    error_.clear();
    std::string bytes;
    if (!plat::IsRegularFile(input) || plat::ReadWholeFile(input, &bytes) != 0) {
        error_ = plat::Sjis("入力ファイルを読み込めません: ") + std::string(input);
        return false;
    }
    const std::vector<std::unique_ptr<Rule>>& rules = pre ? pre_ : post_;
    std::string result;
    result.reserve(bytes.size());
    int number = 0;
    for (std::string_view line : SplitLines(bytes)) {
        ++number;
        const bool cr = !line.empty() && line.back() == '\r';
        size_t lost = 0;
        const std::u16string utf16 = plat::Utf16FromSjis(WithoutCr(line), &lost);
        icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
        if (lost != 0) {
            error_ = plat::Sjis("Shift-JIS でない文字があります: ") + std::string(input) + "(" +
                     std::to_string(number) + ")";
            return false;
        }
        for (const std::unique_ptr<Rule>& rule : rules) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::RegexMatcher> matcher(rule->pattern->matcher(text, status));
            icu::UnicodeString replaced = matcher->replaceAll(rule->replacement, status);
            if (U_FAILURE(status)) {
                error_ = plat::Sjis("文型ルールを適用できません: ") + std::string(input) + "(" +
                         std::to_string(number) + ")";
                return false;
            }
            text = replaced;
        }
        result += plat::SjisFromUtf16(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.getBuffer()),
                                static_cast<size_t>(text.length())),
            &lost);
        if (lost != 0) {
            error_ = plat::Sjis("置換結果に Shift-JIS で表せない文字があります: ") +
                     std::string(input) + "(" + std::to_string(number) + ")";
            return false;
        }
        if (cr) {
            result += '\r';
        }
        result += '\n';
    }
    if (!bytes.empty() && bytes.back() != '\n') {
        result.pop_back();
    }
    if (plat::ReplaceFileContents(output, result) != 0) {
        error_ = plat::Sjis("出力ファイルに書き込めません: ") + std::string(output);
        return false;
    }
    return true;
}

}  // namespace varnel
