// The category editor's list in a dialog of its usual size with the four
// categories the settings start with and one named at length: the colour
// column holds the swatch and the whole of the widest numbers, and the
// name keeps the rest of the width.
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <cstdio>
#include <vector>

#include "client/modules/bookmark/wx/bookmarkCategoryControls.h"
#include "client/modules/util/uiText.h"
#include "platform/codePage.h"
#include "support/windowTest.h"

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(
        argc, argv, "render_bookmarkcategories", [](const std::string& picture, const auto&) {
            auto* dialog = new wxDialog(nullptr, wxID_ANY, "categories");
            auto* list = new CbookmarkCategoryList(dialog, wxID_ANY);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(list, 1, wxEXPAND | wxALL, 10);
            dialog->SetSizerAndFit(sizer);
            const std::vector<DbookmarkCategoryRow> rows = {
                {plat::Sjis("要確認"), 0x0000FF, 0},
                {plat::Sjis("保留"), 0xFF0000, 1},
                {plat::Sjis("完了"), 0x008000, 2},
                {plat::Sjis("メモ"), 0x0080FF, 3},
                {"A category named at some length", 0xFFFFFF, 4}};
            list->ShowRows(rows);
            dialog->Show();
            const int saved = testsupport::SettledWindowPicture(dialog, picture);
            int failures = saved < 0 ? 1 : 0;
            const int width = list->GetClientSize().GetWidth();
            const int colour = list->GetColumnWidth(1);
            const int numbers = list->GetTextExtent(wxString::FromUTF8(ColorToText(0xFFFFFF))).x;
            // The swatch is 32 pixels wide; a cell has margins on both sides.
            if (colour < 32 + numbers + 12) {
                std::fprintf(stderr, "the colour column (%d px) cuts \"255,255,255\" (%d px)\n",
                             colour, numbers);
                ++failures;
            }
            if (list->GetColumnWidth(0) + colour > width || list->GetColumnWidth(0) < width / 2) {
                std::fprintf(stderr, "the name column has %d of %d px\n", list->GetColumnWidth(0),
                             width);
                ++failures;
            }
            dialog->Destroy();
            return failures;
        });
}
