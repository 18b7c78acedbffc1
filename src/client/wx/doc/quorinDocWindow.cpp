#include "client/wx/doc/quorinDocWindow.h"

#include <wx/sizer.h>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocHostApi.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/wx/print/quorinDocPrinting.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/focusInFrameWx.h"

CquorinDocWindow::CquorinDocWindow(wxWindow* parent, int direction,
                                   const DquorinDocWindowServices& services)
    : wxPanel(parent, wxID_ANY), direction_(direction), services_(services) {
    page_ = new CquorinDocPage(this, direction, services_.env, this, services_.frameApp,
                               services_.engines);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page_, 1, wxEXPAND);
    SetSizer(sizer);
}

CquorinDocWindow::~CquorinDocWindow() {
    // The page's panes report to the document while they go: the page goes
    // first, then the document, then the frame's parameters.
    CquorinChildFrameApi* frame = ChildFrame();
    delete page_;
    page_ = nullptr;
    document_.reset();
    if (paramsRegistered_ && services_.app != nullptr) {
        services_.app->RemoveDocParam(frame);
    }
}

bool CquorinDocWindow::Create() {
    CdataAppParam& app = *services_.app;
    // The panes read the frame's parameters while they are made.
    page_->Frame().CreateDocParams(app, *services_.docLink);
    paramsRegistered_ = true;
    if (page_->CreateView(app.GetSystemPath().c_str(), app.GetWorkPath().c_str()) != 0) {
        return false;
    }
    for (CeditNEditWnd* pane : {page_->View()->UpperWindow(), page_->View()->LowerWindow()}) {
        app.ApplyFontSettings(&pane->Pane());
        app.ApplyEditorSettings(&pane->Pane());
        // The store's cut, copy and paste go through the desktop's clipboard.
        if (CdataNBase* store = pane->Pane().GetStore();
            store != nullptr && services_.docHost != nullptr) {
            store->SetClipboard(services_.docHost->GetClipboard());
        }
    }
    document_ = std::make_unique<CquorinDoc>(app, direction_);
    document_->SetView(this);
    document_->SetHost(services_.docHost);
    page_->Frame().SetDocument(document_.get());
    page_->Printing().SetNames([this](std::string* title, std::string* path) {
        *title = document_->GetTitle();
        *path = document_->GetPathName();
    });
    return true;
}

void CquorinDocWindow::ShowFromStart() {
    for (CeditNEditWnd* window : {page_->View()->UpperWindow(), page_->View()->LowerWindow()}) {
        CeditNEditBase& pane = window->Pane();
        pane.ResetCaretAndSelection();
        if (pane.GetDisplay() != nullptr) {
            pane.GetDisplay()->ResetDigits();
        }
        pane.ScrollToSentence(1);
        pane.RedrawRows(0, 1, -1, nreason::kMarks);
    }
}

CquorinChildFrameApi* CquorinDocWindow::ChildFrame() const {
    return page_ != nullptr ? &page_->Frame() : nullptr;
}

CeditNEditBase* CquorinDocWindow::GetEditPane() {
    return page_ != nullptr ? page_->View()->Core().GetUpper() : nullptr;
}

void CquorinDocWindow::ClearDocument() {
    page_->View()->Core().ClearDocument();
}

bool CquorinDocWindow::IsTranslating() const {
    return page_ != nullptr && page_->Frame().IsTranslating();
}

void CquorinDocWindow::ExecutePaneCommand(int commandId, const DcmdArgs& args) {
    CquorinEdit* pane = page_->View()->Core().GetActivePane();
    if (pane == nullptr) {
        return;
    }
    if (CcmdFactory* factory = pane->Factory(CmdFamilyOf(commandId))) {
        factory->Execute(commandId, args);
    }
}

void CquorinDocWindow::SetFocus() {
    platwx::FocusInFrame(*page_->View());
}

void CquorinDocWindow::StartBackupTimer(int milliseconds) {
    page_->View()->SetBackupInterval(milliseconds);
}

void CquorinDocWindow::StopBackupTimer() {
    if (page_ != nullptr) {
        page_->View()->SetBackupInterval(0);
    }
}

