// The logic of a file-operation dialog for one user dictionary or
// translation memory: the file's path and display name, its two pages (file
// operations, then sharing), the record of the last completed operation,
// and the administrator-information file the administrator page holds while
// the dialog is open. The window routes the execute and close buttons here
// and ends the dialog as Execute says.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/modules/trm/trmFileOperationResult.h"
#include "components/sharevault/sharedFileMgr.h"

class CfileOperationEnv;
class CfileOperationPage;

class CfileOperationFrame {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdTabs = 6327, kIdExecute = 6538, kIdLocation = 6665 };

    // fileType is the shared-file type (0 EJ, 1 JE dictionary, 2 memory);
    // titleWord names the dialog's kind ("辞書操作").
    CfileOperationFrame(CfileOperationEnv& env, int fileType, std::string titleWord,
                        std::string path, std::string displayName);
    ~CfileOperationFrame();
    CfileOperationFrame(const CfileOperationFrame&) = delete;
    CfileOperationFrame& operator=(const CfileOperationFrame&) = delete;

    CfileOperationEnv& Env() const { return env_; }
    int GetFileType() const { return fileType_; }
    const std::string& GetPath() const { return m_strPath; }
    // "title word - display name ( file name )".
    std::string GetTitleText() const;
    // The file's path with its first extension, as the location box shows it.
    std::string GetLocationText() const;

    void AddPage(std::unique_ptr<CfileOperationPage> page);
    std::size_t GetPageCount() const { return pages_.size(); }
    CfileOperationPage& GetPage(std::size_t index) const { return *pages_[index]; }
    std::size_t GetCurrentPage() const { return current_; }
    void SetCurrentPage(std::size_t index);
    // Lets every page decide its values (after the windows are made).
    void SetupPages();
    bool IsExecuteEnabled() const;

    // Runs the current page while the execute button is enabled; true when
    // the dialog ends with OK (the page reported 0; every page then saved
    // its settings).
    bool Execute();
    // Close: every page saves its settings.
    void Close();

    DfileOperationResult& GetOperationResult() { return m_operationResult; }

    // The administrator page hands over its hold on the file's
    // administrator-information file (at file).
    void SetAdminInfoFile(std::unique_ptr<CsharedFileMgr::OpenLocker> hold, std::string file) {
        adminInfoFile_ = std::move(hold);
        adminInfoPath_ = std::move(file);
    }
    bool HoldsAdminInfoFile() const { return adminInfoFile_ != nullptr; }
    // Lets go of the held file without deleting it.
    void ReleaseAdminInfoFile() { adminInfoFile_.reset(); }
    // Lets go of the held file and deletes it from disk; a failure is
    // shown. Without a held file nothing happens.
    void DeleteAdminInfoFile();

  private:
    CfileOperationEnv& env_;
    int fileType_;
    std::string titleWord_;
    std::string m_strPath;
    std::string m_strDisplayName;
    DfileOperationResult m_operationResult;
    std::vector<std::unique_ptr<CfileOperationPage>> pages_;
    std::size_t current_ = 0;
    std::unique_ptr<CsharedFileMgr::OpenLocker> adminInfoFile_;
    std::string adminInfoPath_;
};
