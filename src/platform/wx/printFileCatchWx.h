// The print dialog's own "Print to File" printer, taken from the toolkit:
// GTK writes that file by the name the user typed, following a link put in
// its place and waiting for ever on a fifo, which in a folder the user's
// team can write any member may have planted. While a catch lives, a job
// the toolkit's print dialog sends to a file is cancelled as it begins,
// before anything is written, and the user's choice is kept for the program
// to write as it writes a save, with every choice of the dialog that shapes
// the file (copies, collate, reverse, odd or even sheets, scale, pages per
// sheet and their order) for the program to carry into it. Printing to a printer and the dialog's
// preview are left as they were.
#pragma once

#include <wx/modalhook.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platwx {

enum class PrintFileFormat { kPdf, kPostScript, kSvg };

struct PrintFileChoice {
    // The file (Shift-JIS). When the program cannot write there, pathError
    // (an errno) or pathErrorText says why, and path is what the dialog named.
    std::string path;
    int pathError = 0;
    std::string pathErrorText;
    PrintFileFormat format = PrintFileFormat::kPdf;
    // The pages asked for, first and last of each range from 1; none: all.
    std::vector<std::pair<int, int>> pages;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    // GTK's GtkPageSet: 0 all sheets, 1 even, 2 odd.
    int sheetSet = 0;
    // Percent of the page's size.
    double scalePercent = 100;
    int pagesPerSheet = 1;
    // GTK's GtkNumberUpLayout, 0 (left to right, top to bottom) to 7.
    int sheetLayout = 0;
};

class PrintFileCatch : public wxModalDialogHook {
  public:
    PrintFileCatch() { Register(); }
    ~PrintFileCatch() override { Unregister(); }
    PrintFileCatch(const PrintFileCatch&) = delete;
    PrintFileCatch& operator=(const PrintFileCatch&) = delete;

    // The choice of the job that was to go to a file, if one was.
    const std::optional<PrintFileChoice>& Caught() const { return caught_; }

  protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

  private:
    struct Signals;

    bool previewing_ = false;
    std::optional<PrintFileChoice> caught_;
};

}  // namespace platwx
