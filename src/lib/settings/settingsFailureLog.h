// Where the settings accessors report what their callers only see as a
// default or a false: failed writes, creates and deletes, and stores that
// exist but cannot be read. The program connects it to its trace log at
// start-up; until then nothing is reported beyond the results.
#pragma once

#include <string_view>

namespace varnel {

class SettingsFailureLog {
  public:
    // One line of text: what failed, on which file or key, and why.
    virtual void Report(std::string_view text) = 0;
    virtual ~SettingsFailureLog() = default;
};

// The log stays owned by the caller; null disconnects it.
void SetSettingsFailureLog(SettingsFailureLog* log);
void ReportSettingsFailure(std::string_view text);

}  // namespace varnel
