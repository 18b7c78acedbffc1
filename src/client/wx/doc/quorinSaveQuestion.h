// The question asked before unsaved work is closed: Yes saves, No discards,
// Cancel (also Escape and the window's close box) keeps the window open.
#pragma once

#include <string>

#include "client/doc/quorinDocHostApi.h"

class wxWindow;

class wxString;

// title is the document's title (Shift-JIS); caption the message boxes'.
EquorinSaveAnswer AskSaveChangesWx(wxWindow* parent, const wxString& caption,
                                   const std::string& title);
