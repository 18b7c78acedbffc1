#include "platform/wx/inputContextWx.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <vector>

#include "eventLoopWait.h"

namespace {

// Real key presses through GTK's own input method, which composes a
// character from its code after Ctrl+Shift+U: the keys of the code and the
// Space that ends it are the input method's, never the window's, and the
// character comes as one commit; keys the input method has no use for go on
// to the window.
TEST(WxInputContext, KeysReachTheInputMethodBeforeTheWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "input method");
    auto* window = new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    std::vector<wxString> commits;
    int preeditChanges = 0;
    std::vector<int> keys;
    {
        platwx::InputContext context(
            *window,
            {[&](const wxString& text) { commits.push_back(text); }, [&] { ++preeditChanges; }});
        window->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            if (key != WXK_SHIFT && key != WXK_CONTROL && key != WXK_RAW_CONTROL) {
                keys.push_back(key);
            }
            event.Skip();
        });
        frame->Show();
        window->SetFocus();
        ASSERT_TRUE(testsupport::RunEventsUntil(
            [&] { return wxWindow::FindFocus() == window && window->GTKGetDrawingWindow(); },
            5000));
        EXPECT_EQ(window->m_imContext, nullptr) << "the toolkit's own context was kept";

        wxUIActionSimulator keyboard;
        ASSERT_TRUE(keyboard.Char('u', wxMOD_CONTROL | wxMOD_SHIFT));
        ASSERT_TRUE(testsupport::RunEventsUntil([&] { return context.IsOpen(); }, 3000));
        for (const char key : {'3', '0', '4', '2'}) {
            ASSERT_TRUE(keyboard.Char(key));
        }
        // The start and each digit change what is composed.
        ASSERT_TRUE(testsupport::RunEventsUntil([&] { return preeditChanges >= 5; }, 3000));
        EXPECT_EQ(context.Preedit(), "u3042");
        ASSERT_TRUE(keyboard.Char(' '));
        ASSERT_TRUE(testsupport::RunEventsUntil([&] { return !context.IsOpen(); }, 3000));
        EXPECT_EQ(commits, std::vector<wxString>{wxString::FromUTF8("あ")});
        EXPECT_EQ(keys, std::vector<int>{}) << "a key the input method took reached the window";
        EXPECT_TRUE(context.Preedit().empty());

        // A plain letter is committed as it is; Ctrl+Z is the window's.
        ASSERT_TRUE(keyboard.Char('k'));
        ASSERT_TRUE(keyboard.Char('z', wxMOD_CONTROL));
        ASSERT_TRUE(testsupport::RunEventsUntil([&] { return !keys.empty(); }, 3000));
        EXPECT_EQ(commits.back(), "k");
        EXPECT_EQ(keys, std::vector<int>{'Z'});
    }
    frame->Destroy();
}

}  // namespace
