// Sends what the settings accessors could only report as a default or a
// false (failed writes, unreadable stores) to the trace log.
#pragma once

#include <string_view>

#include "lib/settings/settingsFailureLog.h"

class CsettingsTraceLog : public varnel::SettingsFailureLog {
  public:
    void Report(std::string_view text) override;
};
