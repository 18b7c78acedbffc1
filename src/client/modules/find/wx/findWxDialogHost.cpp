/*
 * Opens the find dialogs and keeps at most one live window of a kind for each view or pane. A
 * request first looks for an open window through Raised and creates one when there is none. The
 * maps hold weak references, because the dialogs delete themselves; they don't own the windows.
 * Focus and the web keyword are passed on to functions supplied from outside.
 */
#include "client/modules/find/wx/findWxDialogHost.h"

#include "client/modules/find/wx/findJumpSentenceDlg.h"
#include "client/modules/find/wx/findReplaceDlg.h"
#include "client/modules/find/wx/findTextDlg.h"
#include "client/modules/find/wx/findUnknownWordDlg.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinMainFrameServices.h"

namespace {

// The open window of a key, raised; null when it has none.
template <class Key>
wxDialog* Raised(std::map<Key*, wxWeakRef<wxDialog>>& open, Key* key) {
    // find is used rather than operator[], so asking adds no entry. A wxWeakRef turns null when
    // its window is destroyed, so an entry left by a closed dialog counts as none and is
    // overwritten at the next opening.
    auto found = open.find(key);
    wxDialog* dialog = found != open.end() ? found->second.get() : nullptr;
    if (dialog != nullptr) {
        dialog->Show();
        dialog->Raise();
    }
    return dialog;
}

}  // namespace

// The parent, poster and commands are kept as plain pointers and used when a dialog is opened, so
// they must outlive those calls.
CfindWxDialogHost::CfindWxDialogHost(wxWindow* parent, plat::CommandPoster* poster,
                                     std::function<void(CquorinViewApi*)> focusView,
                                     const DcmdServices* commands)
    : parent_(parent), poster_(poster), focusView_(std::move(focusView)), commands_(commands) {}

void CfindWxDialogHost::ShowFindDialog(CquorinViewApi* view, CeditNEditBase* pane, int direction,
                                       const std::string& searchText, int flags, int caretSide) {
    // When a window is already open, the new text, flags and direction are ignored and it keeps
    // what the user has entered.
    if (Raised(find_, view) == nullptr) {
        auto* dialog = new CfindTextDlg(parent_, DcmdContext{commands_}, pane, direction,
                                        searchText, flags, caretSide);
        find_[view] = dialog;
        dialog->Show();
    }
}

void CfindWxDialogHost::ShowJumpDialog(CquorinViewApi* view, CeditNEditBase* pane, int sentence) {
    if (Raised(jump_, view) == nullptr) {
        auto* dialog = new CfindJumpSentenceDlg(parent_, pane, poster_, sentence);
        jump_[view] = dialog;
        dialog->Show();
    }
}

void CfindWxDialogHost::ShowReplaceDialog(CeditNEditBase* pane, int direction,
                                          const std::string& searchText, int flags, int caretSide) {
    if (Raised(replace_, pane) != nullptr) {
        return;
    }
    // Either service may be absent, and so may commands_ itself; the dialog then receives null for
    // the application data or the message interface.
    CquorinAppServices* app = commands_ != nullptr ? commands_->app : nullptr;
    CquorinMainFrameServices* mainFrame = commands_ != nullptr ? commands_->mainFrame : nullptr;
    auto* dialog = new CfindReplaceDlg(parent_, pane, app != nullptr ? app->GetAppParam() : nullptr,
                                       mainFrame != nullptr ? mainFrame->GetMsgApi() : nullptr,
                                       direction, searchText, flags, caretSide);
    replace_[pane] = dialog;
    dialog->Show();
}

void CfindWxDialogHost::ShowUnknownWordDialog(CeditNEditBase* pane, CmtBridgeBase* engine,
                                              const std::string& word, int sentence, int position) {
    // The key is the pane alone, so asking with another word, sentence or engine raises the
    // existing dialog at its current place.
    if (Raised(unknown_, pane) != nullptr) {
        return;
    }
    auto* dialog = new CfindUnknownWordDlg(parent_, DcmdContext{commands_}, pane, engine, word,
                                           sentence, position);
    unknown_[pane] = dialog;
    dialog->Show();
}

void CfindWxDialogHost::FocusView(CquorinViewApi* view) {
    // Calling an empty std::function throws, so a host made without focusView ignores the request.
    if (focusView_) {
        focusView_(view);
    }
}

std::string CfindWxDialogHost::GetWebSearchKeyword() {
    // Without a reader the keyword is an empty string, the same answer an empty box would give.
    return readKeyword_ ? readKeyword_() : std::string();
}

void CfindWxDialogHost::SetWebSearchKeyword(const std::string& keyword) {
    if (writeKeyword_) {
        writeKeyword_(keyword);
    }
}

void CfindWxDialogHost::SetWebKeywordBox(std::function<std::string()> read,
                                         std::function<void(const std::string&)> write) {
    // Both functions are replaced together; passing empty ones disconnects the box again.
    readKeyword_ = std::move(read);
    writeKeyword_ = std::move(write);
}
