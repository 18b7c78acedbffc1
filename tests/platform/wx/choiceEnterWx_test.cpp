#include "platform/wx/choiceEnterWx.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "eventLoopWait.h"

namespace {

// A dialog outside the program's base dialog, with a choice list and a
// default OK button, as an options sheet has.
struct ChoiceEnterSheet {
    ChoiceEnterSheet() : dialog(nullptr, wxID_ANY, "sheet") {
        choice = new wxChoice(&dialog, wxID_ANY);
        choice->Append("first");
        choice->Append("second");
        choice->SetSelection(0);
        auto* ok = new wxButton(&dialog, wxID_OK, "OK");
        ok->SetDefault();
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(choice);
        column->Add(ok);
        dialog.SetSizerAndFit(column);
        dialog.Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressed = event.GetId(); });
    }
    ~ChoiceEnterSheet() { dialog.Hide(); }

    wxDialog dialog;
    wxChoice* choice = nullptr;
    int pressed = 0;
};

// Enter on the focused list presses OK and leaves the choice as it was.
TEST(ChoiceEnterToDefault, EnterOnAFocusedChoiceListPressesTheDefaultButton) {
    ChoiceEnterSheet sheet;
    platwx::ChoiceEnterToDefault enter(sheet.dialog);
    sheet.dialog.Show();
    sheet.choice->SetFocus();
    ASSERT_TRUE(
        testsupport::RunEventsUntil([&] { return wxWindow::FindFocus() == sheet.choice; }, 3000));

    wxUIActionSimulator keyboard;
    ASSERT_TRUE(keyboard.Char(WXK_RETURN));
    EXPECT_TRUE(testsupport::RunEventsUntil([&] { return sheet.pressed == wxID_OK; }, 3000));
    EXPECT_EQ(sheet.choice->GetSelection(), 0);
}

}  // namespace
