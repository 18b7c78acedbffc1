// CoptAccelDlg: the keyboard customisation dialog "アクセラレータキーの設定".
// It edits a copy of the shortcut manager's current keys: the user picks a
// command by menu group, presses a chord in the key field and assigns it,
// removes keys, moves a key to the first place (the one the menus show),
// resets to the default keys, imports and exports key files and opens the
// list of all assignments. The caller installs GetAccelData after OK.
#pragma once

#include <functional>

#include "client/modules/opt/accel/optAccelData.h"
#include "platform/wx/dialogWx.h"

class CoptAccelDataMgr;
class CoptAccelKeyEdit;
class wxButton;
class wxListBox;
class wxStaticText;

class CoptAccelDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdCategories = 6317,
        kIdCommands = 6318,
        kIdKeyEdit = 6319,
        kIdKeys = 6320,
        kIdAssign = 6321,
        kIdRemove = 6322,
        kIdReset = 6323,
        kIdHolder = 6324,
        kIdHolderLabel = 6325,
        kIdDescription = 6326,
        kIdImport = 6336,
        kIdExport = 6337,
        kIdMoveToTop = 6376,
        kIdShowList = 6377,
    };

    // A question or a notice: the text, the caption and wxYES_NO / wxOK with
    // an icon; the answer (wxYES, wxNO, wxOK). Message boxes by default.
    using Ask = std::function<int(const wxString& text, const wxString& caption, long style)>;

    explicit CoptAccelDlg(wxWindow* parent);

    // Binds the manager and copies its current keys; must come before the
    // dialog is shown.
    void SetAccelDataMgr(CoptAccelDataMgr* manager);
    const CoptAccelData& GetAccelData() const { return m_keys; }
    void SetAsk(Ask ask) { ask_ = std::move(ask); }

    CoptAccelKeyEdit* KeyEdit() const { return keyEdit_; }
    wxListBox* Categories() const { return categories_; }
    wxListBox* Commands() const { return commands_; }
    wxListBox* KeyList() const { return keyList_; }

    // The buttons' work without their file dialogs.
    void OnAssign();
    void OnRemoveKey();
    void OnMoveToTop();
    void OnReset();
    // False (and the keys as they were) when the file cannot be read, or
    // written, which the user is told with the reason where there is one.
    bool ImportFrom(const std::string& path);
    bool ExportTo(const std::string& path);

    // The holder text shown for a key, Shift-JIS; empty when none.
    std::string HolderText(AccelKey key) const;
    // "メニューに属していないコマンド\nコマンドID = <id>".
    static std::string FormatUnlistedCommand(std::uint32_t command);

  private:
    void BuildControls();
    void RefreshLists();
    void FillCategoryList();
    void OnCategorySelChange();
    void FillCommandList(const CoptAccelMenuParam* group);
    void OnCommandSelChange();
    void FillKeyList(CoptAccelParam* entry);
    void ShowCommandDescription(const CoptAccelMenuElement* element);
    void UpdateKeyButtons();
    void ShowKeyAssignment(AccelKey key);
    const CoptAccelMenuElement* SelectedElement() const;
    CoptAccelParam* SelectedEntry() const;
    void OnImportButton();
    void OnExportButton();
    void OnShowList();

    CoptAccelKeyEdit* keyEdit_ = nullptr;
    wxListBox* keyList_ = nullptr;
    wxListBox* commands_ = nullptr;
    wxListBox* categories_ = nullptr;
    wxStaticText* holder_ = nullptr;
    wxStaticText* holderLabel_ = nullptr;
    wxStaticText* description_ = nullptr;
    wxButton* assign_ = nullptr;
    wxButton* remove_ = nullptr;
    wxButton* moveToTop_ = nullptr;
    CoptAccelData m_keys;
    CoptAccelDataMgr* m_pMgr = nullptr;
    Ask ask_;
};
