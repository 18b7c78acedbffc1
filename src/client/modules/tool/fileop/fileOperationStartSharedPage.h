// The publish page: the second tab for a file the shared-file service does
// not know. It copies the file into a network folder, can make the user its
// first administrator, and registers the network file; a dictionary's
// publisher goes on through a download copy of it, kept in step with the
// share, in place of the source.
#pragma once

#include <functional>
#include <string>

#include "client/modules/tool/fileop/fileOperationPage.h"

class CsharedFileMgr;

class CfileOperationStartSharedPage : public CfileOperationPage {
  public:
    CfileOperationStartSharedPage(std::string path, std::string displayName)
        : CfileOperationPage(std::move(path), std::move(displayName)) {}

    // The controls' values.
    std::string m_strDstDirPath;
    int m_bAdminLock = 1;

    void InitControls() override { LoadSettings(); }
    bool UpdateExecuteButton() const override { return !m_strDstDirPath.empty(); }
    int Run() override;
    void LoadSettings() override;
    void SaveSettings() override;

  protected:
    virtual std::function<int()> GetPreCallback() { return {}; }
    virtual std::function<int()> GetPostCallback() { return {}; }

  private:
    // True when the local folder lies in one of the user's own dictionary
    // or memory folders.
    bool IsUserFolder(const std::string& local) const;
    // Registers the published file with the service; the path the user
    // goes on using it by (a dictionary's download copy, else the file).
    std::string Register(CsharedFileMgr& mgr, int type);
};

class CtrmOperationStartSharedPage : public CfileOperationStartSharedPage {
  public:
    CtrmOperationStartSharedPage(std::string path, std::string displayName, std::string comment)
        : CfileOperationStartSharedPage(std::move(path), std::move(displayName)),
          comment_(std::move(comment)) {}

  protected:
    std::function<int()> GetPostCallback() override {
        return [this] { return Name(); };
    }

  private:
    int Name();

    std::string comment_;
};
