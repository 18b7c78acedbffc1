// What the automation objects ask of the running program: its documents
// and windows, the main window, its status bar and tray icon, and the script
// services with the script file dialog.
#pragma once

#include "client/automation/dbus/quorinDbusServer.h"
#include "client/automation/quorinAutomationHost.h"
#include "client/automation/quorinSedStep.h"

class CquorinApp;

// Also the bus server's gate: no call runs while a modal window is open, and
// none shows one (its text becomes the last-error text). It owns the
// program's sed step, which the main window shows and stops.
class CquorinAutomationHostWx : public CquorinAutomationHost, public CquorinDbusServer::Gate {
  public:
    explicit CquorinAutomationHostWx(CquorinApp& app);

    CquorinSedStep& SedStep() { return sedStep_; }

    CdataAppParam& AppParam() override;
    CquorinDoc* GetActiveDocument() override;
    std::vector<CquorinDoc*> GetOpenDocuments(int direction) override;
    CquorinDoc* OpenDocumentOfKind(int direction) override;
    bool IsDocumentLimitReached(int direction) override;
    bool IsEngineUsable(int direction) override;
    void RestoreMainWindowIfMinimized() override;
    bool IsMainWindowVisible() override;
    void ShowMainWindow(bool show) override;
    void ShowMainWindowRestored() override;
    void SetStatusText(const std::string& text) override;
    void ResetTrayIcon() override;
    bool IsAutomationStart() override;
    std::unique_ptr<CquorinToolScriptsApi> MakeScriptServices() override;

    // CquorinDbusServer::Gate
    std::optional<DautoError> Refusal() override;
    void Begin() override;
    void End() override;

  private:
    CquorinApp& app_;
    CquorinSedStep sedStep_;
};
