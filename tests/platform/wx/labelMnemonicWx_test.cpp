#include "platform/wx/labelMnemonicWx.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "eventLoopWait.h"
#include "support/mnemonicClashes.h"

namespace {

TEST(LabelMnemonics, TheLetterAfterTheAmpersand) {
    EXPECT_EQ(platwx::LabelMnemonic(wxString::FromUTF8("和文(&j)：")), 'J');
    EXPECT_EQ(platwx::LabelMnemonic("Salt && &Pepper"), 'P');
    EXPECT_EQ(platwx::LabelMnemonic("No mnemonic"), 0);
    EXPECT_EQ(platwx::LabelMnemonic("Ends with &"), 0);
}

// A page that makes its controls first and its labels while laying them
// out, as the font page does: Alt and the second label's letter reaches the
// second box.
TEST(LabelMnemonics, AltAndALabelsLetterFocusesTheControlBesideIt) {
    wxDialog dialog(nullptr, wxID_ANY, "page");
    auto* first = new wxTextCtrl(&dialog, wxID_ANY);
    auto* second = new wxTextCtrl(&dialog, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2);
    grid->Add(new wxStaticText(&dialog, wxID_ANY, "First (&F):"));
    grid->Add(first);
    grid->Add(new wxStaticText(&dialog, wxID_ANY, "Second (&K):"));
    grid->Add(second);
    dialog.SetSizerAndFit(grid);
    platwx::LabelMnemonics mnemonics(dialog);
    dialog.Show();
    first->SetFocus();
    ASSERT_TRUE(testsupport::RunEventsUntil([&] { return wxWindow::FindFocus() == first; }, 3000));

    wxUIActionSimulator keyboard;
    ASSERT_TRUE(keyboard.Char('k', wxMOD_ALT));
    EXPECT_TRUE(testsupport::RunEventsUntil([&] { return wxWindow::FindFocus() == second; }, 3000));
    EXPECT_TRUE(second->GetValue().empty()) << "the key is not typed";
    dialog.Hide();
}

// The check every pictured test window goes through: letters on two sheets
// of a book do not meet, a label and a check box on one sheet do, and so
// do a sheet's control and a button under the book.
TEST(LabelMnemonics, ClashesAreLettersOfControlsShownTogether) {
    wxDialog dialog(nullptr, wxID_ANY, "sheets");
    auto* book = new wxNotebook(&dialog, wxID_ANY);
    auto* first = new wxPanel(book);
    auto* second = new wxPanel(book);
    new wxStaticText(first, wxID_ANY, "Name (&N):");
    new wxCheckBox(second, wxID_ANY, "New (&N)");
    book->AddPage(first, "first");
    book->AddPage(second, "second");
    new wxButton(&dialog, wxID_OK, "OK (&O)");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book);
    dialog.SetSizerAndFit(sizer);
    EXPECT_EQ(testsupport::MnemonicClashes(&dialog), "");

    new wxCheckBox(first, wxID_ANY, "&Now");
    EXPECT_EQ(testsupport::MnemonicClashes(&dialog), "'Name (&N):' and '&Now'; ");
    book->SetSelection(1);
    new wxCheckBox(second, wxID_ANY, "&Open");
    EXPECT_EQ(testsupport::MnemonicClashes(&dialog), "'&Open' and 'OK (&O)'; ");
}

}  // namespace
