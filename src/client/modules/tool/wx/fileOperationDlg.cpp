/*
 * Hosts the tabs of a file operation, while the decisions are left to a CfileOperationFrame made
 * over the dialog's environment. Each logic page of the frame gets a window that copies values
 * between its controls and the page. A change in a window leads back to UpdateExecuteButton, which
 * asks the frame whether execution is possible. Before executing or closing, the controls of the
 * page windows are read, so the frame works on what the user sees. The two derived dialogs differ
 * only in the frame they have made.
 */
#include "client/modules/tool/wx/fileOperationDlg.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/tool/fileop/fileOperationDialogs.h"
#include "client/modules/tool/fileop/fileOperationEditSharedPage.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "client/modules/tool/fileop/fileOperationStartSharedPage.h"
#include "client/modules/tool/wx/fileOperationSharedPageWnd.h"
#include "platform/wx/sjisWxText.h"

using plat::WxFromSjis;
using plat::WxLiteral;

// env_ must be declared before frame_, as members are initialised in that order and makeFrame is
// given *env_. Destruction runs the other way, so the frame goes before its environment.
// SetupPages comes last because it needs tabs_, execute_ and the sizer.
CfileOperationBaseDlg::CfileOperationBaseDlg(wxWindow* parent,
                                             std::unique_ptr<CfileOperationEnv> env,
                                             const FrameMaker& makeFrame)
    : platwx::Dialog(parent, wxEmptyString), env_(std::move(env)), frame_(makeFrame(*env_)) {
    SetTitle(WxFromSjis(frame_->GetTitleText()));
    auto* location = new wxBoxSizer(wxHORIZONTAL);
    location->Add(new wxStaticText(this, wxID_ANY, WxLiteral("ファイルの場所：")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    location->Add(new wxTextCtrl(this, kIdLocation, WxFromSjis(frame_->GetLocationText()),
                                 wxDefaultPosition, FromDIP(wxSize(360, -1)), wxTE_READONLY),
                  1, wxEXPAND);

    tabs_ = new wxNotebook(this, kIdTabs);

    // Execute leaves the dialog open when the operation fails.
    wxStdDialogButtonSizer* buttons = ButtonRow(platwx::kButtonOk | platwx::kButtonClose,
                                                WxLiteral("実行"), wxString(), kIdExecute);
    execute_ = buttons->GetAffirmativeButton();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(location, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(tabs_, 1, wxEXPAND);
    SetContent(content, buttons);

    execute_->Bind(wxEVT_BUTTON, &CfileOperationBaseDlg::OnExecute, this);
    Bind(wxEVT_BUTTON, &CfileOperationBaseDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CfileOperationBaseDlg::OnClose, this);
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent&) { ShowCurrentPage(); });
    SetupPages();
}

// Members are destroyed before the wxWindow base deletes its children, so without this call the
// page windows would outlive the pages they refer to.
CfileOperationBaseDlg::~CfileOperationBaseDlg() {
    // The page windows refer to the logic; they go first.
    tabs_->DeleteAllPages();
}

// Chooses a window class by the logic page's actual type; a page of another type gets no tab. Tabs
// are added in the frame's order because ShowCurrentPage uses the tab number as the frame's page
// index.
void CfileOperationBaseDlg::SetupPages() {
    frame_->SetupPages();
    const wxString titles[] = {WxLiteral("ファイル操作"), WxLiteral("共有操作")};
    for (size_t i = 0; i < frame_->GetPageCount(); ++i) {
        CfileOperationPage& page = frame_->GetPage(i);
        CfileOperationPageWnd* window = nullptr;
        if (auto* file = dynamic_cast<CfileOperationFilePage*>(&page)) {
            window = new CfileOperationFilePageWnd(tabs_, *file);
        } else if (auto* publish = dynamic_cast<CfileOperationStartSharedPage*>(&page)) {
            window = new CfileOperationStartSharedPageWnd(tabs_, *publish);
        } else if (auto* admin = dynamic_cast<CfileOperationEditSharedPage*>(&page)) {
            window = new CfileOperationEditSharedPageWnd(tabs_, *admin);
        } else {
            continue;
        }
        window->SetChangeHandler([this] { UpdateExecuteButton(); });
        pages_.push_back(window);
        // Titles exist for indexes 0 and 1; a page at index 2 or above gets an empty one instead
        // of a read past the array.
        tabs_->AddPage(window, i < 2 ? titles[i] : wxString());
    }
    // Done after the tabs are filled, so that the dialog's least size takes the pages into
    // account.
    GetSizer()->SetSizeHints(this);
    Centre();
    ShowCurrentPage();
}

// GetSelection is -1 when no tab is selected, which is turned into page 0 before the conversion to
// size_t. The current page is set first, so that the button's state is asked for afterwards.
void CfileOperationBaseDlg::ShowCurrentPage() {
    const int selected = tabs_->GetSelection();
    frame_->SetCurrentPage(selected < 0 ? 0 : static_cast<size_t>(selected));
    UpdateExecuteButton();
    execute_->SetFocus();
}

void CfileOperationBaseDlg::UpdateExecuteButton() {
    execute_->Enable(frame_->IsExecuteEnabled());
}

void CfileOperationBaseDlg::ReadAllPages() {
    for (CfileOperationPageWnd* page : pages_) {
        page->ReadControls();
    }
}

// The pages are read first, so Execute works on the current controls. Success ends the dialog;
// failure keeps it open and puts the pages' values back into the controls.
void CfileOperationBaseDlg::OnExecute(wxCommandEvent&) {
    ReadAllPages();
    if (frame_->Execute()) {
        EndModal(wxID_OK);
        return;
    }
    // A page may have changed its values (the destination's network form).
    for (CfileOperationPageWnd* page : pages_) {
        page->ShowData();
    }
    UpdateExecuteButton();
}

// The controls are read before Close, so the frame closes with the latest input, even though
// nothing is executed.
void CfileOperationBaseDlg::OnCancel(wxCommandEvent&) {
    ReadAllPages();
    frame_->Close();
    EndModal(wxID_CANCEL);
}

// Handles the window's close box in the same way as the close button, so the frame's Close is not
// skipped.
void CfileOperationBaseDlg::OnClose(wxCloseEvent&) {
    ReadAllPages();
    frame_->Close();
    EndModal(wxID_CANCEL);
}

// Capturing the parameters by reference works because the base constructor calls the maker at once
// and does not keep it. The own argument is the environment already stored in the dialog.
CdictOperationDlg::CdictOperationDlg(wxWindow* parent, int direction, const std::string& path,
                                     const std::string& displayName,
                                     std::unique_ptr<CfileOperationEnv> env)
    : CfileOperationBaseDlg(parent, std::move(env), [&](CfileOperationEnv& own) {
          return CreateDictOperation(own, direction, path, displayName);
      }) {}

CtrmOperationDlg::CtrmOperationDlg(wxWindow* parent, const std::string& path,
                                   const std::string& displayName, const std::string& comment,
                                   int* flag, std::unique_ptr<CfileOperationEnv> env)
    : CfileOperationBaseDlg(parent, std::move(env), [&](CfileOperationEnv& own) {
          return CreateTrmOperation(own, path, displayName, comment, flag);
      }) {}
