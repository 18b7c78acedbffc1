/*
 * Sorts the toolkit's log records by level: debug and trace records end in the program's trace,
 * and the others pass on to the log target that was active before, which the new target owns and
 * flushes.
 */
#include "client/wx/app/quorinToolkitLog.h"

#include <string>
#include <utility>

#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

CquorinToolkitLog::CquorinToolkitLog(std::unique_ptr<wxLog> previous)
    : previous_(std::move(previous)) {}

CquorinToolkitLog::~CquorinToolkitLog() = default;

void CquorinToolkitLog::Flush() {
    if (previous_) {
        previous_->Flush();
    }
    wxLog::Flush();
}

void CquorinToolkitLog::DoLogRecord(wxLogLevel level, const wxString& msg,
                                    const wxLogRecordInfo& info) {
    if (level == wxLOG_Debug || level == wxLOG_Trace) {
        const std::string text = "toolkit note: " + msg.utf8_string();
        CtraceApi::TraceInfo(info.filename != nullptr ? info.filename : "", info.line, 4);
        CtraceApi::TraceFile("%s\n", plat::SjisFromUtf8(text));
        return;
    }
    if (previous_) {
        previous_->LogRecord(level, msg, info);
    }
}

void InstallToolkitLog() {
    // SetActiveTarget does not delete the target it replaces, so the old one is taken into a
    // unique_ptr first and lives as long as the new target.
    std::unique_ptr<wxLog> previous(wxLog::GetActiveTarget());
    wxLog::SetActiveTarget(new CquorinToolkitLog(std::move(previous)));
}
