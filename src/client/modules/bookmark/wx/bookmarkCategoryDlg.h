// "ブックマーク：分類の編集": the bookmark categories of a document, added,
// changed and deleted in a copy that OK puts into the document's sentence
// store and into the settings.
#pragma once

#include "client/modules/bookmark/bookmarkCategoryEdit.h"
#include "platform/wx/dialogWx.h"

class CbookmarkCategoryList;
class CdataAppParam;
class wxButton;
class wxListEvent;

class CbookmarkCategoryDlg : public platwx::Dialog {
  public:
    using enum CbookmarkCategoryEdit::ControlId;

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
