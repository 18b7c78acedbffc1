// Paths of settings files beside the program.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// The folder joined with "DefaultSettings.ini"; an empty folder means the
// program's own folder.
std::string MakeSettingsFilePath(std::string_view folder);
// The same with any file name.
std::string MakeSettingsFilePath(std::string_view folder, std::string_view fileName);

}  // namespace varnel
