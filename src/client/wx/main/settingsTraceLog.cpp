/*
 * Passes each reported settings failure on to the trace file, one entry a report.
 */
#include "client/wx/main/settingsTraceLog.h"

#include "components/msgdesk/traceApi.h"

void CsettingsTraceLog::Report(std::string_view text) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CsettingsTraceLog::Report %s\n", text);
}
