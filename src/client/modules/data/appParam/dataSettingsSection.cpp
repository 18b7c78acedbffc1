/*
 * Limits a count, tracing only a changed one: with cap 20, 25 gives 20 and -3 gives 0. std::clamp
 * needs a cap of at least 0.
 */
#include "client/modules/data/appParam/dataSettingsSection.h"

#include <algorithm>

#include "components/msgdesk/traceApi.h"

int ClampSettingsCount(int count, int cap, std::string_view key) {
    int clamped = std::clamp(count, 0, cap);
    if (clamped != count) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("settings value %s=%d out of range, %d used", key, count, clamped);
    }
    return clamped;
}
