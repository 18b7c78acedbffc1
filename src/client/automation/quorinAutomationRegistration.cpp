/*
 * Finds the program and data folders, derives the bus name from the installed product key, then
 * writes or removes the activation file; the first failing step ends the work.
 */
#include "client/automation/quorinAutomationRegistration.h"

#include <cstring>

#include "client/automation/quorinActivationFile.h"
#include "client/automation/quorinAutomationNames.h"
#include "platform/fileSystem.h"
#include "platform/iniFile.h"

namespace {

constexpr const char* kInstallDefaults = "TolvaneSettings.ini";
constexpr const char* kProgramName = "tolvane";

}  // namespace

int UpdateAutomationRegistration(bool add, std::string* error) {
    std::string programFolder;
    std::string dataFolder;
    int result = plat::GetProgramFolder(&programFolder);
    if (result == 0) {
        result = plat::GetDocumentsFolder(&dataFolder);
    }
    if (result != 0) {
        *error = std::strerror(result);
        return result;
    }
    // The file name is appended directly, so the folder must end with its separator. Without the
    // key the default product key is used. Adding and removing derive the name alike, so removal
    // finds the file while the key is unchanged.
    const std::string productKey = plat::IniFile(programFolder + kInstallDefaults)
                                       .GetString("RegistryKey", "Product")
                                       .value_or(std::string(kDefaultProductKey));
    const std::string busName = AutomationBusName(productKey);
    result = add ? RegisterActivation(dataFolder, busName, programFolder + kProgramName)
                 : UnregisterActivation(dataFolder, busName);
    if (result != 0) {
        *error = ActivationFilePath(dataFolder, busName) + ": " + std::strerror(result);
    }
    return result;
}
