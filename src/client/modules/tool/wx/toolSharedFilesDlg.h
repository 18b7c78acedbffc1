// "共有ファイルの確認": the registered shared files by kind with their access
// status, update state and network location, and the load of the chosen
// ones into their download copies. The window shows what the dialog's core
// (CtoolSharedFilesCore) computes; the tabs are button-style toggles over
// one list, and the dialog stays open after a load.
#pragma once

#include <memory>
#include <vector>

#include "client/modules/tool/share/toolSharedFilesCore.h"
#include "platform/wx/dialogWx.h"

class wxChoice;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxToggleButton;

class CtoolSharedFilesDlg : public platwx::Dialog {
  public:
    using enum CtoolSharedFilesCore::ControlId;

    // mgr and host outlive the dialog.
    CtoolSharedFilesDlg(wxWindow* parent, CsharedFileMgr& mgr, CtoolSharedFilesHost& host);
    ~CtoolSharedFilesDlg() override;

    CtoolSharedFilesCore& Core() { return core_; }
    wxListCtrl* List() const { return list_; }
    // The tab's toggle button (0: all files).
    wxToggleButton* TabButton(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }

  private:
    void FillList();
    void FitColumns();
    void WidenToColumns();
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
