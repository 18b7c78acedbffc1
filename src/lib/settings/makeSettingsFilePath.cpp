/*
 * Builds the path of a settings file by joining a folder, or the program folder when none is
 * given, with a file name.
 */
#include "lib/settings/makeSettingsFilePath.h"

#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace varnel {

std::string MakeSettingsFilePath(std::string_view folder) {
    return MakeSettingsFilePath(folder, "DefaultSettings.ini");
}

std::string MakeSettingsFilePath(std::string_view folder, std::string_view fileName) {
    if (!folder.empty()) {
        return CombinePath(folder, fileName);
    }
    std::string programFolder;
    // Without a program folder the result is empty rather than a bare file name, which would be
    // looked up in the current folder.
    if (plat::GetProgramFolder(&programFolder) != 0) {
        return {};
    }
    return CombinePath(programFolder, fileName);
}

}  // namespace varnel
