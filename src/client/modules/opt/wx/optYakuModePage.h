// CoptYakuModePage: the page "訳の指定" of an English-to-Japanese
// translation-settings sheet. For each of 45 function words and text
// features the user picks the rendering the engine is to use, from a list
// or, on editable rows, typed; a right click on a row offers the same
// choices as a menu.
#pragma once

#include <memory>

#include "client/modules/opt/optPartData.h"
#include "client/modules/opt/wx/optPropertyPage.h"

class wxChoice;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxStaticText;

class CoptYakuModePage : public CoptRecordPage<CoptPartData> {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdList = 6232,
        kIdValueLabel = 6249,
        kIdFixedValue = 6250,
        kIdTypedValue = 6251,
        kIdTypedNote = 6252,
        kIdListLabel = 6410,
    };
    // Menu commands: candidate i is kCmdFirstCandidate + i.
    static constexpr int kCmdFirstCandidate = 3000;
    static constexpr int kCmdType = 3014;

    wxString GetCaption() const override;
    void ShowData() override;
    void SaveControls() override;
    bool OnKillActive() override;

    // The menu of a row's candidates; null for a row that does not exist.
    std::unique_ptr<wxMenu> BuildPopupMenu(int row) const;
    // A command of that menu.
    void OnPopupCommand(int id);
    // The row whose value the value controls show, -1 for none.
    int SelectedRow() const;
    const CoptPartData& Copy() const { return m_copy; }

    wxListCtrl* List() const { return list_; }
    wxChoice* FixedValue() const { return fixedValue_; }
    wxComboBox* TypedValue() const { return typedValue_; }

    // The value controls follow the selected row.
    void RefreshValueControls();
    void ApplyComboChoice();
    void ApplyTypedValue();

  protected:
    void CreateControls() override;

  private:
    void SizeColumns();
    void SetRowValue(int row, const std::string& value);
    void OnRightClick(wxListEvent& event);

    wxListCtrl* list_ = nullptr;
    wxStaticText* valueLabel_ = nullptr;
    wxChoice* fixedValue_ = nullptr;
    wxComboBox* typedValue_ = nullptr;
    wxStaticText* typedNote_ = nullptr;
    // Filling the value boxes raises their events, which must not change
    // the row they are filled from.
    bool refreshing_ = false;
};
