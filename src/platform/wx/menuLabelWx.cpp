/*
 * Converts menu texts between Shift-JIS and wxString, swapping the key name after the tab on the
 * way. The swap runs on the Shift-JIS side in both directions: before the conversion going in,
 * after it coming out.
 */
#include "platform/wx/menuLabelWx.h"

#include <array>
#include <utility>

#include "platform/codePage.h"

namespace plat {

namespace {

// Our key names that the toolkit spells otherwise.
constexpr std::array<std::pair<const char*, const char*>, 18> kToolkitKeyNames = {{
    {"Back Space", "Back"},
    {"Page Up", "PgUp"},
    {"Page Down", "PgDn"},
    {"Num *", "KP_Multiply"},
    {"Num +", "KP_Add"},
    {"Num -", "KP_Subtract"},
    {"Num .", "KP_Decimal"},
    {"Num /", "KP_Divide"},
    {"Num 0", "KP_0"},
    {"Num 1", "KP_1"},
    {"Num 2", "KP_2"},
    {"Num 3", "KP_3"},
    {"Num 4", "KP_4"},
    {"Num 5", "KP_5"},
    {"Num 6", "KP_6"},
    {"Num 7", "KP_7"},
    {"Num 8", "KP_8"},
    {"Num 9", "KP_9"},
}};

// Replaces the key name at the end of the text after the tab.
std::string SwapKeyName(std::string text, bool toToolkit) {
    const size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        return text;
    }
    for (const auto& [ours, toolkit] : kToolkitKeyNames) {
        const std::string from = toToolkit ? ours : toolkit;
        const std::string to = toToolkit ? toolkit : ours;
        // The length check keeps the match wholly behind the tab, so an item's own title is never
        // renamed.
        if (text.size() >= tab + 1 + from.size() && text.ends_with(from)) {
            const size_t at = text.size() - from.size();
            // The name must follow the tab or a '+', which rejects the tail of a longer name.
            // "Ctrl+Page Up" becomes "Ctrl+PgUp", with the modifiers kept.
            if (at == tab + 1 || text[at - 1] == '+') {
                return text.substr(0, at) + to;
            }
        }
    }
    return text;
}

}  // namespace

wxString MenuLabelFromSjis(std::string_view sjis) {
    return wxString::FromUTF8(Utf8FromSjis(SwapKeyName(std::string(sjis), true)));
}

std::string SjisFromMenuLabel(const wxString& label) {
    return SwapKeyName(SjisFromUtf8(label.utf8_string()), false);
}

}  // namespace plat
