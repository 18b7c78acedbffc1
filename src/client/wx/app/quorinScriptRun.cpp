#include "client/wx/app/quorinScriptRun.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "client/app/quorinScriptCommandLine.h"
#include "client/script/scriptInterpreter.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

namespace {

// The bound of what a script's error output may hold, as of the files a
// script hands the program: a traceback is some kilobytes, but the script
// writes as much as it likes.
constexpr size_t kMaxErrorOutputBytes = size_t{64} << 20;

}  // namespace

CquorinScriptRun::CquorinScriptRun(CquorinScriptRunHost& host)
    : host_(host), window_(&host.ScriptWindow()), process_([](std::function<void()> call) {
          if (wxTheApp != nullptr) {
              wxTheApp->CallAfter(std::move(call));
          }
      }) {}

CquorinScriptRun::~CquorinScriptRun() {
    *alive_ = false;
}

bool CquorinScriptRun::RunScript(int direction, const DfileScriptRun& script, bool wait,
                                 bool show) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::RunScript() kind=%d wait=%d\n", direction,
                         wait ? 1 : 0);
    wxBusyCursor busy;
    if (!execProcess(show, script.scriptPath,
                     BuildScriptProcess(script, ScriptRunnerPath(), direction))) {
        return false;
    }
    waited_ = wait;
    if (!wait) {
        return true;
    }
    std::shared_ptr<bool> alive = alive_;
    waitScript();
    return *alive && !process_.IsRunning() && !aborted_ && process_.GetExitCode() == 0;
}

bool CquorinScriptRun::execProcess(bool show, const std::string& scriptPath,
                                   const plat::ChildProcessRun& given) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::execProcess() CommandLine = %s\n",
                         given.argv.empty() ? "" : given.argv.front().c_str());
    startError_.clear();
    aborted_ = false;
    if (!window_) {
        return false;
    }
    if (show) {
        host_.ShowScriptTray(true, std::string());
        host_.AnimateScriptTray(true);
    }
    // What goes wrong in a script reaches the user from its error output;
    // a script already running keeps its own file.
    plat::ChildProcessRun run = given;
    const bool busy = process_.IsRunning();
    if (!busy) {
        errorOutput_.clear();
        errorPath_.clear();
        // A file of the user's alone, of a name nobody could foresee: in the
        // shared temporary folder another user could otherwise have put a
        // link or a fifo at a name of this process's id, for the script's
        // error output to be written through or to wait on.
        if (std::string folder;
            plat::GetTempFolder(&folder) == 0 &&
            plat::CreateUniqueFile(folder, "tolvane-script-", ".err", &errorPath_) == 0) {
            run.stderrPath = errorPath_;
        }
    }
    const int error = process_.Start(run, [this](int) { OnProcessEnd(); });
    if (error != 0) {
        if (!busy) {
            // Made before the start: a script that could not start left it
            // empty.
            RemoveErrorFile();
        }
        currentScript_.clear();
        if (show) {
            host_.AnimateScriptTray(false);
            host_.ShowScriptTray(false, std::string());
        }
        startError_ = error == EBUSY ? plat::Sjis("スクリプト実行中のため実行できません。")
                                     : ScriptStartFailureText(scriptPath, error);
        host_.ScriptMessages().Display(kMsgStyleCaution, startError_);
        return false;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::execProcess() pid=%d\n", process_.GetProcessId());
    currentScript_ = scriptPath;
    if (show) {
        const std::string running = scriptPath + plat::Sjis(" スクリプト実行中...");
        host_.SetScriptStatusText(running);
        host_.ShowScriptTray(true, plat::Sjis("Tolvane ") + running);
        host_.ShowScriptBar(scriptPath);
    }
    return true;
}

void CquorinScriptRun::waitScript() {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::waitScript()\n");
    if (!process_.IsRunning()) {
        return;
    }
    // The events of the program go on while the script runs: its end is one
    // of them. The loop object makes the wait work before the main loop runs
    // as well.
    std::shared_ptr<bool> alive = alive_;
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (*alive && window_ && process_.IsRunning()) {
        loop.Dispatch();
    }
}

