// The program: starts this run's trace file, keeps its own folders for the
// user only, traces the folders it runs with, and runs the application. A
// plain start prints nothing; "--trace" or TOLVANE_TRACE=1 echoes the trace
// on standard error.
#include <wx/app.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "client/app/quorinCommandLineInfo.h"
#include "client/automation/quorinAutomationRegistration.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/main/settingsTraceLog.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

wxIMPLEMENT_APP_NO_MAIN(CquorinApp);

namespace {

constexpr std::string_view kTraceSwitch = "--trace";

bool EchoRequested(int argc, char** argv) {
    const char* env = std::getenv("TOLVANE_TRACE");
    if (env != nullptr && std::string_view(env) == "1") {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == kTraceSwitch) {
            return true;
        }
    }
    return false;
}

void StartTrace(bool echo) {
    CtraceApi::SetEchoToStderr(echo);
    std::string folder = CtraceApi::DefaultLogFolder();
    int error = folder.empty() ? ENOENT : CtraceApi::StartLogFile(folder);
    if (error != 0) {
        // The trace goes on to standard error; say once why.
        std::fprintf(stderr, "tolvane: cannot write the trace log in %s: %s\n",
                     folder.empty() ? "the state folder" : folder.c_str(), std::strerror(error));
    }
}

// Settings and cache hold the user's texts, and the web view keeps the
// pages' data and cache in the program's data and cache folders: these
// folders are the user's alone, while what the user saves elsewhere gets
// the user's umask.
void KeepOwnFoldersPrivate() {
    const std::string folders[] = {plat::XdgBaseDiskFolder("XDG_CONFIG_HOME", ".config"),
                                   plat::XdgBaseDiskFolder("XDG_DATA_HOME", ".local/share"),
                                   plat::XdgBaseDiskFolder("XDG_CACHE_HOME", ".cache")};
    for (const std::string& base : folders) {
        if (base.empty()) {
            continue;
        }
        const std::string folder = base + "/tolvane";
        bool narrowed = false;
        const int error = plat::MakePrivateDiskFolder(folder, &narrowed);
        if (error != 0 || narrowed) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile(
                "main %s %s", plat::SjisFromUtf8(folder),
                error != 0 ? std::strerror(error) : "was open to others: now the user's alone");
        }
    }
}

// Traces one folder; false when the system cannot tell it.
bool TraceFolder(const char* label, int (*get)(std::string*)) {
    std::string folder;
    int error = get(&folder);
    if (error != 0) {
        std::fprintf(stderr, "tolvane: cannot find the %s folder: %s\n", label,
                     std::strerror(error));
        return false;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("main %s %s", label, folder);
    return true;
}

// "--regserver" and "--unregserver" only write or remove the activation
// file; they need no display. -1 for any other start.
int RunRegistration(int argc, char** argv) {
    CquorinCommandLineInfo commandLine;
    commandLine.Parse(argc, argv);
    const int command = commandLine.m_nShellCommand;
    if (command != CquorinCommandLineInfo::AppRegister &&
        command != CquorinCommandLineInfo::AppUnregister) {
        return -1;
    }
    std::string error;
    if (UpdateAutomationRegistration(command == CquorinCommandLineInfo::AppRegister, &error) != 0) {
        std::fprintf(stderr, "tolvane: cannot update the automation registration: %s\n",
                     error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    StartTrace(EchoRequested(argc, argv));
    KeepOwnFoldersPrivate();
    CsettingsTraceLog settingsLog;
    varnel::SetSettingsFailureLog(&settingsLog);

    bool ok = TraceFolder("program folder", plat::GetProgramFolder);
    ok = TraceFolder("system folder", plat::GetSystemFolder) && ok;
    ok = TraceFolder("documents folder", plat::GetDocumentsFolder) && ok;
    ok = TraceFolder("temporary folder", plat::GetTempFolder) && ok;
    int result = ok ? RunRegistration(argc, argv) : 1;
    if (ok && result < 0) {
        // Opening the display, GTK looks for visuals that GL can draw on,
        // which loads and starts the GL driver: about a fifth of the start's
        // work. The program draws nothing with GL, and the web view draws its
        // pages without it. A choice the user made stays.
        setenv("GDK_GL", "disable", 0);
        CquorinApp::KeepArguments(argc, argv);
        // No thread of ours may run until the toolkit has started: without a
        // session bus, GTK's accessibility bridge forks to look for one, and a
        // child forked while another thread held a lock never ends.
        wxEntry(argc, argv);
        result = CquorinApp::ExitCode();
    }
    varnel::SetSettingsFailureLog(nullptr);
    CtraceApi::StopLogFile();
    return result;
}
