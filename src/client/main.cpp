// Start of the program until the window shell exists: starts this run's
// trace file and the settings object, and traces the folders it runs with.
// A plain start prints nothing; "--trace" or TOLVANE_TRACE=1 echoes the trace
// on standard error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "client/settingsTraceLog.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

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

void TraceText(const char* label, const std::string& text) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("main %s %s", label, text);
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
    TraceText(label, folder);
    return true;
}

// Starts the settings object as the application will: the user's folders and
// settings are created on the first run and read back on the next.
bool StartSettings() {
    CdataAppParam param;
    if (param.Init() == 0) {
        std::fprintf(stderr, "tolvane: %s\n", plat::Utf8FromSjis(param.GetInitError()).c_str());
        return false;
    }
    TraceText("install folder", param.GetInstallPath());
    TraceText("user folder", param.GetUserPath());
    TraceText("work folder", param.GetWorkPath());
    TraceText("translation memory folder", param.GetUserTMPath());
    TraceText("settings key", param.GetRegistryBase());
    const LOGFONT& font = param.FontColor().japaneseFont;
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    CtraceApi::TraceFile("main editor font %s (%s), %d points", font.lfFaceName,
                         plat::SjisFromUtf8(MapFontFace(font.lfFaceName)),
                         param.FontColor().editorPointSize);
    param.SaveSystem(nullptr);
    param.SaveSetup(nullptr);
    param.SaveFile(nullptr);
    param.SaveFont(nullptr);
    param.SaveEditor(nullptr);
    param.SaveTransMem(nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    StartTrace(EchoRequested(argc, argv));
    CsettingsTraceLog settingsLog;
    varnel::SetSettingsFailureLog(&settingsLog);

    bool ok = TraceFolder("program folder", plat::GetProgramFolder);
    ok = TraceFolder("system folder", plat::GetSystemFolder) && ok;
    ok = TraceFolder("documents folder", plat::GetDocumentsFolder) && ok;
    ok = TraceFolder("temporary folder", plat::GetTempFolder) && ok;
    ok = StartSettings() && ok;
    varnel::SetSettingsFailureLog(nullptr);
    CtraceApi::StopLogFile();
    return ok ? 0 : 1;
}
