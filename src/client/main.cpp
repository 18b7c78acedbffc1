// Console start of the program until the window shell exists: reports the
// folders it runs with.
#include <cstdio>
#include <cstring>
#include <string>

#include "client/settingsTraceLog.h"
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

}  // namespace

int main() {
    CsettingsTraceLog settingsLog;
    varnel::SetSettingsFailureLog(&settingsLog);

    bool ok = ReportFolder("program", plat::GetProgramFolder);
    ok = ReportFolder("system", plat::GetSystemFolder) && ok;
    ok = ReportFolder("documents", plat::GetDocumentsFolder) && ok;
    ok = ReportFolder("temporary", plat::GetTempFolder) && ok;
    varnel::SetSettingsFailureLog(nullptr);
    return ok ? 0 : 1;
}
