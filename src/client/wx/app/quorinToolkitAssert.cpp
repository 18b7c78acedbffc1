/*
 * Formats a failed toolkit assertion as one UTF-8 sentence and writes it to the trace with its
 * file and line, then returns so the program goes on. Nothing arrives here until
 * InstallToolkitAssertHandler has run.
 */
#include "client/wx/app/quorinToolkitAssert.h"

#include <wx/debug.h>

#include <cstdio>
#include <string>

#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

void TraceToolkitAssertion(const wxString& file, int line, const wxString& function,
                           const wxString& condition, const wxString& message) {
    const std::string text = "toolkit assertion \"" + condition.utf8_string() + "\" failed in " +
                             function.utf8_string() + ": " + message.utf8_string();
    CtraceApi::TraceInfo(file.utf8_string(), line, 1);
    // The trace takes Shift-JIS, so the text is converted here; the standard error line below
    // keeps the UTF-8 form.
    CtraceApi::TraceFile("%s\n", plat::SjisFromUtf8(text));
#ifndef NDEBUG
    std::fprintf(stderr, "tolvane: %s:%d: %s\n", file.utf8_string().c_str(), line, text.c_str());
#endif
}

void InstallToolkitAssertHandler() {
    wxSetAssertHandler(TraceToolkitAssertion);
}
