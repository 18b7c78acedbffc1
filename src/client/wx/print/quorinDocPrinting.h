// Printing of one document window: print with the desktop's print dialog
// (57607) or straight to the printer (57608), print preview (57609) in a
// preview window whose bar also offers page setup. What the dialog sends to
// its file printer the program writes itself, as it writes a save. The view's printing flag is set
// for as long as a job or a preview runs, so the document's editing commands stay disabled. The job
// is laid out before anything is shown; a document that does not fit the page is refused with a
// message saying why.
#pragma once

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/wx/printFileCatchWx.h"

class CmsgApi;
class CdataAppParam;
class CquorinPrintout;
class CquorinView;
class CprintTextSourceApi;
class wxFrame;
class wxWindow;

struct DprintDocumentLink {
    CquorinView* view = nullptr;
    CdataAppParam* app = nullptr;
    CmsgApi* messages = nullptr;
    int direction = 0;
    // The document's title and full path (Shift-JIS).
    std::function<void(std::string* title, std::string* path)> names;
};

// The program's printer and paper, shared by every window.
wxPrintData& QuorinPrintData();

class CquorinDocPrinting {
  public:
    CquorinDocPrinting(wxWindow* window, DprintDocumentLink link);
    ~CquorinDocPrinting();

    // Who tells the document's title and path.
    void SetNames(std::function<void(std::string* title, std::string* path)> names) {
        link_.names = std::move(names);
    }
    // 57607 (prompt) and 57608.
    void Print(bool prompt);
    // 57609; an open preview is raised.
    void Preview();
    wxFrame* PreviewFrame() const { return preview_.get(); }
    void ClosePreview();
    // The page setup dialog over the settings; true when it stored a change.
    bool PageSetup(wxWindow* parent);
    // Prints into the file the print dialog's file printer was given, as a
    // save is written; false with a message when it could not.
    bool PrintToFile(const platwx::PrintFileChoice& choice, const wxSize& paperMm);

  private:
    std::unique_ptr<CquorinPrintout> MakePrintout(int openAt);
    std::unique_ptr<CprintTextSourceApi> MakeSource();
    // Lays the job out for the paper; false after telling the user why
    // there is nothing to print.
    bool Ready(CquorinPrintout& printout, const wxSize& paperMm);
    void SetPrinting(bool printing);
    void PreviewClosed(int page, int zoom);

    wxWindow* window_;
    DprintDocumentLink link_;
    wxWeakRef<wxFrame> preview_;
    // The last preview's page and zoom, for the next one.
    int previewZoom_ = 0;
};
