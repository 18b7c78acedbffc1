#include "platform/wx/dialogWx.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <functional>
#include <utility>

namespace {

// Runs an action once, from whatever loop runs when its time comes.
class Later : public wxTimer {
  public:
    explicit Later(std::function<void()> action) : action_(std::move(action)) {}
    void Notify() override { action_(); }

  private:
    std::function<void()> action_;
};

// A question a timer raises over a modal progress window, and the progress
// window ended while the question is open: once the question is answered,
// the progress window's loop ends too.
TEST(Dialog, AModalLoopEndsWithItsWindowWhileAnotherRunsAbove) {
    platwx::Dialog progress(nullptr, "progress");
    platwx::Dialog question(nullptr, "question");
    Later answer([&] { question.EndModal(wxID_CANCEL); });
    Later endProgress([&] {
        progress.EndModal(wxID_OK);
        answer.StartOnce(50);
    });
    int answered = 0;
    Later ask([&] {
        endProgress.StartOnce(50);
        answered = question.ShowModal();
    });
    // A loop that ran on would hold the test: the guard ends whatever loop
    // runs, and says so.
    bool stuck = false;
    Later guard([&] {
        stuck = true;
        wxEventLoopBase::GetActive()->ScheduleExit(wxID_ABORT);
    });
    ask.StartOnce(50);
    guard.StartOnce(10000);
    EXPECT_EQ(progress.ShowModal(), wxID_OK);
    guard.Stop();
    EXPECT_FALSE(stuck) << "the progress window's loop ran on after its end";
    EXPECT_EQ(answered, wxID_CANCEL) << "the end of the window below ended the question";
    EXPECT_FALSE(progress.IsShown());
    EXPECT_FALSE(question.IsShown());
}

// A question with nothing to choose starts with the keyboard on OK, not on
// Cancel, the first button of the row on GTK, so that Return answers it.
TEST(Dialog, AQuestionWithNothingToChooseStartsOnOk) {
    platwx::Dialog dialog(nullptr, "question");
    auto* choice = new wxChoice(&dialog, wxID_ANY);
    choice->Append("one");
    choice->Disable();
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(choice);
    dialog.SetContent(content, dialog.ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    const wxWindow* focused = nullptr;
    int looks = 0;
    Later look([&] {
        focused = wxWindow::FindFocus();
        if (focused != nullptr || ++looks > 50) {
            dialog.EndModal(wxID_CANCEL);
        }
    });
    look.Start(100);
    dialog.ShowModal();
    look.Stop();
    EXPECT_EQ(focused, dialog.FindWindow(wxID_OK));
}

}  // namespace
