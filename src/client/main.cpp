// Console start of the program until the window shell exists: reports the
// folders it runs with.
#include <cstdio>
#include <cstring>
#include <string>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "client/settingsTraceLog.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// Prints one folder; false when the system cannot tell it.
bool ReportFolder(const char* label, int (*get)(std::string*)) {
    std::string folder;
    int error = get(&folder);
    if (error != 0) {
        std::fprintf(stderr, "tolvane: cannot find the %s folder: %s\n", label,
                     std::strerror(error));
        return false;
    }
    std::printf("tolvane: %s folder %s\n", label, plat::Utf8FromSjis(folder).c_str());
    return true;
}

void Report(const char* label, const std::string& text) {
    std::printf("tolvane: %s %s\n", label, plat::Utf8FromSjis(text).c_str());
}

// Starts the settings object as the application will: the user's folders and
// settings are created on the first run and read back on the next.
bool StartSettings() {
    CdataAppParam param;
    if (param.Init() == 0) {
        std::fprintf(stderr, "tolvane: %s\n", plat::Utf8FromSjis(param.GetInitError()).c_str());
        return false;
    }
    CtraceApi::SetLogFolder(param.GetWorkPath());
    Report("install folder", param.GetInstallPath());
    Report("user folder", param.GetUserPath());
    Report("work folder", param.GetWorkPath());
    Report("translation memory folder", param.GetUserTMPath());
    Report("settings key", param.GetRegistryBase());
    const LOGFONT& font = param.FontColor().japaneseFont;
    std::printf("tolvane: editor font %s (%s), %d points\n",
                plat::Utf8FromSjis(font.lfFaceName).c_str(), MapFontFace(font.lfFaceName).c_str(),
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

int main() {
    CsettingsTraceLog settingsLog;
    varnel::SetSettingsFailureLog(&settingsLog);

    bool ok = ReportFolder("program", plat::GetProgramFolder);
    ok = ReportFolder("system", plat::GetSystemFolder) && ok;
    ok = ReportFolder("documents", plat::GetDocumentsFolder) && ok;
    ok = ReportFolder("temporary", plat::GetTempFolder) && ok;
    ok = StartSettings() && ok;
    varnel::SetSettingsFailureLog(nullptr);
    return ok ? 0 : 1;
}
