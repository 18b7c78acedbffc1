/*
 * Connects the controls of a file-operation tab with the logic page behind it. ReadControls copies
 * the controls into the page, and ShowData copies the page's values and enabled states back. User
 * input runs through Changed, which does both and then calls the handler set by the dialog. The
 * page object is held by reference and must outlive its window.
 */
#include "client/modules/tool/wx/fileOperationPageWnd.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/file/wx/fileSelectFolderDlg.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "platform/codePage.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

CfileOperationPageWnd::CfileOperationPageWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}

// The order matters: showing first would overwrite the user's input with the page's old values.
// The handler comes last, so whoever it informs finds the page up to date. It may be unset, hence
// the test.
void CfileOperationPageWnd::Changed() {
    ReadControls();
    ShowData();
    if (onChange_) {
        onChange_();
    }
}

CfileOperationFilePageWnd::CfileOperationFilePageWnd(wxWindow* parent, CfileOperationFilePage& page)
    : CfileOperationPageWnd(parent), page_(page) {
    auto* kind = new wxStaticBoxSizer(wxVERTICAL, this, WxLiteral("操作の種類"));
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new radio group here; the next two buttons join it, so choosing one
    // clears the others.
    copy_ = new wxRadioButton(kind->GetStaticBox(), kIdCopy, WxLiteral("コピー(&C)"),
                              wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    move_ = new wxRadioButton(kind->GetStaticBox(), kIdMove, WxLiteral("移動(&M)"));
    delete_ = new wxRadioButton(kind->GetStaticBox(), kIdDelete, WxLiteral("削除(&D)"));
    for (wxRadioButton* radio : {copy_, move_, delete_}) {
        radios->Add(radio, 0, wxRIGHT, 16);
    }
    kind->Add(radios, 0, wxALL, 4);
    reason_ = new wxStaticText(kind->GetStaticBox(), kIdReason, wxEmptyString);
    kind->Add(reason_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);

    auto* destination = new wxStaticBoxSizer(wxHORIZONTAL, this, WxLiteral("転送先"));
    destination_ = destination->GetStaticBox();
    folderLabel_ = new wxStaticText(destination_, wxID_ANY, WxLiteral("フォルダ(&J)："));
    folder_ =
        new wxTextCtrl(destination_, kIdFolder, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    browse_ = new wxButton(destination_, kIdBrowse, WxLiteral("フォルダ選択(&O)..."));
    destination->Add(folderLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    destination->Add(folder_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    destination->Add(browse_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, WxFromSjis(page_.GetInfoLabel()));
    info_ = info->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    nameLabel_ = new wxStaticText(info_, wxID_ANY, WxFromSjis(page_.GetNameLabel()));
    name_ = new wxTextCtrl(info_, kIdName);
    grid->Add(nameLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(name_, 1, wxEXPAND);
    commentLabel_ = new wxStaticText(info_, wxID_ANY, WxLiteral("コメント(&K)："));
    comment_ = new wxTextCtrl(info_, kIdComment, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                              wxTE_MULTILINE);
    grid->Add(commentLabel_, 0, wxALIGN_TOP);
    grid->Add(comment_, 1, wxEXPAND);
    // The comment controls are hidden, not left out, so ReadControls and ShowData can use them
    // without a test.
    if (!page_.HasComment()) {
        commentLabel_->Hide();
        comment_->Hide();
    }
    info->Add(grid, 1, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(kind, 0, wxEXPAND | wxALL, 6);
    top->Add(destination, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    top->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(top);

    for (wxRadioButton* radio : {copy_, move_, delete_}) {
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Changed(); });
    }
    for (wxTextCtrl* edit : {folder_, name_, comment_}) {
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
    }
    platwx::BindAfterClick(*browse_, browse_->GetId(), [this] {
        // OnBrowse ignores its event, so an empty one is enough to meet its signature.
        wxCommandEvent event;
        OnBrowse(event);
    });
    page_.SetOwnerWindow(this);
    // Needs all the controls to exist, so it comes at the end. It replaces their starting state
    // with the page's values and does not call the change handler.
    ShowData();
}

void CfileOperationFilePageWnd::ReadControls() {
    // Tested in the order copy, move, delete; -1 stands for no button being chosen.
    page_.m_nOperation = copy_->GetValue()     ? CfileOperationFilePage::kCopy
                         : move_->GetValue()   ? CfileOperationFilePage::kMove
                         : delete_->GetValue() ? CfileOperationFilePage::kDelete
                                               : -1;
    page_.m_strDstDirPath = SjisFromWx(folder_->GetValue());
    page_.m_strName = SjisFromWx(name_->GetValue());
    page_.m_strComment = SjisFromWx(comment_->GetValue());
}

// Each edit is compared with the page before it is written. Right after ReadControls the two sides
// match, so the text is left alone and the insertion point stays where the user is typing. Only a
// value changed by the page itself is written back. Comparing in Shift-JIS also means that a
// character altered by the conversion does not count as a difference.
void CfileOperationFilePageWnd::ShowData() {
    copy_->SetValue(page_.m_nOperation == CfileOperationFilePage::kCopy);
    move_->SetValue(page_.m_nOperation == CfileOperationFilePage::kMove);
    delete_->SetValue(page_.m_nOperation == CfileOperationFilePage::kDelete);
    // Both follow the same answer, so when it is false copying is the only choice left enabled,
    // and reason_ shows the page's text for it.
    move_->Enable(page_.CanMoveOrDelete());
    delete_->Enable(page_.CanMoveOrDelete());
    reason_->SetLabel(WxFromSjis(page_.GetOnlyCopyReason()));
    // ChangeValue keeps the edits from reporting a change of their own.
    if (SjisFromWx(folder_->GetValue()) != page_.m_strDstDirPath) {
        folder_->ChangeValue(WxFromSjis(page_.m_strDstDirPath));
    }
    if (SjisFromWx(name_->GetValue()) != page_.m_strName) {
        name_->ChangeValue(WxFromSjis(page_.m_strName));
    }
    if (SjisFromWx(comment_->GetValue()) != page_.m_strComment) {
        comment_->ChangeValue(WxFromSjis(page_.m_strComment));
    }
    // The destination and details groups are switched together, labels included, by this one
    // answer.
    const bool details = page_.AreDetailsEnabled();
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{destination_, folderLabel_, folder_, browse_, info_,
                                          nameLabel_, name_, commentLabel_, comment_}) {
        control->Enable(details);
    }
}

void CfileOperationFilePageWnd::OnBrowse(wxCommandEvent&) {
    // Takes in the typed folder, so the selection dialog is given the current text.
    ReadControls();
    CfileSelectFolderDlg dialog(plat::Sjis("転送先のフォルダを選択して下さい"),
                                page_.m_strDstDirPath, this);
    if (dialog.DoModal() == 1) {
        page_.m_strDstDirPath = dialog.GetFolder();
        // Must come before Changed, which begins by reading the controls. With A in the field and
        // B chosen, Changed alone would put A back into the page. ShowData writes B with
        // ChangeValue, which sends no text event, so Changed still has to be called to inform the
        // dialog.
        ShowData();
        Changed();
    }
}
