/*
 * Translates between language codes and ids in both directions. The region is lost on the way:
 * "en-GB" is read as English and written back as "en-US".
 */
#include "components/memcore/tmLanguage.h"

#include "components/memcore/tmApi.h"

namespace memcore {

namespace {

bool EqualsAscii(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int LanguageFromCode(std::string_view code) {
    // Without a separator the search yields npos and substr keeps the whole code; "EN_gb" is cut
    // to "EN", which the comparison then matches whatever its case.
    std::string_view primary = code.substr(0, code.find_first_of("-_"));
    if (EqualsAscii(primary, "en")) {
        return vntm::kLangEnglish;
    }
    if (EqualsAscii(primary, "ja")) {
        return vntm::kLangJapanese;
    }
    return 0;
}

std::string CodeFromLanguage(int language) {
    switch (language) {
        case vntm::kLangEnglish:
            return "en-US";
        case vntm::kLangJapanese:
            return "ja-JP";
        default:
            return std::string();
    }
}

}  // namespace memcore
