// What the running program does with a failed assertion of the toolkit: it
// writes one line to the trace and carries on. The toolkit's own handler
// shows a dialog whose buttons can stop the program, and a translator would
// lose the unsaved work of every open document to a check of the toolkit's
// programmer. A developer's build also says it on standard error.
#pragma once

#include <wx/string.h>

// Writes the trace line of one failed assertion.
void TraceToolkitAssertion(const wxString& file, int line, const wxString& function,
                           const wxString& condition, const wxString& message);

// Makes TraceToolkitAssertion the toolkit's assertion handler.
void InstallToolkitAssertHandler();
