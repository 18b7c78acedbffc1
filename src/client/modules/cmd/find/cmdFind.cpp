/*
 * Carries out the find commands by passing each from Execute to the active pane, to the dialog
 * host, or to both. The translation direction of the active document picks which search strings
 * and flags of CfindSearchState apply, so the dialogs and find next work from the same settings. A
 * command that lacks the pane or host it needs returns kCmdFailed without a message. Web search
 * takes its keyword from the selection or the host and ends by running a file command that opens a
 * web window.
 */
#include "client/modules/cmd/find/cmdFind.h"

#include <optional>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/find/findDialogHost.h"
#include "client/modules/find/findSearchState.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

int CcmdFind::Execute(int commandId) {
    switch (commandId) {
        case kCmdFind:
        case kCmdReplace:
            return execSearchDialog(commandId);
        case kCmdFindNext:
            return execFindNext(true);
        case kCmdFindPrev:
            return execFindNext(false);
        case kCmdUnknownWord:
            return execUnknownWord();
        case kCmdJumpSentence:
            return execJumpSentence();
        case kCmdGotoMarkedSentence:
            return execGotoMarkedSentence();
        case kCmdWebSearch:
            return execWebSearch();
        default:
            return NotHandled(EcmdFamily::kFind, commandId);
    }
}

namespace {

// The text a dialog starts with (the selection inside one sentence) and the
// caret's side, by which the dialog places itself.
int ReadSearchStart(CeditNEditBase* pane, std::string* text) {
    pane->GetFindText(text);
    return nstore::SideIndex(pane->Caret().side);
}

// Used both to size the buffer and as the limit given to GetSelectedText, so the two cannot drift
// apart.
constexpr int kKeywordCapacity = 2049;

}  // namespace

CeditNEditBase* CcmdFind::GetPane() const {
    CquorinEditApi* edit = GetEdit();
    return edit != nullptr ? edit->GetEditCore() : nullptr;
}

// The direction is read once and selects the flags, while the caret's side is passed separately
// because it only affects where the dialog appears.
int CcmdFind::execSearchDialog(int commandId) {
    CeditNEditBase* pane = GetPane();
    CfindDialogHost* host = Services().findDialogs;
    if (pane == nullptr || host == nullptr) {
        return kCmdFailed;
    }
    std::string text;
    const int side = ReadSearchStart(pane, &text);
    const int direction = GetTranKind();
    const int flags = CfindSearchState::Flags(direction);
    if (commandId == kCmdReplace) {
        // The replace dialog belongs to the pane and leaves the keyboard
        // with the document.
        host->ShowReplaceDialog(pane, direction, text, flags, side);
        host->FocusView(GetView());
    } else {
        host->ShowFindDialog(GetView(), pane, direction, text, flags, side);
    }
    return kCmdDone;
}

int CcmdFind::execFindNext(bool forward) {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    const int direction = GetTranKind();
    // The pane searches with its own find state, so the strings for the current direction are put
    // there before FindNext runs.
    pane->GetFindState().strings = CfindSearchState::Strings(direction);
    // The stored flags may come from a replace, so that bit is cleared to make this a plain
    // search. The forward bit is then set or cleared outright, which lets the command decide the
    // direction whatever was stored. Only the local copy changes.
    int flags = CfindSearchState::Flags(direction) & ~nfind::kReplace;
    flags = forward ? (flags | nfind::kForward) : (flags & ~nfind::kForward);
    // Zero, nothing found, is reported as kCmdFailed just like a negative result.
    return pane->FindNext(flags, nullptr, nullptr, 1) > 0 ? kCmdDone : kCmdFailed;
}

int CcmdFind::execUnknownWord() {
    CeditNEditBase* pane = GetPane();
    CfindDialogHost* host = Services().findDialogs;
    if (pane == nullptr || host == nullptr) {
        return kCmdFailed;
    }
    pane->ClearHighlightSent(1);
    std::optional<nstore::Position> at = pane->GetUnknownWordStart();
    // Having no position to start from is not an error: the command ends as done, with no dialog
    // opened.
    if (!at.has_value()) {
        return kCmdDone;
    }
    std::string word;
    CmtBridgeBase* engine = GetEngine();
    // The position is passed by pointer and read again for the dialog below. 0 ends the search, 1
    // with a word opens the dialog, and a negative result makes the command fail, though the focus
    // still returns to the view first.
    const int found = pane->FindUnknownWord(engine, &*at, &word, 1);
    if (found == 0) {
        pane->EndUnknownWordSearch();
    } else if (found == 1 && !word.empty()) {
        host->ShowUnknownWordDialog(pane, engine, word, at->sentence, at->offset);
    }
    host->FocusView(GetView());
    return found >= 0 ? kCmdDone : kCmdFailed;
}

int CcmdFind::execJumpSentence() {
    CeditNEditBase* pane = GetPane();
    CfindDialogHost* host = Services().findDialogs;
    if (pane == nullptr || host == nullptr) {
        return kCmdFailed;
    }
    host->ShowJumpDialog(GetView(), pane, pane->GetCaretSentence());
    return kCmdDone;
}

int CcmdFind::execGotoMarkedSentence() {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    pane->GotoMarkedSentence();
    return kCmdDone;
}

int CcmdFind::execWebSearch() {
    CfindDialogHost* host = Services().findDialogs;
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = services != nullptr ? services->GetAppParam() : nullptr;
    if (host == nullptr || app == nullptr) {
        return kCmdFailed;
    }
    std::string keyword;
    const int direction = GetTranKind();
    CeditNEditBase* pane = GetPane();
    // The selection is used only for directions 0 and 1, and only its source side is read. If that
    // gives no text, the keyword stays empty and the host is asked for one below.
    if ((direction == 0 || direction == 1) && pane != nullptr && pane->GetSelectionKind() != 0) {
        std::vector<char> buffer(kKeywordCapacity, '\0');
        if (pane->GetSelectedText(buffer.data(), kKeywordCapacity, nstore::Side::kSource) > 0) {
            keyword = buffer.data();
        }
    }
    if (keyword.empty()) {
        keyword = host->GetWebSearchKeyword();
    }
    // Still no keyword means there is nothing to search for, which counts as done and leaves the
    // stored keywords alone.
    if (keyword.empty()) {
        return kCmdDone;
    }
    // The keyword is stored before the engine is checked, so it is kept even when the command then
    // fails for want of a search engine.
    app->AddWebKeyword(keyword);
    host->SetWebSearchKeyword(keyword);
    std::string searchUrl;
    if (app->GetWebSearchString(&searchUrl, 2, app->WebSearch().engineIndex) == 0 ||
        searchUrl.empty()) {
        Msg().Display(kMsgStyleCaution, plat::Sjis("検索エンジンが設定されていません。"));
        return kCmdFailed;
    }
    // The search opens in a web window of the program.
    DfileCommandArgs args;
    // args holds only a pointer into keyword, so keyword must stay alive and unchanged until
    // Execute returns.
    args.address = keyword.c_str();
    CcmdFileFactory(ActiveFrameContext()).Execute(kCmdNewWebWindow, &args);
    return kCmdDone;
}
