#include "lib/settings/makeSettingsFilePath.h"

#include "platform/pathUtil.h"

namespace varnel {

std::string MakeSettingsFilePath(std::string_view folder) {
    return MakeSettingsFilePath(folder, "DefaultSettings.ini");
}

std::string MakeSettingsFilePath(std::string_view folder, std::string_view fileName) {
    return CombinePath(folder.empty() ? GetModuleDir() : std::string(folder), fileName);
}

}  // namespace varnel
