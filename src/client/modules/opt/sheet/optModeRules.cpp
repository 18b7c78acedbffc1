/*
 * Works out choices for the mode pages from plain values, without touching a control. The item
 * lists are local statics built on first use and handed out by reference, so their order fixes the
 * indexes the lookups return. The two lookups differ: fixed items match in either ASCII case and
 * count from 1, number keywords match exactly and count from 0.
 */
#include "client/modules/opt/sheet/optModeRules.h"

#include <algorithm>

#include "platform/codePage.h"

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Only ASCII letters fold: a lead byte is never a letter, so a
    // double-byte character cannot match an item.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool OptMachineTranslationShown(std::int32_t exact, std::int32_t pattern, std::int32_t near,
                                std::int32_t machine) {
    return machine != 0 || (exact == 0 && pattern == 0 && near == 0);
}

const std::vector<std::string>& OptFixedSubjects() {
    static const std::vector<std::string> items{"I", "you", "it", "he", "she", "we", "they"};
    return items;
}

const std::vector<std::string>& OptFixedObjects() {
    static const std::vector<std::string> items{"it", "you", "them", "us",
                                                "me", "him", "her",  "that"};
    return items;
}

int OptMatchFixedItem(std::string_view text, const std::vector<std::string>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (EqualNoCase(text, items[i])) {
            // Position 0 is left for an own text: "IT" gives 3 among the subjects and 1 among the
            // objects.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

const std::vector<std::string>& OptNumberKeywords() {
    static const std::vector<std::string> keywords{"auto", "legal", "digit", "spellout"};
    return keywords;
}

int OptNumberKeywordIndex(std::string_view keyword) {
    const auto& keywords = OptNumberKeywords();
    auto found = std::find(keywords.begin(), keywords.end(), keyword);
    // "digit" gives 2, while "Digit" falls back to 0.
    return found != keywords.end() ? static_cast<int>(found - keywords.begin()) : 0;
}

std::string OptOwnTextTooLongText() {
    std::string text =
        plat::Sjis("入力された文字数が制限値を超えました。%d 文字以内で入力してください。");
    // "%" is never the second byte of a Shift-JIS character, so the search cannot stop inside one.
    text.replace(text.find("%d"), 2, std::to_string(kOptOwnTextMaxBytes));
    return text;
}
