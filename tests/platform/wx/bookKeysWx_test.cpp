/*
 * Tests the keys that turn a notebook's sheets, using simulated key presses on a real dialog.
 * BookKeys is attached to the dialog, and each step presses a key, runs events until the focus
 * arrives, then checks the selected sheet.
 */
#include "platform/wx/bookKeysWx.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <array>

#include "eventLoopWait.h"

namespace {

// A sheet dialog of three sheets, a box on each, and OK under the book.
struct BookKeysSheets {
    BookKeysSheets() : dialog(nullptr, wxID_ANY, "sheets") {
        book = new wxNotebook(&dialog, wxID_ANY);
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto* page = new wxPanel(book);
            boxes[i] = new wxTextCtrl(page, wxID_ANY);
            book->AddPage(page, wxString::Format("sheet %zu", i));
        }
        ok = new wxButton(&dialog, wxID_OK, "OK");
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(book);
        column->Add(ok);
        dialog.SetSizerAndFit(column);
    }
    ~BookKeysSheets() { dialog.Hide(); }

    // Focus changes arrive through the event loop, so this runs events until the window has the
    // focus, giving up with false after 3000 ms.
    bool FocusOn(wxWindow* window) const {
        return testsupport::RunEventsUntil([&] { return wxWindow::FindFocus() == window; }, 3000);
    }

    wxDialog dialog;
    wxNotebook* book = nullptr;
    std::array<wxTextCtrl*, 3> boxes{};
    wxButton* ok = nullptr;
};

// The keys turn the sheets from a sheet's box and from the OK button, round
// past the ends, and the keyboard lands on the new sheet's box.
TEST(BookKeys, CtrlTabAndCtrlPageKeysTurnTheSheetsFromAnywhere) {
    BookKeysSheets sheets;
    // Declared after the sheets, so it is destroyed before the dialog it was given.
    platwx::BookKeys keys(sheets.dialog);
    sheets.dialog.Show();
    sheets.boxes[0]->SetFocus();
    ASSERT_TRUE(sheets.FocusOn(sheets.boxes[0]));

    wxUIActionSimulator keyboard;
    struct Step {
        int key;
        int modifiers;
        int sheet;
    };
    // Starting from sheet 0 the steps visit 1, 2, 0, 2 and 1: the third wraps past the last sheet,
    // the fourth back past the first.
    const Step steps[] = {{WXK_TAB, wxMOD_CONTROL, 1},
                          {WXK_PAGEDOWN, wxMOD_CONTROL, 2},
                          {WXK_TAB, wxMOD_CONTROL, 0},
                          {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, 2},
                          {WXK_PAGEUP, wxMOD_CONTROL, 1}};
    for (const Step& step : steps) {
        ASSERT_TRUE(keyboard.Char(step.key, step.modifiers));
        EXPECT_TRUE(sheets.FocusOn(sheets.boxes[step.sheet])) << "sheet " << step.sheet;
        EXPECT_EQ(sheets.book->GetSelection(), step.sheet);
    }

    sheets.ok->SetFocus();
    ASSERT_TRUE(sheets.FocusOn(sheets.ok));
    // The steps ended on sheet 1, so one page down from the button leads to sheet 2.
    ASSERT_TRUE(keyboard.Char(WXK_PAGEDOWN, wxMOD_CONTROL));
    EXPECT_TRUE(sheets.FocusOn(sheets.boxes[2]));
}

}  // namespace
