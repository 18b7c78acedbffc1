// The windows of the sharing tab: the publish page for a file that is not
// shared yet, and the administrator page for a shared one.
#pragma once

#include "client/modules/tool/wx/fileOperationPageWnd.h"

class CfileOperationEditSharedPage;
class CfileOperationStartSharedPage;
class CfileOperationAdminList;

// "共有を開始します": a network folder and whether the user becomes the
// first administrator.
class CfileOperationStartSharedPageWnd : public CfileOperationPageWnd {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdFolder = 6586,
        kIdBrowse = 6587,
        kIdAdmin = 6588,
    };

    CfileOperationStartSharedPageWnd(wxWindow* parent, CfileOperationStartSharedPage& page);

    void ReadControls() override;
    void ShowData() override;

  private:
    void OnBrowse(wxCommandEvent& event);

    CfileOperationStartSharedPage& page_;
    wxTextCtrl* folder_;
    wxCheckBox* admin_;
};

// Changing the administrators, or stopping the sharing.
class CfileOperationEditSharedPageWnd : public CfileOperationPageWnd {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdChange = 6589,
        kIdStop = 6590,
        kIdAdd = 6593,
        kIdRemove = 6594,
        kIdList = 6596,
        kIdBecome = 6611,
        kIdReadFailed = 6613,
        kIdReason = 6614,
    };

    CfileOperationEditSharedPageWnd(wxWindow* parent, CfileOperationEditSharedPage& page);

    void ReadControls() override;
    void ShowData() override;

  private:
    void OnBecome(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);

    CfileOperationEditSharedPage& page_;
    wxRadioButton* change_;
    wxRadioButton* stop_;
    wxStaticText* reason_;
    wxStaticBox* group_;
    CfileOperationAdminList* list_;
    wxButton* become_;
    wxButton* add_;
    wxButton* remove_;
    wxStaticText* readFailed_;
};
