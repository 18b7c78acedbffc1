// What a script run leaves in the application while it works: whether its
// tool object chose a file to open (1) or to save (2) in a file dialog, the
// document its application object handed it, and the last-error text (why
// the last call that failed failed; the tool object's trmGetErrMsg reads it). The main frame reads
// and clears both when the script ends. The document is held by a weak handle: it may close while
// the script runs.
#pragma once

#include <memory>
#include <string>

class CquorinDoc;

struct DquorinScriptState {
    int fileDialogState = 0;
    std::weak_ptr<CquorinDoc* const> document;
    std::string lastError;  // Shift-JIS

    CquorinDoc* Document() const {
        std::shared_ptr<CquorinDoc* const> alive = document.lock();
        return alive ? *alive : nullptr;
    }
};

// The application-wide record; used on the user-interface thread only.
inline DquorinScriptState& QuorinScriptState() {
    static DquorinScriptState state;
    return state;
}
