// The main frame's script runs: a script is started through tolvane-script
// (or, for a file of no script kind, by itself), the tray icon and the status
// bar say that it runs, and its end reaches the frame as
// "WM_SCRIPT_END_NOTIFY". A caller that waits for the script keeps the
// event loop running meanwhile (the script may call back into the program
// through automation); the wait ends with the script, or when the window it
// was started for is gone. One script runs at a time.
//
// The file commands' opening, saving, inserting and filter scripts run here
// too (CfileScriptRunnerApi).
#pragma once

#include <wx/window.h>
// The weak reference needs the window class's traits first.
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>

#include "client/app/quorinScriptProcess.h"
#include "client/modules/file/fileScriptRunner.h"

class CmsgApi;

// What the script runs need of the main window.
class CquorinScriptRunHost {
  public:
    virtual ~CquorinScriptRunHost() = default;
    // The window the end is posted to; scripts run only while it exists.
    virtual wxWindow& ScriptWindow() = 0;
    virtual CmsgApi& ScriptMessages() = 0;
    // The direction of the active document window (-1 none).
    virtual int ScriptDirection() = 0;
    virtual void ShowScriptTray(bool show, const std::string& tip) = 0;
    virtual void AnimateScriptTray(bool run) = 0;
    virtual void SetScriptStatusText(const std::string& text) = 0;
    // The window's bar that names the running script (Shift-JIS path) and
    // offers its stop; an empty path hides it.
    virtual void ShowScriptBar(const std::string& scriptPath) = 0;
};

class CquorinScriptRun : public CfileScriptRunnerApi {
  public:
    explicit CquorinScriptRun(CquorinScriptRunHost& host);
    ~CquorinScriptRun() override;

    // Starts the script with the direction's switches; with wait, returns
    // once it has ended, false for a non-zero exit code. False when it could
    // not start (the user has been told why).
    bool RunScript(int direction, const DfileScriptRun& script, bool wait, bool show = true);
    // Starts the process; false (and the reason shown) when it cannot start.
    bool execProcess(bool show, const std::string& scriptPath, const plat::ChildProcessRun& given);
    // Returns when the script has ended or the window is gone.
    void waitScript();
    // Stops the running script; its end follows as for a natural end.
    void killScriptProcess();
    // The stop (36162) of the tray menu, the Tools menu and the script bar:
    // stops the script and says so.
    void OnToolScriptEnd();
    // Stops the script without a word and calls then once it has ended (the
    // program's close goes on).
    void StopThen(std::function<void()> then);

    bool IsScriptRunning() const { return process_.IsRunning(); }
    int GetExitCode() const { return process_.GetExitCode(); }
    const std::string& GetCurrentScriptPath() const { return currentScript_; }

    // ---- CfileScriptRunnerApi ----
    int Run(const DfileScriptRun& run, std::string* description) override;

  private:
    void OnProcessEnd();
    // What the script wrote to its standard error (UTF-8), read once it has
    // ended; the file goes. Output past the bound is not read: *refused then
    // says so, for the user.
    std::string TakeErrorOutput(std::string* refused);
    void RemoveErrorFile();

    CquorinScriptRunHost& host_;
    wxWeakRef<wxWindow> window_;
    CquorinScriptProcess process_;
    std::string currentScript_;
    std::string startError_;
    // The script's standard error, kept in a file while it runs.
    std::string errorPath_;
    std::string errorOutput_;
    // A caller waits for the script and reports its failure itself.
    bool waited_ = false;
    bool aborted_ = false;
    std::function<void()> afterStop_;
    // Cleared when this object goes, for a wait still on the stack.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
