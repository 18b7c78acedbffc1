// Prints a laid-out printout into a file without the toolkit's printer:
// the pages asked for are laid on the file's sheets as the print dialog's
// choices say (copies, collate, reverse, odd or even sheets, scale, pages
// per sheet; client/view/print/printSheets.h), each drawn through a graphics
// context on a cairo surface of the paper's size (PDF, PostScript or SVG, as
// the print dialog's file printer offers), in the job's 300-dpi units. The
// file is written as a save is (ReplaceFileContents, platform/fileSystem.h),
// only when every page was drawn.
#pragma once

#include <wx/gdicmn.h>

#include <string>

#include "platform/wx/printFileCatchWx.h"

class CquorinPrintout;

// The printout has been laid out (Prepare) for the paper. False (target
// untouched) when a choice cannot go to a file or leaves no sheet, a page
// cannot be drawn or the file cannot be written; failure is what the failed
// save's message (40230) says: the file, why and what to do.
bool PrintToFile(CquorinPrintout& printout, const wxSize& paperMm,
                 const platwx::PrintFileChoice& choice, std::string* failure);