void CquorinDocWindow::SetFindHistory(const std::vector<std::string>& keywords, uint16_t mode) {
    // Both panes search with the same history.
    for (CquorinEdit* pane : {page_->View()->Core().GetUpper(), page_->View()->Core().GetLower()}) {
        if (pane != nullptr) {
            pane->GetFindState().strings = keywords;
            pane->GetFindState().flags = mode;
        }
    }
}

void CquorinDocWindow::SetModifiedFlag(bool modified) {
    if (document_ != nullptr && document_->IsModified() != modified) {
        document_->SetModifiedFlag(modified);
    }
}

void CquorinDocWindow::DoBackup() {
    if (document_ != nullptr) {
        document_->BackUpInBackground();
    }
}

void CquorinDocWindow::BackupChanges() {
    if (document_ != nullptr) {
        document_->BackupChanges();
    }
}

bool CquorinDocWindow::OnDocumentCommand(int commandId) {
    switch (commandId) {
        case kCmdFileSave:
            document_->Save();
            return true;
        case kCmdFileSaveAs:
            document_->SaveAs();
            return true;
        case kCmdFileInsert:
            document_->InsertFile();
            return true;
        case kCmdFileProperty:
            document_->ShowProperties();
            return true;
        case kCmdFileClose:
            if (closeHandler_) {
                closeHandler_(*this);
            }
            return true;
        default:
            return false;
    }
}

bool CquorinDocWindow::IsFromInside(const wxEvent& event) const {
    // One given to this window itself (a pane's menu, the equivalents pane)
    // has still to go down.
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source == this) {
        return false;
    }
    for (auto* window = source; window != nullptr; window = window->GetParent()) {
        if (window == this) {
            return true;
        }
    }
    return false;
}

bool CquorinDocWindow::TryBefore(wxEvent& event) {
    // A command or state request from the main frame's menus and toolbars (or
    // posted to the frame) goes down to the page, as a fresh event with the
    // program's id; one that rose from the page was offered to it already.
    const wxEventType type = event.GetEventType();
    if ((type != wxEVT_MENU && type != wxEVT_UPDATE_UI) || page_ == nullptr ||
        document_ == nullptr) {
        return wxPanel::TryBefore(event);
    }
    const int id = platwx::CommandOfEventId(event.GetId());
    if (id == 0) {
        return wxPanel::TryBefore(event);
    }
    if (IsFromInside(event)) {
        // The page left it (a key of the page): the document's own commands
        // are this window's. A handler below that passed it on left it
        // marked as skipped: taken here, it must say so, or its sender
        // (the page's key) takes it for not done and lets the key go on.
        const bool done = type == wxEVT_MENU
                              ? OnDocumentCommand(id)
                              : DocumentCommandState(id, static_cast<wxUpdateUIEvent&>(event));
        if (done) {
            event.Skip(false);
            return true;
        }
        return wxPanel::TryBefore(event);
    }
    if (type == wxEVT_MENU) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(this);
        return page_->ProcessWindowEventLocally(command) || OnDocumentCommand(id);
    }
    auto& update = static_cast<wxUpdateUIEvent&>(event);
    wxUpdateUIEvent state(id);
    state.SetEventObject(this);
    if (page_->ProcessWindowEventLocally(state) || state.GetSetEnabled()) {
        if (state.GetSetEnabled()) {
            update.Enable(state.GetEnabled());
        }
        if (state.GetSetChecked()) {
            update.Check(state.GetChecked());
        }
        return true;
    }
    return DocumentCommandState(id, update) || wxPanel::TryBefore(event);
}

bool CquorinDocWindow::DocumentCommandState(int commandId, wxUpdateUIEvent& update) {
    switch (commandId) {
        case kCmdFileSave:
            update.Enable(document_->IsSaveEnabled());
            return true;
        case kCmdFileSaveAs:
        case kCmdFileInsert:
            update.Enable(document_->IsSaveAsEnabled());
            return true;
        case kCmdFileProperty:
        case kCmdFileClose:
            update.Enable(true);
            return true;
        default:
            return false;
    }
}
