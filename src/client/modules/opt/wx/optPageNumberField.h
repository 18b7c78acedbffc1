// What the environment settings pages share: the message box through which
// they ask and warn (tests answer in its place), and the check of a number
// field before the user may leave the page.
#pragma once

#include <wx/string.h>

#include <functional>

class wxTextEntry;
class wxWindow;

// Shows text with caption and the message box style; the answer is wxYES,
// wxNO or wxOK.
using CoptPageAsk = std::function<int(const wxString& text, const wxString& caption, long style)>;

// The toolkit's message box.
int AskByMessageBox(const wxString& text, const wxString& caption, long style);

// Shows a plain message: the program's name as caption, an OK button.
void TellByMessageBox(const CoptPageAsk& ask, const wxString& text);

// The field must be empty or hold half-width digits with a value from low to
// high. Otherwise the user is told why, the field gets the focus with its
// text selected, and false keeps the page; value then stays as it was.
bool CheckNumberField(wxWindow* field, wxTextEntry* entry, int low, int high,
                      const CoptPageAsk& ask, int* value);
