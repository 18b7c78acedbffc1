// What the settings object asks of the system while it starts: where the
// program lies, the current folder, the environment, the user's documents and
// temporary folders, the clock and the user's settings store. Tests hand in their own answers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/settings/regIniAccessor.h"

struct DdataLocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class CdataAppParamHost {
  public:
    virtual ~CdataAppParamHost() = default;

    // The program's folder, ending with "/".
    virtual std::string GetProgramFolder() const = 0;
    // False when the system cannot tell the current folder.
    virtual bool GetCurrentFolder(std::string* folder) const = 0;
    // "" when the variable is unset.
    virtual std::string GetEnv(std::string_view name) const = 0;
    // The user's documents folder ending with "/", "" when unknown.
    virtual std::string GetDocumentsFolder() const = 0;
    // The temporary folder, ending with "/".
    virtual std::string GetTempFolder() const = 0;
    virtual DdataLocalTime Now() const = 0;
    // An accessor of the user's settings store opened on the key base\\section;
    // null when there is no store.
    virtual std::unique_ptr<varnel::RegIniAccessor> OpenUserStore(
        std::string_view base, std::string_view section) const = 0;
};

// The answers of the running system.
std::unique_ptr<CdataAppParamHost> MakeSystemAppParamHost();
