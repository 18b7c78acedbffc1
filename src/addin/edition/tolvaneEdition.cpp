// tolvane-edition: records an installed edition of the program in a machine
// settings store, as the installation does, so that the word-processor
// add-in offers it: "SOFTWARE\Varnel\Tolvane\<product key>" with
// "ProductName" and "TolvanePath" (UTF-8 arguments, stored as Shift-JIS).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/codePage.h"
#include "platform/settingsStore.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(
            stderr,
            "usage: tolvane-edition <store file> <product key> <product name> <program path>\n");
        return 2;
    }
    const std::filesystem::path store = argv[1];
    std::error_code error;
    std::filesystem::create_directories(store.parent_path(), error);
    plat::SettingsStore machine(store.string(), false);
    const std::string key = std::string("SOFTWARE\\Varnel\\Tolvane\\") + argv[2];
    const plat::SettingsValue name{plat::SettingsValueType::kString, 0,
                                   plat::SjisFromUtf8(argv[3])};
    const plat::SettingsValue path{plat::SettingsValueType::kString, 0,
                                   plat::SjisFromUtf8(argv[4])};
    if (machine.SetValue(key, "ProductName", name) != plat::StoreStatus::kOk ||
        machine.SetValue(key, "TolvanePath", path) != plat::StoreStatus::kOk) {
        std::fprintf(stderr, "tolvane-edition: could not write %s: %s\n", argv[1],
                     machine.LastError().c_str());
        return 1;
    }
    return 0;
}
