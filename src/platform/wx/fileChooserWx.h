// File choosers that have no folder of their own to open in.
//
// The toolkit's chooser without a folder opens in the program's working
// folder, wherever the program was started from. A user who has just taken
// a file from a folder looks for the next one there, as the choosers that
// remember their own folder do; so every chooser shown here opens where the
// last file chosen in this run came from, and notes its own choice.
#pragma once

#include <wx/string.h>

class wxFileDialog;

namespace platwx {

// Shows the chooser modally, in the folder of the last file chosen when it
// was given no folder; on OK notes the folder of the path it gives.
int ShowFileChooser(wxFileDialog& dialog);
// Notes the folder of a file chosen by a chooser that keeps a folder of its
// own, so that the others open there too.
void NoteChosenFile(const wxString& path);
// The path the chooser gave; of a choice of several files, the first, which
// names their folder (the toolkit has no single path for them).
wxString ChosenPath(const wxFileDialog& dialog);

}  // namespace platwx
