// What the shared-files dialog asks of the program: its remembered values
// (the settings' dialog section "toolSharedFilesDlg"), the documents'
// dictionaries, the translation-memory binding and the load's report.
#pragma once

#include <string>
#include <string_view>

class CtoolSharedFilesHost {
  public:
    virtual ~CtoolSharedFilesHost() = default;

    virtual int LoadDialogInt(std::string_view key, int defaultValue) = 0;
    virtual void SaveDialogInt(std::string_view key, int value) = 0;
    // The documents let go of their user dictionaries (RefreshDictAll -1).
    virtual void RefreshDictAll() = 0;
    // The documents check their dictionaries again (CheckDictAll -1, -1).
    virtual void CheckDictAll() = 0;
    // The documents take the shared dictionaries' names again: direction 0
    // EJ, 1 JE, -1 both.
    virtual void RefreshSharedDictNames(int direction) = 0;
    // True when the translation-memory binding is there.
    virtual bool HasTrmAccessManage() = 0;
    virtual void TMCloseAllUserDB() = 0;
    virtual void TMReopenAllUserDB() = 0;
    virtual void SyncSharedDBNames() = 0;
    // The load's closing message (Shift-JIS): information, or an error.
    virtual void ShowReport(bool error, const std::string& text) = 0;
};
