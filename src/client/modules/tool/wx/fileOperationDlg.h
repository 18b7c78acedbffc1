// The file-operation dialogs for one user dictionary (CdictOperationDlg) or
// translation memory (CtrmOperationDlg): two tabs, "ファイル操作" and
// "共有操作", the file's location, and the execute and close buttons. The
// dialog ends with wxID_OK after a page reported success, with wxID_CANCEL
// when the user closed it; the caller then reads the operation record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "client/modules/tool/wx/fileOperationEnvApp.h"
#include "platform/wx/dialogWx.h"

class CfileOperationPageWnd;
class wxButton;
class wxNotebook;

class CfileOperationBaseDlg : public platwx::Dialog {
  public:
    using enum CfileOperationFrame::ControlId;

    using FrameMaker = std::function<std::unique_ptr<CfileOperationFrame>(CfileOperationEnv&)>;

    // The dialog keeps env, and the frame makeFrame makes over it.
    CfileOperationBaseDlg(wxWindow* parent, std::unique_ptr<CfileOperationEnv> env,
                          const FrameMaker& makeFrame);
    ~CfileOperationBaseDlg() override;

    CfileOperationFrame& Frame() { return *frame_; }
    const DfileOperationResult& GetOperationResult() const { return frame_->GetOperationResult(); }

  private:
    // Builds the window of every page and shows the current one.
    void SetupPages();
    void ShowCurrentPage();
    void UpdateExecuteButton();
    void ReadAllPages();
    void OnExecute(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<CfileOperationEnv> env_;
    std::unique_ptr<CfileOperationFrame> frame_;
    wxNotebook* tabs_ = nullptr;
    wxButton* execute_ = nullptr;
    std::vector<CfileOperationPageWnd*> pages_;
};

class CdictOperationDlg : public CfileOperationBaseDlg {
  public:
    // direction: 1 for an EJ dictionary, 0 for a JE one; path without
    // extension.
    CdictOperationDlg(
        wxWindow* parent, int direction, const std::string& path, const std::string& displayName,
        std::unique_ptr<CfileOperationEnv> env = std::make_unique<CfileOperationEnvApp>());
};

class CtrmOperationDlg : public CfileOperationBaseDlg {
  public:
    // flag: the translation-memory engine's flag, set to 1 when the memories
    // were closed (may be null).
    CtrmOperationDlg(
        wxWindow* parent, const std::string& path, const std::string& displayName,
        const std::string& comment, int* flag,
        std::unique_ptr<CfileOperationEnv> env = std::make_unique<CfileOperationEnvApp>());
};
