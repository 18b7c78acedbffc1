/*
 * Draws the prepared pages one after another on a single cairo context whose PDF output gathers in
 * a string, and hands that string to the file only at the end. The order matters: layout first,
 * then the pages, then finishing the surface, then its status, then the write.
 */
#include "client/wx/print/printPdfFile.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <memory>

#include "client/modules/data/io/dataSaveFailureText.h"
#include "client/wx/print/printDcCanvas.h"
#include "client/wx/print/quorinPrintout.h"
#include "platform/fileSystem.h"

namespace {

constexpr double kPointsPerInch = 72.0;

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Cairo calls this while drawing and again when the surface is finished or destroyed, so the
// string must outlive the surface.
cairo_status_t Collect(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool PrintToPdfFile(CquorinPrintout& printout, const wxSize& paperMm, const std::string& path,
                    std::string* error) {
    if (printout.Prepare(paperMm) != 0 || printout.LayoutResult() != EprintLayoutResult::kOk) {
        *error = "the document has no pages to print";
        return false;
    }
    // The pages are drawn into memory and written as a save is, inside the
    // target's folder held open: a file may go to a team's folder, where a
    // partial file of a foreseeable name could have been a member's link.
    std::string bytes;
    // PDF surfaces are sized in points: 210 mm gives 210 * 72 / 25.4, about 595.3.
    const double width = paperMm.GetWidth() * kPointsPerInch / 25.4;
    const double height = paperMm.GetHeight() * kPointsPerInch / 25.4;
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_pdf_surface_create_for_stream(&Collect, &bytes, width, height));
    std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
    // A context made on a failed surface carries that surface's error, so one check covers both.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        *error = cairo_status_to_string(cairo_status(cr.get()));
        return false;
    }
    printout.SetDeviceInJobUnits(true);
    printout.SetPPIPrinter(kPrintDpi, kPrintDpi);
    printout.SetPageSizeMM(paperMm.GetWidth(), paperMm.GetHeight());
    bool drawn = true;
    const int pages = printout.PageCount();
    for (int page = 1; page <= pages && drawn; ++page) {
        cairo_save(cr.get());
        // One job unit becomes 72 / 300 = 0.24 points. The save and restore around each page keep
        // the factor from multiplying.
        cairo_scale(cr.get(), kPointsPerInch / kPrintDpi, kPointsPerInch / kPrintDpi);
        {
            wxGraphicsContext* gc =
                wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr.get());
            // Owns gc and deletes it. The block ends both before the context is restored and the
            // page emitted.
            wxGCDC dc(gc);
            printout.SetDC(&dc);
            drawn = printout.OnPrintPage(page);
            printout.SetDC(nullptr);
        }
        cairo_restore(cr.get());
        cairo_show_page(cr.get());
    }
    printout.SetDeviceInJobUnits(false);
    cr.reset();
    // Finishing writes the rest of the PDF through Collect, so the status is read only afterwards,
    // and before the surface is released.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    surface.reset();
    if (!drawn || status != CAIRO_STATUS_SUCCESS) {
        *error = drawn ? cairo_status_to_string(status) : "a page could not be drawn";
        return false;
    }
    if (const int failed = plat::ReplaceFileContents(path, bytes); failed != 0) {
        *error = SaveFailureText(failed);
        return false;
    }
    return true;
}
