// The windows of the file-operation pages. Each is a panel in the dialog's
// tab control over one page of the logic: it copies the controls into the
// page's values, shows the page's values and enable states, and tells the
// dialog when something changed so that the execute button follows.
#pragma once

#include <wx/panel.h>

#include <functional>

class CfileOperationFilePage;
class CfileOperationPage;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class CfileOperationPageWnd : public wxPanel {
  public:
    explicit CfileOperationPageWnd(wxWindow* parent);

    // Controls into the page's values.
    virtual void ReadControls() = 0;
    // The page's values and states into the controls.
    virtual void ShowData() = 0;
    // Called after every change of a control.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  protected:
    // A control changed: the page takes the values, the controls follow.
    void Changed();

  private:
    std::function<void()> onChange_;
};

// "ファイル操作": copy, move or delete.
class CfileOperationFilePageWnd : public CfileOperationPageWnd {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdCopy = 6539,
        kIdMove = 6540,
        kIdDelete = 6541,
        kIdName = 6542,
        kIdFolder = 6544,
        kIdBrowse = 6545,
        kIdComment = 6548,
        kIdReason = 6612,
    };

    CfileOperationFilePageWnd(wxWindow* parent, CfileOperationFilePage& page);

    void ReadControls() override;
    void ShowData() override;

  private:
    void OnBrowse(wxCommandEvent& event);

    CfileOperationFilePage& page_;
    wxRadioButton* copy_;
    wxRadioButton* move_;
    wxRadioButton* delete_;
    wxStaticText* reason_;
    wxStaticBox* destination_;
    wxStaticText* folderLabel_;
    wxTextCtrl* folder_;
    wxButton* browse_;
    wxStaticBox* info_;
    wxStaticText* nameLabel_;
    wxTextCtrl* name_;
    wxStaticText* commentLabel_;
    wxTextCtrl* comment_;
};
