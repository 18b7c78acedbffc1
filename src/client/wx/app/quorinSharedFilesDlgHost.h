// What the shared-files dialog asks of the program, answered from the
// settings (dialog section "toolSharedFilesDlg"), the documents'
// dictionaries, the translation-memory binding and the main frame's message
// service.
#pragma once

#include "client/modules/tool/share/toolSharedFilesHost.h"

class CquorinApp;

class CquorinSharedFilesDlgHost : public CtoolSharedFilesHost {
  public:
    // The application's settings and main frame outlive this object.
    explicit CquorinSharedFilesDlgHost(CquorinApp& app) : app_(app) {}

    int LoadDialogInt(std::string_view key, int defaultValue) override;
    void SaveDialogInt(std::string_view key, int value) override;
    void RefreshDictAll() override;
    void CheckDictAll() override;
    void RefreshSharedDictNames(int direction) override;
    bool HasTrmAccessManage() override;
    void TMCloseAllUserDB() override;
    void TMReopenAllUserDB() override;
    void SyncSharedDBNames() override;
    void ShowReport(bool error, const std::string& text) override;

  private:
    CquorinApp& app_;
};
