#include "platform/wx/focusInFrameWx.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_assertions = nullptr;

void KeepAssertion(const wxString& file, int line, const wxString&, const wxString& cond,
                   const wxString&) {
    g_assertions->push_back(file.ToStdString() + ":" + std::to_string(line) + " " +
                            cond.ToStdString());
}

// A window whose focus reaches its frame at once as events of the frame's
// own, as GTK's focus change does (the child-focus event goes up to it).
class Announcing : public wxPanel {
  public:
    explicit Announcing(wxWindow* parent) : wxPanel(parent) {}
    void SetFocus() override {
        ++focused;
        wxCommandEvent announce(wxEVT_BUTTON);
        GetParent()->ProcessWindowEvent(announce);
    }
    int focused = 0;
};

// A frame that was never shown, so never the active one, with the toolkit's
// assertions kept instead of shown.
struct InactiveFrame {
    InactiveFrame() : previous(wxSetAssertHandler(KeepAssertion)) {
        g_assertions = &assertions;
        frame = new wxFrame(nullptr, wxID_ANY, "inactive");
        first = new Announcing(frame);
        second = new Announcing(frame);
    }
    ~InactiveFrame() {
        frame->Destroy();
        wxSetAssertHandler(previous);
        g_assertions = nullptr;
    }

    void Activate() const {
        wxActivateEvent activate(wxEVT_ACTIVATE, true);
        activate.SetEventObject(frame);
        frame->ProcessWindowEvent(activate);
    }

    wxAssertHandler_t previous;
    std::vector<std::string> assertions;
    wxFrame* frame = nullptr;
    Announcing* first = nullptr;
    Announcing* second = nullptr;
};

// The last window asked for takes the focus when the frame is activated,
// once: a later activation leaves the focus where the user put it.
TEST(FocusInFrame, TheLastWindowAskedForIsFocusedAtTheFramesNextActivationOnly) {
    InactiveFrame inactive;
    platwx::FocusInFrame(*inactive.first);
    platwx::FocusInFrame(*inactive.second);
    EXPECT_EQ(inactive.second->focused, 0);

    inactive.Activate();
    inactive.Activate();
    EXPECT_EQ(inactive.first->focused, 0);
    EXPECT_EQ(inactive.second->focused, 1);

    platwx::FocusInFrame(*inactive.first);
    inactive.Activate();
    EXPECT_EQ(inactive.first->focused, 1);
    EXPECT_TRUE(inactive.assertions.empty()) << inactive.assertions.front();
}

// The activation's focus sends the frame events while the frame's handlers
// are being walked, and a handler unbound from it earlier is still in its
// table: the walk must not lose its place (it read past the table's end).
TEST(FocusInFrame, FocusingFromTheActivationLeavesTheFramesHandlersWhole) {
    InactiveFrame inactive;
    int others = 0;
    const auto other = [&others](wxActivateEvent& event) {
        ++others;
        event.Skip();
    };
    const auto unbound = [](wxActivateEvent& event) { event.Skip(); };
    inactive.frame->Bind(wxEVT_ACTIVATE, other);
    inactive.frame->Bind(wxEVT_ACTIVATE, unbound);
    inactive.frame->Unbind(wxEVT_ACTIVATE, unbound);
    platwx::FocusInFrame(*inactive.first);

    inactive.Activate();
    EXPECT_EQ(inactive.first->focused, 1);
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(inactive.assertions.empty()) << inactive.assertions.front();
}

}  // namespace
