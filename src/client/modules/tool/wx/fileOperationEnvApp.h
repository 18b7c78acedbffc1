// The file-operation pages' view of the program: the application's
// settings and message service, its translation-memory binding and the
// file-transfer component.
#pragma once

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileTransferShuttle.h"

// Puts the application behind the CfileOperationEnv interface. Settings, messages and
// translation-memory calls are forwarded without keeping state here; the file-transfer object is
// the one thing an instance owns.
class CfileOperationEnvApp : public CfileOperationEnv {
  public:
    CmsgApi& GetMsgApi() override;
    int LoadDialogInt(std::string_view section, std::string_view key, int defaultValue) override;
    std::string LoadDialogString(std::string_view section, std::string_view key) override;
    void SaveDialogInt(std::string_view section, std::string_view key, int value) override;
    void SaveDialogString(std::string_view section, std::string_view key,
                          std::string_view text) override;
    std::string GetUserSubPath(int direction) override;
    std::string GetUserTMPath() override;
    std::string GetSystemPath() override;
    std::string GetWorkPath() override;
    bool HasTrmAccessManage() override;
    int TMCloseAllDB() override;
    int TMSetDBNameAtPath(std::string_view path, std::string_view name,
                          std::string_view comment) override;
    CfileTransferApi& GetFileTransfer() override { return transfer_; }

  private:
    // GetFileTransfer gives out a reference to this member, so it must not be used after the
    // environment is gone. CfileOperationBaseDlg keeps to that by destroying its frame before its
    // environment.
    CfileTransferShuttle transfer_;
};
