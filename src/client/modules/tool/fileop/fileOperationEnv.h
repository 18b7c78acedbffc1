// What the file-operation pages need of the program around them: the
// message service, their remembered values, the user's folders, the
// translation-memory binding and the file-transfer component. The window
// side implements it over the settings and the application; tests use a
// recording fake.
#pragma once

#include <string>
#include <string_view>

#include "client/modules/tool/fileop/fileTransferRequest.h"

class CmsgApi;

class CfileOperationEnv {
  public:
    virtual ~CfileOperationEnv() = default;

    virtual CmsgApi& GetMsgApi() = 0;

    // Values kept under the dialog settings section of the page.
    virtual int LoadDialogInt(std::string_view section, std::string_view key, int defaultValue) = 0;
    virtual std::string LoadDialogString(std::string_view section, std::string_view key) = 0;
    virtual void SaveDialogInt(std::string_view section, std::string_view key, int value) = 0;
    virtual void SaveDialogString(std::string_view section, std::string_view key,
                                  std::string_view text) = 0;

    // The user's dictionary folder of a direction (0 EJ, 1 JE) and memory
    // folder, the system and work folders; each ends with "/".
    virtual std::string GetUserSubPath(int direction) = 0;
    virtual std::string GetUserTMPath() = 0;
    virtual std::string GetSystemPath() = 0;
    virtual std::string GetWorkPath() = 0;

    // The translation-memory access manager; the calls below need one.
    virtual bool HasTrmAccessManage() = 0;
    virtual int TMCloseAllDB() = 0;
    // Writes name and comment into the memory at path (no extension); 0 on
    // success.
    virtual int TMSetDBNameAtPath(std::string_view path, std::string_view name,
                                  std::string_view comment) = 0;

    virtual CfileTransferApi& GetFileTransfer() = 0;
};
