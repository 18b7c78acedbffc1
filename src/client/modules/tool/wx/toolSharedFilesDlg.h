// "共有ファイルの確認": the registered shared files by kind with their access
// status, update state and network location, and the load of the chosen
// ones into their download copies. The window shows what the dialog's core
// (CtoolSharedFilesCore) computes; the tabs are button-style toggles over
// one list, and the dialog stays open after a load.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

#include "client/modules/tool/share/toolSharedFilesCore.h"

class wxChoice;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxToggleButton;

class CtoolSharedFilesDlg : public wxDialog {
  public:
    // Control ids.
    static constexpr int kIdTab = 6555;
    static constexpr int kIdList = 6556;
    static constexpr int kIdRefresh = 6557;
    static constexpr int kIdTarget = 6558;
    static constexpr int kIdTargetLabel = 6559;

    // mgr and host outlive the dialog.
    CtoolSharedFilesDlg(wxWindow* parent, CsharedFileMgr& mgr, CtoolSharedFilesHost& host);
    ~CtoolSharedFilesDlg() override;

    CtoolSharedFilesCore& Core() { return core_; }
    wxListCtrl* List() const { return list_; }
    // The tab's toggle button (0: all files).
    wxToggleButton* TabButton(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }

  private:
    void FillList();
    void UpdateLoadButton();
    std::vector<bool> SelectedRows() const;
    void StoreColumnWidths();
    void SelectTab(int tab);
    void OnTab(wxCommandEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    CtoolSharedFilesCore core_;
    std::vector<wxToggleButton*> tabs_;
    wxListCtrl* list_ = nullptr;
    wxChoice* target_ = nullptr;
    std::unique_ptr<wxImageList> icons_;
};
