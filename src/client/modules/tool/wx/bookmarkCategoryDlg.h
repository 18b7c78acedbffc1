// "ブックマーク：分類の編集": the bookmark categories of a document, added,
// changed and deleted in a copy that OK puts into the document's sentence
// store and into the settings.
#pragma once

#include <wx/dialog.h>

#include "client/modules/bookmark/bookmarkCategoryEdit.h"

class CbookmarkCategoryList;
class CdataAppParam;
class wxButton;
class wxListEvent;

class CbookmarkCategoryDlg : public wxDialog {
  public:
    static constexpr int kIdList = 6595;
    static constexpr int kIdAdd = 6639;
    static constexpr int kIdChange = 6640;
    static constexpr int kIdDelete = 6641;

    // app: the settings the categories are written back to (may be null).
    CbookmarkCategoryDlg(wxWindow* parent, CdataNBase& store, CdataAppParam* app);

  private:
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnOk(wxCommandEvent& event);
    void UpdateButtons();

    CdataNBase& store_;
    CdataAppParam* app_;
    CbookmarkCategoryEdit edit_;
    CbookmarkCategoryList* list_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* change_ = nullptr;
    wxButton* delete_ = nullptr;
};
