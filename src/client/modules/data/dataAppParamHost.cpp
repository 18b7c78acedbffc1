/*
 * Answers the settings object's questions about the running system: folders, environment variables
 * and local time. Names and values are converted from UTF-8 to Shift-JIS before they are returned.
 * A failed folder lookup gives an empty string or false, and the folders except the current one
 * end in a slash.
 */
#include "client/modules/data/dataAppParamHost.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/codePage.h"

namespace {

// The system speaks UTF-8; the program's text is Shift-JIS.
std::string WithSlash(std::string folder) {
    // An empty folder stays empty, so a failed lookup does not turn into the root folder. A slash
    // is never the second byte of a Shift-JIS character, so testing the last byte is enough.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

class CdataSystemHost : public CdataAppParamHost {
  public:
    std::string GetProgramFolder() const override {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : plat::SjisFromUtf8(WithSlash(exe.parent_path().string()));
    }

    bool GetCurrentFolder(std::string* folder) const override {
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        // On failure the caller's string is left untouched.
        if (ec) {
            return false;
        }
        *folder = plat::SjisFromUtf8(cwd.string());
        return true;
    }

    std::string GetEnv(std::string_view name) const override {
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? plat::SjisFromUtf8(value) : std::string();
    }

    std::string GetDocumentsFolder() const override {
        std::string data = GetEnv("XDG_DATA_HOME");
        // A variable that is unset and one that is empty count the same here. With HOME as /home/u
        // the fallback gives /home/u/.local/share/.
        if (!data.empty()) {
            return WithSlash(data);
        }
        std::string home = GetEnv("HOME");
        return home.empty() ? std::string() : WithSlash(home) + ".local/share/";
    }

    std::string GetTempFolder() const override {
        std::string tmp = GetEnv("TMPDIR");
        return WithSlash(tmp.empty() ? "/tmp" : tmp);
    }

    DdataLocalTime Now() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The C library counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
        return DdataLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                              local.tm_hour,        local.tm_min,     local.tm_sec};
    }
};

}  // namespace

std::unique_ptr<CdataAppParamHost> MakeSystemAppParamHost() {
    return std::make_unique<CdataSystemHost>();
}
