// "管理者の追加": "追加" follows the key's emptiness, a key of bad form is
// refused with the message and keeps the dialog open, a valid one ends it.
#include "client/modules/tool/wx/fileOperationAddAdminDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "client/modules/tool/wx/share/toolShareShots.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "support/windowPicture.h"

namespace {

TEST(AddAdminDlgTest, OnlyAKeyOfValidFormIsAdded) {
    CmsgRecordingDisplay display;
    CmsgApi messages(display);
    CfileOperationAddAdminDlg dialog(nullptr, messages);
    auto* edit = wxDynamicCast(dialog.FindWindow(CfileOperationAddAdminDlg::kIdKey), wxTextCtrl);
    auto* add = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(add, nullptr);
    bool emptyDisabled = false;
    bool spacesEnabled = false;
    bool stayedOpen = false;
    // The script runs inside the modal loop and this call returns only after the dialog has
    // closed, so the states are kept in flags and checked afterwards.
    const int result = toolshare::RunModal(dialog, [&] {
        emptyDisabled = !add->IsEnabled();
        // Spaces count as a key here; the form check judges them.
        edit->SetValue("   ");
        spacesEnabled = add->IsEnabled();
        // Click does nothing on a disabled button, so the refusal is reached only because the
        // spaces enabled it.
        toolshare::Click(dialog, wxID_OK);
        stayedOpen = dialog.IsModal();
        edit->SetValue("hanako@WS-7");
        testsupport::SettledWindowPicture(&dialog, toolshare::ShotPath("add-admin.png"));
        // The dialog has to close itself here: one still open after the script is cancelled by
        // RunModal, and the result would not be wxID_OK.
        toolshare::Click(dialog, wxID_OK);
    });
    EXPECT_TRUE(emptyDisabled);
    EXPECT_TRUE(spacesEnabled);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message, from the key of spaces; the valid key must bring no second one.
    ASSERT_EQ(display.Messages().size(), 1u);
    EXPECT_EQ(display.Messages()[0].text, plat::Sjis("管理者キーの書式が正しくありません。"));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetAdminKey(), "hanako@WS-7");
}

TEST(AddAdminDlgTest, CancelAddsNothing) {
    CmsgApi messages;
    CfileOperationAddAdminDlg dialog(nullptr, messages);
    auto* edit = wxDynamicCast(dialog.FindWindow(CfileOperationAddAdminDlg::kIdKey), wxTextCtrl);
    const int result = toolshare::RunModal(dialog, [&] {
        // A key that the other test shows to be accepted, so it is the cancel button and not the
        // form check that decides the result.
        edit->SetValue("hanako@WS-7");
        toolshare::Click(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

}  // namespace
