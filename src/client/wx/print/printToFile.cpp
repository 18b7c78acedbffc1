/*
 * Renders the chosen pages of a laid-out printout into a PDF, PostScript or SVG held in memory,
 * then replaces the target file in one step at the end. The dialog's choice is checked and turned
 * into sheets, lists of page numbers. Each page is then mapped to its place on the sheet by a
 * cairo matrix and painted by the printout through a wx device context on the same cairo context.
 * The surface streams into a string, so it must be finished before that string is written. A false
 * return comes with failure filled in.
 */
#include "client/wx/print/printToFile.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/view/print/printSheets.h"
#include "client/wx/print/printDcCanvas.h"
#include "client/wx/print/quorinPrintout.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/saveFailureText.h"

namespace {

constexpr double kPointsPerInch = 72.0;

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Cairo calls this with the output piece by piece, in order. The string behind bytes must outlive
// the surface, which may still write while it is being finished.
cairo_status_t Collect(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* SurfaceOf(platwx::PrintFileFormat format, std::string* bytes, double width,
                           double height) {
    switch (format) {
        case platwx::PrintFileFormat::kPostScript:
            return cairo_ps_surface_create_for_stream(&Collect, bytes, width, height);
        case platwx::PrintFileFormat::kSvg: {
            // Pages as the toolkit's file printer writes them: in the newest
            // version, the one that has pages.
            cairo_surface_t* surface =
                cairo_svg_surface_create_for_stream(&Collect, bytes, width, height);
            const cairo_svg_version_t* versions = nullptr;
            int count = 0;
            cairo_svg_get_versions(&versions, &count);
            if (count > 0) {
                // Cairo lists its versions from oldest to newest, so the last entry is the one
                // wanted. The restriction has to be set before anything is drawn.
                cairo_svg_surface_restrict_to_version(surface, versions[count - 1]);
            }
            return surface;
        }
        case platwx::PrintFileFormat::kPdf:
            break;
    }
    return cairo_pdf_surface_create_for_stream(&Collect, bytes, width, height);
}

// The dialog's choices as the sheets are laid out; empty, with why in
// failure, when one cannot go to a file.
std::optional<DprintSheetChoice> SheetChoiceOf(const platwx::PrintFileChoice& choice,
                                               std::string* failure) {
    DprintSheetChoice sheets;
    sheets.pages = choice.pages;
    sheets.copies = choice.copies;
    sheets.collate = choice.collate;
    sheets.reverse = choice.reverse;
    sheets.pagesPerSheet = choice.pagesPerSheet;
    sheets.scale = choice.scalePercent / 100;
    if (!IsPrintSheetGrid(choice.pagesPerSheet)) {
        *failure = plat::Sjis("「1枚あたりのページ数」の ") + std::to_string(choice.pagesPerSheet) +
                   plat::Sjis(
                       " はファイルに出力できません。1, 2, 4, 6, 9, 16 "
                       "のどれかを選んでから印刷し直してください。");
        return std::nullopt;
    }
    // These ranges protect the array index and the enum cast below: sheetSet must be 0 to 2, and
    // sheetLayout must not pass the last layout.
    if (choice.sheetSet < 0 || choice.sheetSet > 2 || choice.sheetLayout < 0 ||
        choice.sheetLayout > static_cast<int>(EprintSheetLayout::kBottomTopRightLeft) ||
        !(sheets.scale > 0)) {
        *failure = plat::Sjis(
            "印刷ダイアログの「ページ設定」の選択をファイルに出力できません。"
            "「ページの順序」「印刷するシート」「拡大縮小」を既定に戻してから"
            "印刷し直してください。");
        return std::nullopt;
    }
    // GTK's order: all, even, odd.
    constexpr EprintSheetSet kSets[] = {EprintSheetSet::kAll, EprintSheetSet::kEven,
                                        EprintSheetSet::kOdd};
    // For example, a sheetSet of 1 picks kEven and 2 picks kOdd.
    sheets.sheets = kSets[choice.sheetSet];
    sheets.layout = static_cast<EprintSheetLayout>(choice.sheetLayout);
    return sheets;
}

}  // namespace

bool PrintToFile(CquorinPrintout& printout, const wxSize& paperMm,
                 const platwx::PrintFileChoice& choice, std::string* failure) {
    // A path error known beforehand, as a code here or as text below, ends the job before anything
    // is drawn.
    if (choice.pathError != 0) {
        *failure = plat::SaveFailurePlace(choice.path, choice.pathError);
        return false;
    }
    if (!choice.pathErrorText.empty()) {
        *failure = choice.path + "\n" + choice.pathErrorText;
        return false;
    }
    const std::optional<DprintSheetChoice> sheetChoice = SheetChoiceOf(choice, failure);
    // SheetChoiceOf has put only the reason into failure; the path goes in front of it here.
    if (!sheetChoice) {
        *failure = choice.path + "\n" + *failure;
        return false;
    }
    const std::vector<std::vector<int>> sheets = PrintSheetsOf(*sheetChoice, printout.PageCount());
    if (sheets.empty()) {
        *failure = choice.path + "\n" +
                   plat::Sjis(
                       "選んだページと「印刷するシート」では印刷するシートがありません。"
                       "「すべてのシート」を選ぶか、ページの範囲を広げてください。");
        return false;
    }
    // The pages are drawn into memory and written as a save is, inside the
    // target's folder held open: a file may go to a team's folder, where its
    // name or a partial file's could be a member's link or fifo.
    std::string bytes;
    // Cairo measures these surfaces in points: 210 mm * 72 / 25.4 is about 595.3.
    const double width = paperMm.GetWidth() * kPointsPerInch / 25.4;
    const double height = paperMm.GetHeight() * kPointsPerInch / 25.4;
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        SurfaceOf(choice.format, &bytes, width, height));
    // A surface that could not be made yields a context in an error state, so the one status check
    // below covers both. Being declared after bytes and surface, the context is also released
    // first on an early return.
    std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        *failure = choice.path + "\n" + cairo_status_to_string(cairo_status(cr.get()));
        return false;
    }
    // Keeps OnPrintPage from fitting the page to the paper itself, since the scaling is done on
    // the cairo context below.
    printout.SetDeviceInJobUnits(true);
    printout.SetPPIPrinter(kPrintDpi, kPrintDpi);
    printout.SetPageSizeMM(paperMm.GetWidth(), paperMm.GetHeight());
    bool drawn = true;
    for (const std::vector<int>& sheet : sheets) {
        for (size_t place = 0; drawn && place < sheet.size(); ++place) {
            const DprintPagePlace at =
                PrintPagePlaceOf(width, height, *sheetChoice, static_cast<int>(place));
            // Paired with the restore below, so that the next page's matrix and clip start from
            // the bare sheet and do not pile up on this one's.
            cairo_save(cr.get());
            cairo_matrix_t toSheet;
            cairo_matrix_init(&toSheet, at.xx, at.yx, at.xy, at.yy, at.x0, at.y0);
            cairo_transform(cr.get(), &toSheet);
            // A page larger than its place does not reach its neighbour's.
            cairo_rectangle(cr.get(), 0, 0, width, height);
            cairo_clip(cr.get());
            // Comes after the clip, whose rectangle is in points. At a place scale of 1 and 300
            // units per inch the factor is 72 / 300 = 0.24, so 300 job units cover 72 points.
            cairo_scale(cr.get(), at.scale * kPointsPerInch / kPrintDpi,
                        at.scale * kPointsPerInch / kPrintDpi);
            {
                // The wxGCDC owns gc, and the block ends both before cairo_restore, so that saves
                // and restores on the shared context stay nested.
                wxGraphicsContext* gc =
                    wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(
                        cr.get());
                wxGCDC dc(gc);
                printout.SetDC(&dc);
                drawn = printout.OnPrintPage(sheet[place]);
                // The device context lives only in this block; the printout must not keep a
                // pointer to it.
                printout.SetDC(nullptr);
            }
            cairo_restore(cr.get());
        }
        // Ends the sheet once its places are filled, so two pages per sheet share one output page.
        cairo_show_page(cr.get());
        if (!drawn) {
            break;
        }
    }
    printout.SetDeviceInJobUnits(false);
    // The order matters: the context lets go of the surface, finishing sends the remaining output
    // into bytes, and the status is read before the surface is released. An error met while
    // finishing is caught this way too.
    cr.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    surface.reset();
    if (!drawn || status != CAIRO_STATUS_SUCCESS) {
        *failure = choice.path + "\n" +
                   (drawn ? std::string(cairo_status_to_string(status))
                          : plat::Sjis("ページを描けませんでした。"));
        return false;
    }
    // Zero means written; another value is the error code that SaveFailurePlace turns into text.
    if (const int failed = plat::ReplaceFileContents(choice.path, bytes); failed != 0) {
        *failure = plat::SaveFailurePlace(choice.path, failed);
        return false;
    }
    return true;
}
