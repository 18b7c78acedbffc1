#include "client/wx/app/quorinAutomationHostWx.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "client/automation/quorinScriptState.h"
#include "client/automation/quorinToolScripts.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinModalWatch.h"
#include "platform/codePage.h"

namespace {

wxString FromSjis(std::string_view text) {
    return wxString::FromUTF8(plat::Utf8FromSjis(text));
}

// The script file dialog: the toolkit's file chooser, in the folder of the
// initial path or else the folder remembered for script dialogs of its kind
// ("FileOpenOnScript" or "FileSaveAsOnScript", "Dir"); the chosen file's
// direction and code page are detected, and a file opened for one direction
// that is of the other is confirmed first.
DquorinScriptDialogChoice ScriptFileDialog(CdataAppParam& app, wxWindow* parent, int direction,
                                           bool open, std::string_view path, std::string_view title,
                                           std::string_view) {
    const std::string_view section = open ? "FileOpenOnScript" : "FileSaveAsOnScript";
    std::string remembered;
    app.LoadDialogString(section, "Dir", &remembered, app.GetUserPath());
    const std::string initial(path);
    const size_t slash = initial.rfind('/');
    const std::string folder =
        slash == std::string::npos ? remembered : initial.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? initial : initial.substr(slash + 1);
    wxFileDialog dialog(
        parent, title.empty() ? wxString(wxFileSelectorPromptStr) : FromSjis(title),
        FromSjis(folder), FromSjis(name), wxFileSelectorDefaultWildcardStr,
        open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    DquorinScriptDialogChoice choice;
    for (;;) {
        if (dialog.ShowModal() != wxID_OK) {
            return DquorinScriptDialogChoice();
        }
        size_t lost = 0;
        choice.path = plat::SjisFromUtf8(dialog.GetPath().utf8_string(), &lost);
        if (lost != 0) {
            // A name without a Shift-JIS form would name another file.
            return DquorinScriptDialogChoice();
        }
        choice.direction = direction;
        choice.codePage = 932;
        if (!open) {
            break;
        }
        int detected = direction;
        int contentKind = 0;
        const int kind = app.DetectFileKind(choice.path, detected, contentKind);
        if (CdataAppParam::IsSourceTextKind(kind) != 0) {
            int sourceIsJapanese = 0;
            app.PrepareInputFile(choice.path, kind, choice.codePage, sourceIsJapanese);
        }
        choice.direction = detected;
        if (direction == -1 || detected == -1 || detected == direction ||
            wxMessageBox(wxString::FromUTF8("指定されたファイルは、翻訳種別が合っていませんが、"
                                            "よろしいですか？"),
                         dialog.GetTitle(), wxYES_NO | wxICON_QUESTION, parent) == wxYES) {
            break;
        }
    }
    app.SaveDialogString(section, "Dir", choice.path.substr(0, choice.path.rfind('/') + 1));
    return choice;
}

}  // namespace

CdataAppParam& CquorinAutomationHostWx::AppParam() {
    return *app_.GetAppParam();
}

CquorinDoc* CquorinAutomationHostWx::GetActiveDocument() {
    return app_.GetActiveDocument();
}

CquorinDoc* CquorinAutomationHostWx::OpenDocumentOfKind(int direction) {
    return app_.OpenDocumentOfKind(direction);
}

bool CquorinAutomationHostWx::IsDocumentLimitReached(int direction) {
    return !app_.CanOpenMoreFrames(direction) || !app_.HasFreeRunSlot(direction);
}

bool CquorinAutomationHostWx::IsEngineUsable(int direction) {
    int acting = 0;
    return app_.Engines().IsUse(direction, acting);
}

void CquorinAutomationHostWx::RestoreMainWindowIfMinimized() {
    CquorinMainFrame* frame = app_.MainFrame();
    if (frame != nullptr && frame->IsShown() && frame->IsIconized()) {
        frame->Iconize(false);
    }
}

bool CquorinAutomationHostWx::IsMainWindowVisible() {
    return app_.MainFrame() != nullptr && app_.MainFrame()->IsShown();
}

void CquorinAutomationHostWx::ShowMainWindow(bool show) {
    CquorinMainFrame* frame = app_.MainFrame();
    if (frame == nullptr) {
        return;
    }
    frame->Show(show);
    if (show) {
        frame->Raise();
    }
}

void CquorinAutomationHostWx::ShowMainWindowRestored() {
    CquorinMainFrame* frame = app_.MainFrame();
    if (frame == nullptr || !frame->IsVisibleToUser()) {
        return;
    }
    frame->Iconize(false);
    frame->Show();
}

void CquorinAutomationHostWx::SetStatusText(const std::string& text) {
    CquorinMainFrame* frame = app_.MainFrame();
    if (frame != nullptr && frame->GetStatusBar() != nullptr) {
        frame->SetStatusText(FromSjis(text), 0);
    }
}

void CquorinAutomationHostWx::ResetTrayIcon() {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->AnimateTrayIcon(false);
        frame->ShowTrayIcon(true);
    }
}

bool CquorinAutomationHostWx::IsAutomationStart() {
    return app_.IsAutomationStart();
}

std::unique_ptr<CquorinToolScriptsApi> CquorinAutomationHostWx::MakeScriptServices() {
    CdataAppParam& app = AppParam();
    return std::make_unique<CquorinToolScripts>(
        app, [this, &app](int direction, bool open, std::string_view path, std::string_view title,
                          std::string_view filter) {
            return ScriptFileDialog(app, app_.MainFrame(), direction, open, path, title, filter);
        });
}

std::optional<DautoError> CquorinAutomationHostWx::Refusal() {
    if (!app_.ModalWatch().IsModalOpen()) {
        return std::nullopt;
    }
    DautoError refused{kAutoErrServerBusy,
                       "a dialog is open in the program: the call was not run; try again once "
                       "it is closed"};
    QuorinScriptState().lastError = refused.text;
    return refused;
}

void CquorinAutomationHostWx::Begin() {
    app_.ModalWatch().RefuseBoxes(true);
}

void CquorinAutomationHostWx::End() {
    app_.ModalWatch().RefuseBoxes(false);
    std::string refused = app_.ModalWatch().TakeRefusedText();
    if (!refused.empty()) {
        QuorinScriptState().lastError = std::move(refused);
    }
}
