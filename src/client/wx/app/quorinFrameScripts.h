// The main frame's side of its script runs: the tray icon, status bar and
// script bar while a script runs, and the script's end ("WM_SCRIPT_END_NOTIFY"), after
// which the frame lays out its document area again when the script chose a
// file to open in the automation's file dialog.
#pragma once

#include <memory>
#include <string>

#include "client/wx/app/quorinScriptRun.h"

class CquorinMainFrame;
class CquorinMessageEvent;

class CquorinFrameScripts : public CquorinScriptRunHost {
  public:
    // direction answers the active document window's direction.
    CquorinFrameScripts(CquorinMainFrame& frame, std::function<int()> direction);
    ~CquorinFrameScripts() override;

    CquorinScriptRun& Run() { return *run_; }

    // ---- CquorinScriptRunHost ----
    wxWindow& ScriptWindow() override;
    CmsgApi& ScriptMessages() override;
    int ScriptDirection() override { return direction_(); }
    void ShowScriptTray(bool show, const std::string& tip) override;
    void AnimateScriptTray(bool run) override;
    void SetScriptStatusText(const std::string& text) override;
    void ShowScriptBar(const std::string& scriptPath) override;

  private:
    void OnScriptEndNotify(CquorinMessageEvent& event);

    CquorinMainFrame& frame_;
    std::function<int()> direction_;
    std::unique_ptr<CquorinScriptRun> run_;
};
