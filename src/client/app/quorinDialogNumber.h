// The checks behind the dialogs' number and length fields (DlgGetNumber,
// DlgCheckTextLength): the window part shows the message and selects the
// field, the decision is made here.
#pragma once

#include <string>
#include <string_view>

struct DquorinFieldCheck {
    bool ok = true;
    // Shift-JIS message to show when not ok.
    std::string message;
};

// An empty text is accepted and leaves value alone. Otherwise every character
// must be a half-width digit and the number lie in [min, max]; a number too
// large for int is out of range, never wrapped. A valid number is stored.
DquorinFieldCheck CheckDialogNumber(std::string_view text, int min, int max, int* value);

// A text longer than maximum bytes is refused.
DquorinFieldCheck CheckDialogTextLength(std::string_view text, int maximum);
