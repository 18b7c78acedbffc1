// Prints a printout into a PDF file without a printer: each page is drawn
// through a graphics context on a cairo PDF surface of the paper's size, in
// the job's 300-dpi units. The file is written, as ReplaceFileContents
// (platform/fileSystem.h) writes one, only when every page was drawn.
#pragma once

#include <wx/gdicmn.h>

#include <string>

class CquorinPrintout;

// False (target untouched) when the job has no pages or the file cannot be
// written; error says why. The path is program text (Shift-JIS).
bool PrintToPdfFile(CquorinPrintout& printout, const wxSize& paperMm, const std::string& path,
                    std::string* error);
