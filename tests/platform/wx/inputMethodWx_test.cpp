#include "platform/wx/inputMethodWx.h"

#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "eventLoopWait.h"

namespace {

struct ContextOf : wxWindow {
    static GtkIMContext* Of(wxWindow& w) { return w.*(&ContextOf::m_imContext); }
};

// A window that draws itself gets its input context when it is shown; the
// watch, made with the window, follows the context's pre-edit as an input
// method starts and ends it.
TEST(WxInputMethodWatch, IsOpenWhileTheInputContextComposes) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "input method");
    auto* window = new wxWindow(frame, wxID_ANY);
    GtkIMContext* context = nullptr;
    {
        platwx::InputMethodWatch watch(*window);
        frame->Show();
        ASSERT_TRUE(testsupport::RunEventsUntil(
            [&] { return (context = ContextOf::Of(*window)) != nullptr; }, 5000));
        EXPECT_FALSE(watch.IsOpen());
        g_signal_emit_by_name(context, "preedit-start");
        EXPECT_TRUE(watch.IsOpen());
        g_signal_emit_by_name(context, "preedit-end");
        EXPECT_FALSE(watch.IsOpen());
        g_signal_emit_by_name(context, "preedit-start");
    }
    // A watch gone is no longer called.
    g_signal_emit_by_name(context, "preedit-end");
    frame->Destroy();
}

}  // namespace
