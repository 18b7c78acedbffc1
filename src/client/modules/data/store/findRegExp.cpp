/*
 * Searches Shift-JIS text by converting pattern and text to UTF-16 for ICU and mapping the match
 * back to character positions. Create must come first, since a search without it finds nothing.
 * The setters drop the compiled pattern; Check, Find, FindLast and Test go through Compile, which
 * builds it when needed. Each search then fills input and unitToChar in Impl anew.
 */
#include "client/modules/data/store/findRegExp.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <utility>
#include <vector>

#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

// The compiled pattern and, per text, the UTF-16 form with the character
// index of every UTF-16 unit.
struct CfindRegExp::Impl {
    std::unique_ptr<icu::RegexPattern> compiled;
    bool invalid = false;
    // An ICU matcher refers to this string instead of copying it, so SetText must not run while a
    // matcher is still in use.
    icu::UnicodeString input;
    std::vector<int> unitToChar;  // size = units + 1

    // A matcher of the compiled pattern over text; null when ICU refuses.
    std::unique_ptr<icu::RegexMatcher> MatcherOver(std::string_view text) {
        SetText(text);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
        return U_FAILURE(status) ? nullptr : std::move(matcher);
    }

    void SetText(std::string_view text) {
        unitToChar.clear();
        std::u16string all = plat::Utf16FromSjis(text);
        size_t chars = 0;
        for (size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
            ++chars;
        }
        // Equal counts are taken as one unit per character, so the map is the identity, with one
        // more entry for the end of the text.
        if (all.size() == chars) {
            unitToChar.resize(chars + 1);
            for (size_t i = 0; i <= chars; ++i) {
                unitToChar[i] = static_cast<int>(i);
            }
        } else {
            // Some character did not map to one unit: convert one by one.
            all.clear();
            // If the second of three characters became two units, the map would be 0, 1, 1, 2, 3.
            // The last entry lets a match that ends with the text be mapped too.
            int index = 0;
            for (size_t i = 0; i < text.size(); ++index) {
                const size_t n = plat::SjisCharLength(text, i);
                const std::u16string one = plat::Utf16FromSjis(text.substr(i, n));
                for (size_t k = 0; k < one.size(); ++k) {
                    unitToChar.push_back(index);
                }
                all += one;
                i += n;
            }
            unitToChar.push_back(index);
        }
        input = icu::UnicodeString(all.data(), static_cast<int32_t>(all.size()));
    }
};

CfindRegExp::CfindRegExp(CmsgApi* msg) : msg_(msg) {}

// Defined here because deleting impl_ needs the complete Impl.
CfindRegExp::~CfindRegExp() = default;

bool CfindRegExp::Create() {
    if (!created_) {
        impl_ = std::make_unique<Impl>();
        created_ = true;
    }
    return true;
}

void CfindRegExp::SetPattern(std::string_view pattern) {
    pattern_.assign(pattern);
    if (impl_ != nullptr) {
        impl_->compiled.reset();
        impl_->invalid = false;
    }
}

void CfindRegExp::SetIgnoreCase(bool ignoreCase) {
    ignoreCase_ = ignoreCase;
    if (impl_ != nullptr) {
        impl_->compiled.reset();
        impl_->invalid = false;
    }
}

void CfindRegExp::ReportInvalid() {
    if (msg_ != nullptr) {
        msg_->Display(kMsgStyleCaution, plat::Sjis("検索パターン文字列の指定に誤りがあります。"));
    }
}

bool CfindRegExp::Compile() {
    if (!created_ || pattern_.empty()) {
        return false;
    }
    if (impl_->compiled != nullptr) {
        return true;
    }
    // A pattern that failed is remembered until SetPattern or SetIgnoreCase, so repeated searches
    // do not show the message again.
    if (impl_->invalid) {
        return false;
    }
    const std::u16string p = plat::Utf16FromSjis(pattern_);
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    icu::RegexPattern* compiled =
        icu::RegexPattern::compile(icu::UnicodeString(p.data(), static_cast<int32_t>(p.size())),
                                   ignoreCase_ ? UREGEX_CASE_INSENSITIVE : 0, parseError, status);
    if (U_FAILURE(status) || compiled == nullptr) {
        delete compiled;
        impl_->invalid = true;
        ReportInvalid();
        return false;
    }
    impl_->compiled.reset(compiled);
    return true;
}

int CfindRegExp::Check(std::string_view) {
    return Compile() ? 1 : 0;
}

bool CfindRegExp::Find(std::string_view text, int* position, int* length, int from) {
    if (!Compile()) {
        return false;
    }
    std::unique_ptr<icu::RegexMatcher> m = impl_->MatcherOver(text);
    if (m == nullptr) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto& map = impl_->unitToChar;
    int32_t unit = 0;
    // Turns the character index into a unit index: with the map 0, 1, 1, 2, 3 and from = 2 this
    // stops at unit 3. A from past the end stops at the text's length, where only an empty match
    // is possible.
    while (unit < static_cast<int32_t>(map.size()) - 1 && map[unit] < from) {
        ++unit;
    }
    if (!m->find(unit, status) || U_FAILURE(status)) {
        return false;
    }
    const int32_t s = m->start(status);
    const int32_t e = m->end(status);
    if (U_FAILURE(status)) {
        return false;
    }
    // In the same map a match over units 1 to 3 gives position 1 and length 2 - 1 = 1. An empty
    // match is answered too, with length 0.
    if (position != nullptr) {
        *position = map[s];
    }
    if (length != nullptr) {
        *length = map[e] - map[s];
    }
    return true;
}

bool CfindRegExp::FindLast(std::string_view text, int limit, int* position, int* length) {
    if (!Compile()) {
        return false;
    }
    std::unique_ptr<icu::RegexMatcher> m = impl_->MatcherOver(text);
    if (m == nullptr) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto& map = impl_->unitToChar;
    bool found = false;
    // Scans forward and lets each later match overwrite the result. Ends never go back, so the
    // first one past limit stops the scan. For "ab" in "ab ab ab" with limit 5 the matches end at
    // 2, 5 and 8, giving position 3 and length 2.
    while (m->find(status) && U_SUCCESS(status)) {
        const int32_t s = m->start(status);
        const int32_t e = m->end(status);
        if (map[e] > limit) {
            break;
        }
        if (e > s) {
            found = true;
            if (position != nullptr) {
                *position = map[s];
            }
            if (length != nullptr) {
                *length = map[e] - map[s];
            }
        }
    }
    return found;
}

int CfindRegExp::Test(std::string_view text) {
    if (!Compile()) {
        return 0;
    }
    impl_->SetText(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(impl_->input, status));
    if (U_FAILURE(status)) {
        return 0;
    }
    const bool found = m->find(status);
    return (found && U_SUCCESS(status)) ? 1 : 0;
}
