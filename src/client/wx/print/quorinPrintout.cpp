/*
 * Turns one print job into laid-out pages and paints them when asked. The constructor gathers the
 * header, footer and date values, Prepare checks the margins and lays the text out for one paper
 * size, and OnPrintPage paints from that layout. The toolkit's OnPreparePrinting keeps a layout
 * that already fits the reported paper. Paper comes in as millimetres and is laid out in job
 * units.
 */
#include "client/wx/print/quorinPrintout.h"

#include <wx/display.h>
#include <wx/paper.h>

#include <sys/stat.h>

#include <ctime>

#include "client/view/print/printDateFormat.h"
#include "client/view/print/printTextSource.h"

namespace {

constexpr int kA4Width = 210;
constexpr int kA4Height = 297;

int MmToJobUnits(int mm) {
    // Exact integer form of mm * dpi / 25.4, rounded down: 210 mm at 300 dpi is 630000 / 254, so
    // 2480 units.
    return static_cast<int>(static_cast<long long>(mm) * kPrintDpi * 10 / 254);
}

}  // namespace

wxSize PrintPaperMm(const wxPrintData& data) {
    wxSize mm(kA4Width, kA4Height);
    // A paper type known by its id wins over a custom size, and A4 stands when neither is given.
    if (const wxPrintPaperType* paper =
            wxThePrintPaperDatabase != nullptr
                ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())
                : nullptr) {
        mm = paper->GetSizeMM();
    } else if (data.GetPaperSize().GetWidth() > 0 && data.GetPaperSize().GetHeight() > 0) {
        mm = data.GetPaperSize();
    }
    // The sizes above are upright, so landscape swaps them: A4 becomes 297 by 210.
    if (data.GetOrientation() == wxLANDSCAPE) {
        mm = wxSize(mm.GetHeight(), mm.GetWidth());
    }
    return mm;
}

CquorinPrintout::CquorinPrintout(const DprintJob& job, std::unique_ptr<CprintTextSourceApi> source)
    : wxPrintout(wxString::FromUTF8("Tolvane")),
      job_(job),
      source_(std::move(source)),
      canvas_(job.fonts, wxDisplay().GetPPI().GetHeight()) {
    decoration_.header = job_.settings.m_strHeader;
    decoration_.footer = job_.settings.m_strFooter;
    decoration_.borders = job_.settings.m_nBorder != 0;
    DprintPlaceholderValues& v = decoration_.values;
    v.title = job_.title;
    v.path = job_.path;
    // Taken once here, so that the pages of a job carry the same time even if printing is slow.
    v.now = PrintDateTimeOf(static_cast<long long>(std::time(nullptr)));
    struct stat info {};
    // For an unsaved document or a failed stat, v.modified keeps its initial value.
    if (!job_.path.empty() && ::stat(job_.path.c_str(), &info) == 0) {
        v.modified = PrintDateTimeOf(static_cast<long long>(info.st_mtime));
    }
    for (size_t i = 0; i < v.formats.size(); ++i) {
        v.formats[i] = job_.settings.m_strDateFormat[i];
    }
}

CquorinPrintout::~CquorinPrintout() = default;

int CquorinPrintout::Prepare(const wxSize& paperMm) {
    paperMm_ = paperMm;
    paper_ = wxSize(MmToJobUnits(paperMm.GetWidth()), MmToJobUnits(paperMm.GetHeight()));
    DdataPrinterPage page;
    page.dpiX = kPrintDpi;
    page.dpiY = kPrintDpi;
    page.widthMm = paperMm.GetWidth();
    page.heightMm = paperMm.GetHeight();
    marginResult_ = ValidatePrintMarginsFor(job_.settings, page);
    if (marginResult_ != 0) {
        // Replaces the result of an earlier run, so that LayoutResult does not report a success
        // for margins that were refused.
        layoutResult_ = EprintLayoutResult::kNoRoom;
        return marginResult_;
    }
    DprintLayoutRequest request =
        PrintLayoutRequestOf(job_.settings, paper_.GetWidth(), paper_.GetHeight(), job_.direction);
    request.openAtSentence = job_.openAtSentence;
    request.previewTwoPages = job_.previewTwoPages;
    request.previewZoomed = job_.previewZoomed;
    layoutResult_ = layout_.Run(request, canvas_, *source_);
    return 0;
}

void CquorinPrintout::OnPreparePrinting() {
    int width = 0;
    int height = 0;
    GetPageSizeMM(&width, &height);
    const wxSize reported = width > 0 && height > 0 ? wxSize(width, height) : paperMm_;
    // Skips a second layout when Prepare has already run for this paper; a different size needs
    // new page breaks.
    if (reported != paperMm_ || layout_.Pages().empty()) {
        Prepare(reported.GetWidth() > 0 ? reported : wxSize(kA4Width, kA4Height));
    }
}

bool CquorinPrintout::HasPage(int page) {
    // Pages count from 1, so an empty layout has none.
    return page >= 1 && page <= layout_.PageCount();
}

void CquorinPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) {
    *minPage = 1;
    *maxPage = layout_.PageCount();
    *fromPage = 1;
    *toPage = layout_.PageCount();
}

bool CquorinPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (dc == nullptr || !HasPage(page)) {
        return false;
    }
    // Otherwise the device context is scaled so that paper_, in job units, covers the whole sheet.
    if (!inJobUnits_) {
        FitThisSizeToPaper(paper_);
    }
    canvas_.SetTarget(dc);
    const bool drawn = PaintPrintPage(layout_, page, decoration_, *source_, canvas_);
    // The device context belongs to the caller and may be gone after this page.
    canvas_.SetTarget(nullptr);
    return drawn;
}
