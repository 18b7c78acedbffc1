/*
 * Passes automation calls on to the application object, its main frame and its modal watch,
 * holding only a reference to the application and the sed step. The frame is looked up anew at
 * each use, and calls that need it do nothing without one. Around a bus call, Refusal decides
 * whether it may run, Begin makes the modal watch refuse boxes, and End lifts that and keeps the
 * refused text as the last error. The script services get a callback that captures this object, so
 * it has to outlive them.
 */
#include "client/wx/app/quorinAutomationHostWx.h"

#include <wx/app.h>

#include "client/automation/quorinScriptState.h"
#include "client/automation/quorinToolScripts.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/tool/script/wx/toolScriptFileCustomDlg.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinModalWatch.h"
#include "platform/codePage.h"
#include "platform/wx/openMenusWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Any end but OK gives a default-made choice, so what was set in a cancelled dialog does not reach
// the script.
DquorinScriptDialogChoice ScriptFileDialog(CdataAppParam& app, wxWindow* parent, int direction,
                                           bool open, std::string_view path, std::string_view title,
                                           std::string_view filter) {
    CtoolScriptFileCustomDlg dialog(parent, app, direction, open, path, title, filter);
    if (dialog.ShowModal() != wxID_OK) {
        return DquorinScriptDialogChoice();
    }
    return DquorinScriptDialogChoice{dialog.GetChosenPath(), dialog.GetChosenDirection(),
                                     dialog.GetChosenCodePage()};
}

}  // namespace

CquorinAutomationHostWx::CquorinAutomationHostWx(CquorinApp& app)
    : app_(app),
      sedStep_(
          [](std::function<void()> call) {
              // The step's calls wait for the event loop instead of running on the spot; without
              // an application object they are dropped.
              if (wxTheApp != nullptr) {
                  wxTheApp->CallAfter(std::move(call));
              }
          },
          [this](bool running) {
              if (CquorinMainFrame* frame = app_.MainFrame()) {
                  frame->ShowScriptStep(running);
              }
          }) {}

CdataAppParam& CquorinAutomationHostWx::AppParam() {
    return *app_.GetAppParam();
}

CquorinDoc* CquorinAutomationHostWx::GetActiveDocument() {
    return app_.GetActiveDocument();
}

std::vector<CquorinDoc*> CquorinAutomationHostWx::GetOpenDocuments(int direction) {
    return app_.Documents().DocumentsOf(direction);
}

CquorinDoc* CquorinAutomationHostWx::OpenDocumentOfKind(int direction) {
    return app_.OpenDocumentOfKind(direction);
}

// Either limit is enough: with room for more frames but no free run slot for the direction, the
// answer is still true.
bool CquorinAutomationHostWx::IsDocumentLimitReached(int direction) {
    return !app_.CanOpenMoreFrames(direction) || !app_.HasFreeRunSlot(direction);
}

bool CquorinAutomationHostWx::IsEngineUsable(int direction) {
    int acting = 0;
    return app_.Engines().IsUse(direction, acting);
}

void CquorinAutomationHostWx::RestoreMainWindowIfMinimized() {
    CquorinMainFrame* frame = app_.MainFrame();
    // A hidden frame stays as it is, even when iconized.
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
        // Show does nothing for a frame already shown, so Raise is what brings it to the front.
        frame->Raise();
    }
}

void CquorinAutomationHostWx::ShowMainWindowRestored() {
    CquorinMainFrame* frame = app_.MainFrame();
    // Unlike ShowMainWindow, this leaves alone a frame that does not count as visible to the user.
    if (frame == nullptr || !frame->IsVisibleToUser()) {
        return;
    }
    frame->Iconize(false);
    frame->Show();
}

void CquorinAutomationHostWx::SetStatusText(const std::string& text) {
    CquorinMainFrame* frame = app_.MainFrame();
    // wxFrame asserts when text is set without a status bar, hence the second test.
    if (frame != nullptr && frame->GetStatusBar() != nullptr) {
        frame->SetStatusText(plat::WxFromSjis(text), 0);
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
        app,
        [this, &app](int direction, bool open, std::string_view path, std::string_view title,
                     std::string_view filter) {
            // The parent is the frame at the time the dialog opens, not when the services were
            // made.
            return ScriptFileDialog(app, app_.MainFrame(), direction, open, path, title, filter);
        },
        sedStep_);
}

std::optional<DautoError> CquorinAutomationHostWx::Refusal() {
    // Inside a menu's loop a call could close the window the menu belongs
    // to, and the loop would never end; a dialog may stay open for long.
    // Either way the caller learns at once, not at its time-out.
    const bool modal = app_.ModalWatch().IsModalOpen();
    if (!modal && !platwx::IsMenuOpen()) {
        return std::nullopt;
    }
    // With both a dialog and a menu open, the text names the dialog.
    DautoError refused{kAutoErrServerBusy,
                       modal ? "a dialog is open in the program: the call was not run; try again "
                               "once it is closed"
                             : "a menu is open in the program: the call was not run; try again "
                               "once it is closed"};
    QuorinScriptState().lastError = refused.text;
    return refused;
}

void CquorinAutomationHostWx::Begin() {
    // Needs its End: until then the program's own boxes are refused too.
    app_.ModalWatch().RefuseBoxes(true);
}

void CquorinAutomationHostWx::End() {
    app_.ModalWatch().RefuseBoxes(false);
    std::string refused = app_.ModalWatch().TakeRefusedText();
    // With nothing refused, an error the call itself set stays; otherwise the refused text
    // replaces it.
    if (!refused.empty()) {
        QuorinScriptState().lastError = std::move(refused);
    }
}
