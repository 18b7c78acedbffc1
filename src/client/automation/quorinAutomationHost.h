// What the automation objects ask of the application and its main window.
// The program implements it over its documents and windows; tests record.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CdataAppParam;
class CquorinDoc;
class CquorinToolScriptsApi;

class CquorinAutomationHost {
  public:
    virtual ~CquorinAutomationHost() = default;

    virtual CdataAppParam& AppParam() = 0;
    // The document of the active view of the main window's active document
    // window; null when none.
    virtual CquorinDoc* GetActiveDocument() = 0;
    // The documents of the direction's open windows, in the order of their
    // tabs.
    virtual std::vector<CquorinDoc*> GetOpenDocuments(int direction) = 0;
    // A new, empty document of the direction (0 EJ, 1 JE) in a window of its
    // own; null when it cannot be made. The caller checks the window limit.
    virtual CquorinDoc* OpenDocumentOfKind(int direction) = 0;
    // No further document of the direction may be opened (the frames limit
    // of multi-server mode, no free run slot, or the window limit).
    virtual bool IsDocumentLimitReached(int direction) = 0;
    // An engine connection of the direction can be used.
    virtual bool IsEngineUsable(int direction) = 0;

    // The main window: restored when minimised and visible; shown and
    // brought in front of every window, or hidden.
    virtual void RestoreMainWindowIfMinimized() = 0;
    virtual bool IsMainWindowVisible() = 0;
    virtual void ShowMainWindow(bool show) = 0;
    // After a script: shown restored unless the main frame stays hidden.
    virtual void ShowMainWindowRestored() = 0;
    // Text in the first pane of the main frame's status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // The tray icon in its first state, its animation stopped (when the main
    // window exists).
    virtual void ResetTrayIcon() = 0;
    // The program was started for an automation client.
    virtual bool IsAutomationStart() = 0;

    // The script services of one tool object (file dialogs, filters,
    // conversions, checks).
    virtual std::unique_ptr<CquorinToolScriptsApi> MakeScriptServices() = 0;
};
