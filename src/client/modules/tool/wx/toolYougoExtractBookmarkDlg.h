// "ブックマーク": bookmarks every sentence in which an extracted term occurs,
// in an existing category or in a new one.
#pragma once

#include <functional>
#include "platform/wx/dialogWx.h"

class CbookmarkCategoryComboBox;
class CdataNBase;
class CoptColorButton;
class CyougoExtractRecordList;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CtoolYougoExtractBookmarkDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdExisting = 6667,
        kIdNew = 6668,
        kIdCategories = 6669,
        kIdName = 6670,
        kIdColor = 6671,
    };

    // store: the active document's; redraw repaints its pane afterwards.
    CtoolYougoExtractBookmarkDlg(wxWindow* parent, CdataNBase& store,
                                 const CyougoExtractRecordList& records,
                                 std::function<void()> redraw);

  private:
    void OnOk(wxCommandEvent& event);
    void UpdateControls();

    CdataNBase& store_;
    const CyougoExtractRecordList& records_;
    std::function<void()> redraw_;
    wxRadioButton* existing_ = nullptr;
    wxRadioButton* fresh_ = nullptr;
    CbookmarkCategoryComboBox* categories_ = nullptr;
    wxStaticText* nameLabel_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxStaticText* colorLabel_ = nullptr;
    CoptColorButton* color_ = nullptr;
};
