#include "client/wx/view/quorinDocPage.h"

#include <wx/sizer.h>

#include <chrono>

#include "client/app/quorinMenuBar.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/modules/opt/wx/optWindowsKey.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinFrameKeys.h"
#include "client/view/quorinViewEnvApi.h"
#include "client/wx/print/quorinDocPrinting.h"
#include "client/wx/view/quorinViewWnd.h"
#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/focusInFrameWx.h"

CquorinDocPage::CquorinDocPage(wxWindow* parent, int direction, CquorinViewEnvApi* env,
                               CquorinViewDocApi* document, CquorinFrameAppApi* app,
                               CquorinEngineLinkApi* engines)
    : wxPanel(parent, wxID_ANY),
      direction_(direction),
      frame_(std::make_unique<CquorinChildFrame>(direction, this, app, engines)),
      clearTimer_(this),
      iconTimer_(this) {
    view_ = new CquorinViewWnd(this, direction == 1 ? kViewDirectionJE : kViewDirectionEJ, env,
                               document);
    DprintDocumentLink link;
    link.view = &view_->Core();
    link.app = env != nullptr ? env->GetAppParam() : nullptr;
    link.messages = env != nullptr ? env->GetMsgApi() : nullptr;
    link.direction = direction;
    printing_ = std::make_unique<CquorinDocPrinting>(this, std::move(link));
    view_->SetOperationHandler([this](int command) {
        switch (command) {
            case kCmdPrint:
            case kCmdPrintDirect:
                printing_->Print(command == kCmdPrint);
                return true;
            case kCmdPrintPreview:
                printing_->Preview();
                return true;
            default:
                return false;
        }
    });
    progress_ = new wxPanel(this, wxID_ANY);
    gauge_ = new wxGauge(progress_, wxID_ANY, 100, wxDefaultPosition, wxSize(160, -1));
    text_ = new wxStaticText(progress_, wxID_ANY, wxString());
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    line->Add(gauge_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    progress_->SetSizer(line);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(view_, 1, wxEXPAND);
    column->Add(progress_, 0, wxEXPAND);
    SetSizer(column);
    progress_->Hide();
    Bind(wxEVT_TIMER, &CquorinDocPage::OnTimer, this);
    Bind(wxEVT_CHAR_HOOK, &CquorinDocPage::OnCharHook, this);
}

CquorinDocPage::~CquorinDocPage() {
    clearTimer_.Stop();
    iconTimer_.Stop();
    frame_->OnDestroy();
}

int CquorinDocPage::CreateView(const char* systemFolder, const char* workFolder) {
    if (view_->CreatePanes(frame_.get(), systemFolder, workFolder) != 0) {
        return -1;
    }
    frame_->SetView(&view_->Core());
    return 0;
}

unsigned CquorinDocPage::TickCount() {
    return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void CquorinDocPage::StartIconTimer(int milliseconds) {
    iconTimer_.Start(milliseconds);
}

void CquorinDocPage::StopIconTimer() {
    iconTimer_.Stop();
}

void CquorinDocPage::SetTabIcon(bool running) {
    if (tabIcon_) {
        tabIcon_(running);
    }
}

void CquorinDocPage::ResetPaneForIdle() {
    CquorinEdit* pane = view_->Core().GetActivePane();
    if (pane != nullptr) {
        pane->ResetImeSide();
        pane->OnKeyCommand(nkey::kHome, false, false);
    }
    platwx::FocusInFrame(*view_);
}

void CquorinDocPage::ShowProgressLine(bool show) {
    progress_->Show(show);
    Layout();
}

bool CquorinDocPage::IsProgressLineShown() const {
    return progress_->IsShown();
}

void CquorinDocPage::SetProgressLine(const std::string& text, int percent) {
    text_->SetLabel(wxString::FromUTF8(plat::Utf8FromSjis(text)));
    if (percent >= 0) {
        gauge_->SetValue(percent);
    }
    progress_->Layout();
}

void CquorinDocPage::ClearProgressLater(int milliseconds) {
    clearTimer_.StartOnce(milliseconds > 0 ? milliseconds : 1);
}

void CquorinDocPage::OnTimer(wxTimerEvent& event) {
    if (&event.GetTimer() == &iconTimer_) {
        frame_->OnIconTimer();
    } else {
        text_->SetLabel(wxString());
        gauge_->SetValue(0);
    }
}

void CquorinDocPage::OnCharHook(wxKeyEvent& event) {
    int flags = 0;
    int key = 0;
    const int command = WindowsKeyOf(event, &flags, &key)
                            ? TranslateFrameKey(QuorinOptionServices(), direction_, flags, key)
                            : 0;
    if (command == 0) {
        event.Skip();
        return;
    }
    // A command this version lacks answers its key as its menu item does:
    // the main window says that it is not available.
    if (IsQuorinCommandUnavailable(command)) {
        wxCommandEvent run(wxEVT_MENU, platwx::WxIdFromCommand(command));
        run.SetEventObject(this);
        wxGetTopLevelParent(this)->ProcessWindowEvent(run);
        return;
    }
    // The shortcut of a disabled command does nothing, as its menu item.
    wxUpdateUIEvent state(command);
    state.SetEventObject(this);
    if (ProcessWindowEvent(state) && state.GetSetEnabled() && !state.GetEnabled()) {
        return;
    }
    // A key whose command nobody takes goes on to the focused control; a
    // taken one is used up here. Let on by mistake, the toolkit offers the
    // same press to the windows above, and a command that closed the window
    // or showed a dialog had the press come back and run it again.
    wxCommandEvent run(wxEVT_MENU, command);
    run.SetEventObject(this);
    if (!ProcessWindowEvent(run)) {
        event.Skip();
    }
}

bool CquorinDocPage::TryBefore(wxEvent& event) {
    // The view decides document commands and their states before the page
    // and its parents; it passes on what is not its own.
    // An event that came up from the view's own windows was offered to it
    // already; only one that starts here (from the main frame) goes down.
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MENU && type != wxEVT_UPDATE_UI) {
        return wxPanel::TryBefore(event);
    }
    const int level = event.StopPropagation();
    event.ResumePropagation(level);
    if (level == wxEVENT_PROPAGATE_MAX && view_->ProcessWindowEventLocally(event)) {
        return true;
    }
    return wxPanel::TryBefore(event);
}
