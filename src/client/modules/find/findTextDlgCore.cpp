/*
 * Stores a search in the state of its target and tells the caller which command performs it. A
 * null pane selects the web view's strings and flags; otherwise the direction's shared state and
 * the pane's own state both receive the search.
 */
#include "client/modules/find/findTextDlgCore.h"

#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/find/findLines.h"
#include "client/modules/find/findSearchState.h"
#include "client/seams/quorinCommandIds.h"

void CfindTextDlgCore::Setup(const std::string& searchText, int flags, int caretSide) {
    searchText_ = searchText;
    flags_ = flags;
    caretSide_ = caretSide;
}

int CfindTextDlgCore::FlagsOf(bool matchCase, bool regExp, bool down, bool wholeWord) {
    // A regular expression sets kForward even with down off, so FindNext given these flags answers
    // kCmdFindNext.
    return nfind::kWrap | (matchCase ? nfind::kMatchCase : 0) | (regExp ? nfind::kRegExp : 0) |
           (down || regExp ? nfind::kForward : 0) | (wholeWord ? nfind::kWholeWord : 0);
}

std::string CfindTextDlgCore::PreviousStrings() const {
    std::string text;
    JoinLines(IsWebView() ? WebFindHistory() : CfindSearchState::Strings(direction_), &text);
    return text;
}

int CfindTextDlgCore::FindNext(const std::string& searchText, int flags) {
    std::vector<std::string> strings;
    SplitLines(searchText, &strings);
    searchText_ = searchText;
    flags_ = flags;
    // The web branch has to return before pane_ is used below, because it is null here.
    if (IsWebView()) {
        WebFindHistory() = strings;
        WebFlags() = static_cast<uint16_t>(flags);
        return 0;
    }
    CfindSearchState::SetFindHistory(direction_, pane_, strings);
    CfindSearchState::Flags(direction_) = static_cast<uint16_t>(flags);
    pane_->GetFindState().flags = static_cast<uint16_t>(flags);
    return (flags & nfind::kForward) ? kCmdFindNext : kCmdFindPrev;
}

uint16_t& CfindTextDlgCore::WebFlags() {
    static uint16_t flags = CfindSearchState::kDefaultFlags;
    return flags;
}
