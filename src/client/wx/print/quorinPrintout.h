// One print job or preview of a document window as the toolkit's printout:
// it lays the whole document out before the first page (on the paper the
// printer or preview reports), and draws each page through the toolkit-free
// page painter in 300-dpi units fitted to the paper.
#pragma once

#include <wx/print.h>

#include <memory>
#include <string>

#include "client/modules/data/appParam/dataPrintInfo.h"
#include "client/view/print/printLayout.h"
#include "client/view/print/printPagePainter.h"
#include "client/wx/print/printDcCanvas.h"

class CprintTextSourceApi;

struct DprintJob {
    CdataPrintInfo settings;
    DprintFonts fonts;
    int direction = 0;
    std::string title;  // Shift-JIS
    std::string path;
    int openAtSentence = 0;
    bool previewTwoPages = false;
    bool previewZoomed = false;
};

class CquorinPrintout : public wxPrintout {
  public:
    CquorinPrintout(const DprintJob& job, std::unique_ptr<CprintTextSourceApi> source);
    ~CquorinPrintout() override;

    // Lays the document out on paper of the size (mm). The margin check's
    // result (0 accepted, 1 or 2 margins too large) comes first; then the
    // layout's.
    int Prepare(const wxSize& paperMm);
    EprintLayoutResult LayoutResult() const { return layoutResult_; }
    int PageCount() const { return layout_.PageCount(); }
    int PageToOpen() const { return layout_.PageToOpen(); }
    // The device already draws in the job's units from the paper's corner.
    void SetDeviceInJobUnits(bool inJobUnits) { inJobUnits_ = inJobUnits; }

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool OnPrintPage(int page) override;

  private:
    DprintJob job_;
    std::unique_ptr<CprintTextSourceApi> source_;
    CprintDcCanvas canvas_;
    CprintLayout layout_;
    DprintDecoration decoration_;
    wxSize paperMm_;
    wxSize paper_;
    int marginResult_ = 0;
    EprintLayoutResult layoutResult_ = EprintLayoutResult::kNoText;
    bool inJobUnits_ = false;
};

// The paper of the print data in millimetres (A4 when it names none).
wxSize PrintPaperMm(const wxPrintData& data);
