// Opens the syntax-analysis dialog over an English sentence's analysis with
// the shipped part-of-speech names, takes a picture of it, scrolls it, and
// opens a second one over a Japanese-to-English analysis without a tree.
// Exits non-zero when the drawing is blank, a label row or a bracket row is
// empty, the scroll position leaves its range, or the empty dialog draws.
//
// usage: render_toolanalyze <analyze.png> <E->J system folder>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdio>
#include <string>

#include "analysisBytes.h"
#include "client/modules/tool/wx/toolAnalyzeDlg.h"
#include "client/modules/tool/wx/toolAnalyzeWnd.h"
#include "components/wordtagej/wordtagej.h"
#include "platform/codePage.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// "Quickly, the old man read the long book" as S(man-phrase, VP(read, NP)).
AnalysisTree OldManReads() {
    AnalysisTree tree;
    tree.source = "Quickly, the old man read the long book";
    tree.translation = plat::Sjis("その老人は長い本を読んだ");
    // the old man read the long book
    tree.words = {{9, 3},  {0, 4},  {13, 3}, {4, 2},  {17, 3}, {6, 4},  {21, 4},
                  {18, 6}, {26, 3}, {10, 0}, {30, 4}, {10, 4}, {35, 4}, {14, 4}};
    tree.nodes = {
        {0, 1, 1, 0, 0, 0, 0x40},   // the
        {2, 1, 1, 0, 0, 0, 0x22},   // old
        {4, 1, 1, 0, 0, 0, 0x10},   // man
        {6, 1, 1, 0, 0, 0, 0x21},   // read
        {8, 1, 0, 0, 0, 0, 0x40},   // the
        {10, 1, 1, 0, 0, 0, 0x22},  // long
        {12, 1, 1, 0, 0, 0, 0x10},  // book
        {0, 1, 0, 0, 3, 0, 0x10},   // NP the old man
        {8, 1, 0, 3, 3, 0, 0x10},   // NP the long book
        {6, 1, 0, 6, 2, 0, 0x21},   // VP
        {0, 1, 0, 8, 2, 0, 256},    // S
    };
    tree.childSlots = {0, 1, 2, 4, 5, 6, 3, 8, 7, 9};
    return tree;
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(
        argc, argv, "render_toolanalyze", [&](const std::string& picture, const auto&) {
            if (argc < 3 || td_init_ej(argv[2]) != 0) {
                return Fail("the part-of-speech table does not load");
            }
            wxWeakRef<CtoolAnalyzeDlg> dialog =
                new CtoolAnalyzeDlg(EncodeAnalysis(OldManReads()), wxRect(-1, -1, -1, -1), 0);
            if (!dialog->Create(nullptr) || dialog->Drawing() == nullptr) {
                return Fail("the analysis dialog does not open with its drawing");
            }
            dialog->SetClientSize(300, 200);
            for (int i = 0; i < 20; ++i) {
                wxYield();
                wxMilliSleep(10);
            }
            CtoolAnalyzeWnd* drawing = dialog->Drawing();
            const int ink = testsupport::SaveWindowPicture(drawing, picture);
            if (ink <= 0) {
                return Fail("the drawing is blank");
            }
            // Rows: words, translations, word labels, then brackets of depth 1.
            const int h = drawing->GetCharHeight();
            wxImage image(wxString::FromUTF8(picture), wxBITMAP_TYPE_PNG);
            if (testsupport::InkIn(image, 0, 2 * h + 12, 300, 3 * h + 12) == 0) {
                return Fail("no word labels");
            }
            if (testsupport::InkIn(image, 0, 3 * (h + 4) + 8, 300, 3 * (h + 4) + 8 + h) == 0) {
                return Fail("no brackets of depth 1");
            }
            if (drawing->ScrollMaximum() < 1) {
                return Fail("a sentence wider than the window does not scroll");
            }
            wxScrollWinEvent scroll(wxEVT_SCROLLWIN_THUMBTRACK, 100000, wxHORIZONTAL);
            drawing->GetEventHandler()->ProcessEvent(scroll);
            if (drawing->ScrollPosition() != drawing->ScrollMaximum()) {
                return Fail("the thumb does not stop at the maximum");
            }
            const wxRect where = dialog->GetDialogRect();
            dialog->Close();
            wxYield();
            if (dialog) {
                return Fail("a closed dialog stays");
            }

            AnalysisTree none = OldManReads();
            none.noTree = 4095;
            auto* empty = new CtoolAnalyzeDlg(EncodeAnalysis(none), where, 1);
            if (!empty->Create(nullptr) || empty->Drawing() != nullptr) {
                return Fail("an analysis without a tree draws");
            }
            empty->Destroy();
            td_end_ej();
            return 0;
        });
}
