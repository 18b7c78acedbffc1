/*
 * Checks that the wait cursor and status text calls reach the installed plat::UiStatus, and do
 * nothing while none is installed.
 */
#include "lib/segment/sjisProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uiStatus.h"

namespace {

class RecordingStatus : public plat::UiStatus {
  public:
    void WaitCursor(int delta) override { calls.push_back("cursor " + std::to_string(delta)); }
    void StatusText(std::string_view text) override {
        calls.push_back("text " + std::string(text));
    }
    std::vector<std::string> calls;
};

TEST(SjisProgress, ReachesTheMainWindowWhenThereIsOne) {
    ShowWaitCursor(1);  // no window yet: nothing happens
    SetStatusText("ignored");
    RecordingStatus status;
    plat::SetUiStatus(&status);
    // Only the direction reaches the window: 5 arrives as 1, and 0 as -1.
    ShowWaitCursor(5);
    SetStatusText("Reading 10 lines");
    ShowWaitCursor(0);
    // status is a local, so it is uninstalled before it goes out of scope.
    plat::SetUiStatus(nullptr);
    EXPECT_EQ(status.calls,
              (std::vector<std::string>{"cursor 1", "text Reading 10 lines", "cursor -1"}));
}

}  // namespace
