/*
 * Keeps one list of button ids for each of three toolbars, in which 0 is a separator, and edits
 * the lists by bar id and position. Of turns a bar id into its list, and every read or edit of a
 * single bar goes through it, so an unknown bar reads as empty and refuses edits. Insert and Load
 * share the test in CanInsert, which keeps a button from standing twice on one bar and a box from
 * standing on two. Format and Load are the two halves of the saved form, and Reset and IsDefault
 * both measure against the button table.
 */
#include "client/app/quorinToolbarLayout.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "client/app/quorinToolBarButtons.h"
#include "client/seams/quorinCommandIds.h"

namespace {

// Copies the ids with their separators, so that the result compares directly with an arranged bar.
std::vector<int> DefaultOf(int bar) {
    std::vector<int> ids;
    for (const DquorinToolButton& button : QuorinToolBarButtons(bar)) {
        ids.push_back(button.id);
    }
    return ids;
}

bool IsBox(int id) {
    const DquorinToolButton* button = QuorinToolButtonOf(id);
    return button != nullptr && button->control;
}

// A separator stands between two buttons: one at an end of the bar or
// beside another separator separates nothing and shows as a gap.
void DropStraySeparators(std::vector<int>& buttons) {
    // Works in one pass: a 0 is kept only after a button, which leaves at most one at the end to
    // take off. {0, 5, 0, 0, 7, 0} becomes {5, 0, 7}.
    std::vector<int> kept;
    for (int id : buttons) {
        if (id != 0 || (!kept.empty() && kept.back() != 0)) {
            kept.push_back(id);
        }
    }
    if (!kept.empty() && kept.back() == 0) {
        kept.pop_back();
    }
    buttons = std::move(kept);
}

}  // namespace

std::vector<DquorinToolbarGroup> QuorinToolbarGroups(bool ipxEdition) {
    std::vector<DquorinToolbarGroup> groups = {
        {"標準",
         {kCmdModeEJ, kCmdModeJE, kCmdFileOpen, kCmdEditCut, kCmdEditCopy, kCmdEditPaste, kCmdFind,
          kCmdPrintPreview, kCmdPrint, kCmdHelpContents, kCmdEnvironmentSettings}},
        {"翻訳",
         {kCmdTranslateRun, kCmdTranslateStop, kCmdTranslationSettings, kCmdPhraseSetFirst,
          kCmdPhraseRelease, kCmdEditTermDisplay, kCmdDictRegister, kCmdDictBrowser,
          kCmdStyleCombo}},
        {"翻訳メモリ",
         {kCmdTmKeywordCombo, kCmdTmSearch, kCmdTmSimilarSearch, kCmdTmStop, kCmdAddinNext,
          kCmdAddinPrev, kCmdAddinSend, kCmdAddinReplace, kCmdTmRegisterPair, kCmdTmDeletePair,
          kCmdTmTag, kCmdTmDetag, kCmdTmPreference}},
    };
    // A button may be offered in two groups, as kCmdFind is here and in the first group.
    if (ipxEdition) {
        groups.push_back(
            {"その他",
             {kCmdFind, kCmdTranslateOptionFirst, kCmdTranslateOptionFirst + 1, kCmdTranslateRange,
              kCmdTranslateModeFirst, kCmdTranslateModeFirst + 8, kCmdTranslateModeFirst + 9,
              kCmdTranslateOptionLast, kCmdBatchTranslate, kCmdEditOtherUnderstand,
              kCmdPhraseSetFirst + 1, kCmdDictLookup, kCmdToolAnalyze}});
    } else {
        groups.push_back(
            {"その他",
             {kCmdTranslateOptionFirst, kCmdTranslateOptionFirst + 1, kCmdTranslateModeFirst,
              kCmdTranslateModeFirst + 8, kCmdTranslateModeFirst + 9, kCmdTranslateOptionLast,
              kCmdPhraseSetFirst + 1}});
    }
    DquorinToolbarGroup menus{"メニュー", {}};
    // Gives the ids 38100 to 38110, one for each of the 11 menus.
    for (int i = 0; i < kQuorinMenuButtonCount; ++i) {
        menus.buttons.push_back(kQuorinMenuButtonFirst + i);
    }
    groups.push_back(std::move(menus));
    return groups;
}

// The position of a bar here is also the index of its list in buttons_, so the order and length of
// the two must agree.
const std::array<int, 3> CquorinToolbarLayout::kBars = {
    kQuorinToolBarStandard, kQuorinToolBarTranslate, kQuorinToolBarMemory};

CquorinToolbarLayout::CquorinToolbarLayout() {
    for (size_t i = 0; i < kBars.size(); ++i) {
        buttons_[i] = DefaultOf(kBars[i]);
    }
}

std::vector<int>* CquorinToolbarLayout::Of(int bar) {
    const auto found = std::find(kBars.begin(), kBars.end(), bar);
    return found == kBars.end() ? nullptr : &buttons_[static_cast<size_t>(found - kBars.begin())];
}

