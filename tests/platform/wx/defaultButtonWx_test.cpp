/*
 * Sends simulated key presses to a small dialog and checks what Enter does in a multi-line text
 * box and in a list, by counting button presses and row activations. Each step gives a control the
 * focus, sends its keys, and runs the event loop until the counter reaches the expected value. The
 * press count carries over from step to step, so their order matters: one press from the box, a
 * second from the list, and no third once the button is disabled.
 */
#include "platform/wx/defaultButtonWx.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "eventLoopWait.h"

namespace {

// A find dialog's kind of window: a box of one phrase a line, a list, and
// a default button that counts its presses.
struct DefaultButtonDialog {
    DefaultButtonDialog() : dialog(nullptr, wxID_ANY, "find") {
        lines = new wxTextCtrl(&dialog, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, 60),
                               wxTE_MULTILINE);
        list = new wxListCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxSize(200, 80),
                              wxLC_REPORT | wxLC_SINGLE_SEL);
        list->AppendColumn("name");
        list->InsertItem(0, "row");
        list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ++activated; });
        search = new wxButton(&dialog, wxID_ANY, "Find");
        search->SetDefault();
        search->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++pressed; });
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(lines);
        column->Add(list);
        column->Add(search);
        dialog.SetSizerAndFit(column);
        platwx::EnterPressesDefaultInLines(*lines);
        platwx::EnterPressesDefault(*list);
    }
    ~DefaultButtonDialog() { dialog.Hide(); }

    bool Focus(wxWindow* window) const {
        window->SetFocus();
        return testsupport::RunEventsUntil(
            [&] {
                const wxWindow* focus = wxWindow::FindFocus();
                // The focus may land on a child of the window asked for, as in a list control that
                // keeps its rows in an inner window, so a direct child counts too.
                return focus != nullptr && (focus == window || focus->GetParent() == window);
            },
            3000);
    }

    wxDialog dialog;
    // The dialog is the parent of these controls and deletes them with itself, so the pointers are
    // not freed here.
    wxTextCtrl* lines = nullptr;
    wxListCtrl* list = nullptr;
    wxButton* search = nullptr;
    int pressed = 0;
    int activated = 0;
};

// Enter in the box searches and Ctrl+Enter or Shift+Enter starts a line;
// Enter in the list presses the default button instead of opening the row;
// a disabled default button is left alone.
TEST(DefaultButton, EnterPressesTheDefaultButtonWhereAControlKeptIt) {
    DefaultButtonDialog find;
    find.dialog.Show();
    ASSERT_TRUE(find.Focus(find.lines));
    wxUIActionSimulator keyboard;
    ASSERT_TRUE(keyboard.Text("one"));
    ASSERT_TRUE(keyboard.Char(WXK_RETURN, wxMOD_CONTROL));
    ASSERT_TRUE(keyboard.Text("two"));
    ASSERT_TRUE(keyboard.Char(WXK_RETURN, wxMOD_SHIFT));
    ASSERT_TRUE(keyboard.Text("three"));
    ASSERT_TRUE(keyboard.Char(WXK_RETURN));
    EXPECT_TRUE(testsupport::RunEventsUntil([&] { return find.pressed == 1; }, 3000));
    EXPECT_EQ(find.lines->GetValue(), "one\ntwo\nthree");

    ASSERT_TRUE(find.Focus(find.list));
    // The row is selected and focused so that Enter has something to open; without it, an
    // activation count of 0 would prove nothing.
    find.list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ASSERT_TRUE(keyboard.Char(WXK_RETURN));
    EXPECT_TRUE(testsupport::RunEventsUntil([&] { return find.pressed == 2; }, 3000));
    EXPECT_EQ(find.activated, 0);

    find.search->Disable();
    ASSERT_TRUE(find.Focus(find.lines));
    ASSERT_TRUE(keyboard.Char(WXK_RETURN));
    // The condition never holds, so this runs events for the full 300 ms and gives an unwanted
    // press time to arrive.
    testsupport::RunEventsUntil([] { return false; }, 300);
    EXPECT_EQ(find.pressed, 2);
    // With the button disabled, Enter does not start a new line either: the text is the same as
    // after the first search.
    EXPECT_EQ(find.lines->GetValue(), "one\ntwo\nthree");
}

}  // namespace
