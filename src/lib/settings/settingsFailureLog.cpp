/*
 * Keeps one process-wide pointer to the failure log and passes reports to it, dropping them while
 * it is null.
 */
#include "lib/settings/settingsFailureLog.h"

#include <atomic>

namespace varnel {

namespace {

std::atomic<SettingsFailureLog*> theLog{nullptr};

}  // namespace

void SetSettingsFailureLog(SettingsFailureLog* log) {
    theLog.store(log);
}

void ReportSettingsFailure(std::string_view text) {
    // Loaded once, so the null test and the call see the same pointer even if another thread
    // changes it in between.
    if (SettingsFailureLog* log = theLog.load()) {
        log->Report(text);
    }
}

}  // namespace varnel
