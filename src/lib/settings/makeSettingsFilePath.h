// Paths of settings files beside the program.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// The folder joined with "DefaultSettings.ini"; an empty folder means the
// program folder (plat::GetProgramFolder, which tests may move). Empty when
// the program folder is unknown.
std::string MakeSettingsFilePath(std::string_view folder);
// The same with any file name.
std::string MakeSettingsFilePath(std::string_view folder, std::string_view fileName);

}  // namespace varnel