void CquorinScriptRun::killScriptProcess() {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::killScriptProcess()\n");
    if (process_.Kill()) {
        aborted_ = true;
    }
}

void CquorinScriptRun::OnToolScriptEnd() {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::OnToolScriptEnd()\n");
    host_.AnimateScriptTray(false);
    host_.ShowScriptTray(false, std::string());
    if (!process_.IsRunning()) {
        return;
    }
    killScriptProcess();
    host_.ScriptMessages().Display(
        kMsgStyleCaution, plat::Sjis("スクリプトの実行を中断しました。\n%s"), currentScript_);
    currentScript_.clear();
}

void CquorinScriptRun::StopThen(std::function<void()> then) {
    afterStop_ = std::move(then);
    killScriptProcess();
}

std::string CquorinScriptRun::TakeErrorOutput(std::string* refused) {
    std::string output;
    if (errorPath_.empty()) {
        return output;
    }
    uint64_t size = 0;
    const int read = plat::ReadWholeFileUpTo(errorPath_, kMaxErrorOutputBytes, &output, &size);
    if (read == EFBIG) {
        *refused = currentScript_ + plat::Sjis(" のエラー出力を読み込めません: ") + errorPath_ +
                   "\n" +
                   plat::FileTooLargeText(
                       size, kMaxErrorOutputBytes,
                       plat::Sjis("スクリプトがエラー出力に書く量を減らしてください。"));
    } else if (read != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("script error output %s: read %d\n", errorPath_.c_str(), read);
    }
    RemoveErrorFile();
    return output;
}

void CquorinScriptRun::RemoveErrorFile() {
    if (errorPath_.empty()) {
        return;
    }
    if (const int removed = plat::RemoveFile(errorPath_); removed != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("script error output %s: removed %d\n", errorPath_.c_str(), removed);
    }
    errorPath_.clear();
}

void CquorinScriptRun::OnProcessEnd() {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("gWaitProcess dwCode=%d\n", process_.GetExitCode());
    std::string refused;
    errorOutput_ = TakeErrorOutput(&refused);
    if (!errorOutput_.empty()) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("script error output: %s\n", plat::SjisFromUtf8(errorOutput_));
    }
    host_.AnimateScriptTray(false);
    host_.ShowScriptTray(false, std::string());
    host_.SetScriptStatusText(std::string());
    host_.ShowScriptBar(std::string());
    if (window_) {
        PostQuorinMessage(*window_, EquorinMessage::kScriptEndNotify);
    }
    if (std::function<void()> then = std::move(afterStop_)) {
        afterStop_ = nullptr;
        then();
        return;
    }
    if (!refused.empty()) {
        host_.ScriptMessages().Display(kMsgStyleCaution, "%s", refused);
    }
    // A script nobody waits for tells the user of its failure here.
    if (!waited_ && !aborted_ && process_.GetExitCode() != 0) {
        host_.ScriptMessages().Display(
            kMsgStyleCaution, "%s",
            ScriptExitFailureText(currentScript_, process_.GetExitCode(), errorOutput_));
    }
}

int CquorinScriptRun::Run(const DfileScriptRun& run, std::string* description) {
    std::shared_ptr<bool> alive = alive_;
    const bool done = RunScript(host_.ScriptDirection(), run, true);
    if (!*alive || (!done && process_.IsRunning())) {
        // The program's window went while the script ran.
        *description = plat::Sjis("スクリプトの終了を待てませんでした。");
        return -1;
    }
    if (!done) {
        if (!startError_.empty()) {
            *description = startError_;
            return -1;
        }
        *description =
            aborted_ ? plat::Sjis("スクリプトの実行を中断しました。")
                     : ScriptExitFailureText(run.scriptPath, process_.GetExitCode(), errorOutput_);
        return process_.GetExitCode() != 0 ? process_.GetExitCode() : -1;
    }
    return 0;
}
