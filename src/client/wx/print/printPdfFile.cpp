#include "client/wx/print/printPdfFile.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "client/wx/print/printDcCanvas.h"
#include "client/wx/print/quorinPrintout.h"

namespace {

constexpr double kPointsPerInch = 72.0;

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

bool PrintToPdfFile(CquorinPrintout& printout, const wxSize& paperMm, const std::string& path,
                    std::string* error) {
    if (printout.Prepare(paperMm) != 0 || printout.LayoutResult() != EprintLayoutResult::kOk) {
        *error = "the document has no pages to print";
        return false;
    }
    const std::string partial = path + ".part";
    const double width = paperMm.GetWidth() * kPointsPerInch / 25.4;
    const double height = paperMm.GetHeight() * kPointsPerInch / 25.4;
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_pdf_surface_create(partial.c_str(), width, height));
    std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        *error = cairo_status_to_string(cairo_status(cr.get()));
        std::remove(partial.c_str());
        return false;
    }
    printout.SetDeviceInJobUnits(true);
    printout.SetPPIPrinter(kPrintDpi, kPrintDpi);
    printout.SetPageSizeMM(paperMm.GetWidth(), paperMm.GetHeight());
    bool drawn = true;
    const int pages = printout.PageCount();
    for (int page = 1; page <= pages && drawn; ++page) {
        cairo_save(cr.get());
        cairo_scale(cr.get(), kPointsPerInch / kPrintDpi, kPointsPerInch / kPrintDpi);
        {
            wxGraphicsContext* gc =
                wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr.get());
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
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    surface.reset();
    std::error_code failed;
    if (!drawn || status != CAIRO_STATUS_SUCCESS) {
        *error = drawn ? cairo_status_to_string(status) : "a page could not be drawn";
        std::filesystem::remove(partial, failed);
        return false;
    }
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        *error = failed.message();
        std::filesystem::remove(partial, failed);
        return false;
    }
    return true;
}
