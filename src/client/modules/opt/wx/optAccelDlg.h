// CoptAccelDlg: the keyboard customisation dialog "アクセラレータキーの設定".
// It edits a copy of the shortcut manager's current keys: the user picks a
// command by menu group, presses a chord in the key field and assigns it,
// removes keys, moves a key to the first place (the one the menus show),
// resets to the default keys, imports and exports key files and opens the
// list of all assignments. The caller installs GetAccelData after OK.
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "client/modules/opt/accel/optAccelData.h"

class CoptAccelDataMgr;
class CoptAccelKeyEdit;
class wxButton;
class wxListBox;
class wxStaticText;

class CoptAccelDlg : public wxDialog {
  public:
    static constexpr int kIdCategories = 6317;
    static constexpr int kIdCommands = 6318;
    static constexpr int kIdKeyEdit = 6319;
    static constexpr int kIdKeys = 6320;
    static constexpr int kIdAssign = 6321;
    static constexpr int kIdRemove = 6322;
    static constexpr int kIdReset = 6323;
    static constexpr int kIdHolder = 6324;
    static constexpr int kIdHolderLabel = 6325;
    static constexpr int kIdDescription = 6326;
    static constexpr int kIdImport = 6336;
    static constexpr int kIdExport = 6337;
    static constexpr int kIdMoveToTop = 6376;
    static constexpr int kIdShowList = 6377;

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
    // False (and the keys as they were) when the file cannot be read.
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
