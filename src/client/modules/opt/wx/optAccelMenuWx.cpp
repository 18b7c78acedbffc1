#include "client/modules/opt/wx/optAccelMenuWx.h"

#include <wx/menu.h>

#include <array>
#include <string>
#include <utility>

#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"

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
        if (text.size() >= tab + 1 + from.size() && text.ends_with(from)) {
            const size_t at = text.size() - from.size();
            if (at == tab + 1 || text[at - 1] == '+') {
                return text.substr(0, at) + to;
            }
        }
    }
    return text;
}

std::string SjisOf(const wxString& label) {
    return SwapKeyName(plat::SjisFromUtf8(label.utf8_string()), false);
}

wxString LabelOf(std::string_view sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(SwapKeyName(std::string(sjis), true)));
}

}  // namespace

int CoptAccelMenuWx::GetItemCount() const {
    return static_cast<int>(menu_->GetMenuItemCount());
}

int CoptAccelMenuWx::GetItemId(int position) const {
    const wxMenuItem* item = menu_->FindItemByPosition(position);
    if (item->IsSeparator() || item->IsSubMenu()) {
        return 0;
    }
    return platwx::CommandFromWxId(item->GetId());
}

std::string CoptAccelMenuWx::GetItemText(int position) const {
    return SjisOf(menu_->FindItemByPosition(position)->GetItemLabel());
}

std::unique_ptr<CoptAccelMenuApi> CoptAccelMenuWx::GetSubMenu(int position) {
    wxMenu* sub = menu_->FindItemByPosition(position)->GetSubMenu();
    return sub != nullptr ? std::make_unique<CoptAccelMenuWx>(sub) : nullptr;
}

void CoptAccelMenuWx::SetItemText(int position, std::string_view text) {
    menu_->FindItemByPosition(position)->SetItemLabel(LabelOf(text));
}

CoptAccelMenuBarWx::CoptAccelMenuBarWx(wxMenuBar* bar, bool owned) : bar_(bar), owned_(owned) {}

CoptAccelMenuBarWx::~CoptAccelMenuBarWx() {
    if (owned_) {
        delete bar_;
    }
}

int CoptAccelMenuBarWx::GetItemCount() const {
    return static_cast<int>(bar_->GetMenuCount());
}

int CoptAccelMenuBarWx::GetItemId(int) const {
    return 0;
}

std::string CoptAccelMenuBarWx::GetItemText(int position) const {
    return SjisOf(bar_->GetMenuLabel(position));
}

std::unique_ptr<CoptAccelMenuApi> CoptAccelMenuBarWx::GetSubMenu(int position) {
    return std::make_unique<CoptAccelMenuWx>(bar_->GetMenu(position));
}

void CoptAccelMenuBarWx::SetItemText(int position, std::string_view text) {
    bar_->SetMenuLabel(position, LabelOf(text));
}
