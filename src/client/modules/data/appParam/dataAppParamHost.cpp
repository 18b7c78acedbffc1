/*
 * Answers the settings object's questions from the running system, through the platform helpers
 * and the C library. Folder calls that return 0 have succeeded; other results turn into an empty
 * string or a fallback, so callers get no error code. Paths and environment values read here
 * directly are converted from UTF-8 to Shift-JIS. The class holds no state, so its methods can be
 * called in any order.
 */
#include "client/modules/data/appParam/dataAppParamHost.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "lib/settings/registryAccessor.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

class CdataSystemHost : public CdataAppParamHost {
  public:
    std::string GetProgramFolder() const override {
        std::string folder;
        return plat::GetProgramFolder(&folder) == 0 ? folder : std::string();
    }

    bool GetCurrentFolder(std::string* folder) const override {
        std::string buffer(4096, '\0');
        // getcwd fails when the path and its terminator exceed the 4096 bytes; the caller's string
        // is then left untouched.
        if (getcwd(buffer.data(), buffer.size()) == nullptr) {
            return false;
        }
        *folder = plat::SjisFromUtf8(buffer.c_str());
        return true;
    }

    std::string GetEnv(std::string_view name) const override {
        // The view need not end in a NUL, which getenv requires, hence the temporary string.
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? plat::SjisFromUtf8(value) : std::string();
    }

    std::string GetDocumentsFolder() const override {
        std::string folder;
        return plat::GetDocumentsFolder(&folder) == 0 ? folder : std::string();
    }

    std::string GetTempFolder() const override {
        std::string folder;
        // The fallback keeps the closing slash, so a file name can be appended directly.
        return plat::GetTempFolder(&folder) == 0 ? folder : std::string("/tmp/");
    }

    DdataLocalTime Now() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
        localtime_r(&now, &local);
        return DdataLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                              local.tm_hour,        local.tm_min,     local.tm_sec};
    }

    std::unique_ptr<varnel::RegIniAccessor> OpenUserStore(std::string_view base,
                                                          std::string_view section) const override {
        auto accessor = std::make_unique<varnel::RegistryAccessor>();
        accessor->Open("HKCU", base, section);
        return accessor;
    }
};

}  // namespace

std::unique_ptr<CdataAppParamHost> MakeSystemAppParamHost() {
    return std::make_unique<CdataSystemHost>();
}