// The cast only lets a const object use Of; nothing is written through the pointer. The empty list
// is static because the reference returned has to outlive the call.
const std::vector<int>& CquorinToolbarLayout::Buttons(int bar) const {
    static const std::vector<int> kNone;
    const std::vector<int>* buttons = const_cast<CquorinToolbarLayout*>(this)->Of(bar);
    return buttons != nullptr ? *buttons : kNone;
}

// Separators are written as 0, as in "5,0,7". An empty bar gives an empty text, which Load turns
// back into an empty bar.
std::string CquorinToolbarLayout::Format(int bar) const {
    std::string text;
    for (int id : Buttons(bar)) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

void CquorinToolbarLayout::Load(const std::map<int, std::string>& kept) {
    for (const auto& [bar, text] : kept) {
        // All the bars that have a text are emptied before any is filled. Otherwise a box the user
        // moved to another bar would still be found in its starting place on a bar not yet read,
        // and Insert would refuse it.
        if (std::vector<int>* buttons = Of(bar)) {
            buttons->clear();
        }
    }
    for (const auto& [bar, text] : kept) {
        std::string_view rest = text;
        while (!rest.empty()) {
            // Without a comma the field runs to the end of the text.
            const size_t comma = std::min(rest.find(','), rest.size());
            const std::string_view field = rest.substr(0, comma);
            int id = -1;
            const auto [end, error] =
                std::from_chars(field.data(), field.data() + field.size(), id);
            // The whole field must be a number that fits an int: "12a", an empty field and an
            // overflowing number are passed over, and the reading goes on after the next comma.
            if (error == std::errc() && end == field.data() + field.size()) {
                Insert(bar, Buttons(bar).size(), id);
            }
            // After the last field comma + 1 would lie past the end of the view, hence the limit.
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        if (std::vector<int>* buttons = Of(bar)) {
            // Tidied only once the bar is full: while it is being filled, a separator stands last
            // until the next button arrives.
            DropStraySeparators(*buttons);
        }
    }
}

bool CquorinToolbarLayout::CanInsert(int bar, int id) const {
    const std::vector<int>& buttons = Buttons(bar);
    if (std::find(kBars.begin(), kBars.end(), bar) == kBars.end()) {
        return false;
    }
    // Separators may repeat, so 0 skips the other tests. An ordinary button is looked for on this
    // bar alone and may stand on several bars, while a box is looked for on all of them.
    return id == 0 || (QuorinToolButtonOf(id) != nullptr && !(IsBox(id) && BarOf(id) != 0) &&
                       std::find(buttons.begin(), buttons.end(), id) == buttons.end());
}

bool CquorinToolbarLayout::Insert(int bar, size_t index, int id) {
    if (!CanInsert(bar, id)) {
        return false;
    }
    std::vector<int>* buttons = Of(bar);
    buttons->insert(
        buttons->begin() + static_cast<std::ptrdiff_t>(std::min(index, buttons->size())), id);
    return true;
}

bool CquorinToolbarLayout::Remove(int bar, size_t index) {
    std::vector<int>* buttons = Of(bar);
    if (buttons == nullptr || index >= buttons->size()) {
        return false;
    }
    // The tidying can take a second entry: removing index 0 of {5, 0, 7} leaves {7}. Positions
    // noted before the call may no longer hold.
    buttons->erase(buttons->begin() + static_cast<std::ptrdiff_t>(index));
    DropStraySeparators(*buttons);
    return true;
}

bool CquorinToolbarLayout::Move(int bar, size_t index, int step) {
    std::vector<int>* buttons = Of(bar);
    if (buttons == nullptr || index >= buttons->size() || (step < 0 && index == 0) ||
        (step > 0 && index + 1 >= buttons->size())) {
        return false;
    }
    std::swap((*buttons)[index], (*buttons)[step < 0 ? index - 1 : index + 1]);
    return true;
}

void CquorinToolbarLayout::Reset(int bar) {
    std::vector<int>* buttons = Of(bar);
    if (buttons == nullptr) {
        return;
    }
    // Emptied first, so that BarOf below can find a box only on another bar or where this loop has
    // just put it.
    buttons->clear();
    for (int id : DefaultOf(bar)) {
        if (const int other = BarOf(id); IsBox(id) && other != 0) {
            std::vector<int>* holder = Of(other);
            // The search can't fail, since BarOf has just found the box on that bar.
            holder->erase(std::find(holder->begin(), holder->end(), id));
        }
        buttons->push_back(id);
    }
}

bool CquorinToolbarLayout::IsDefault(int bar) const {
    return Buttons(bar) == DefaultOf(bar);
}

// Searches in the order of kBars, so for an ordinary button on several bars the first of them is
// returned.
int CquorinToolbarLayout::BarOf(int id) const {
    for (size_t i = 0; i < kBars.size(); ++i) {
        if (std::find(buttons_[i].begin(), buttons_[i].end(), id) != buttons_[i].end()) {
            return kBars[i];
        }
    }
    return 0;
}
