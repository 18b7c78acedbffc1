// Stands in for the progress window: waits for the work on its worker,
// serves the channel as the window's poll does, and presses 中止 when told.
// Registered while it lives.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progressChannel.h"
#include "platform/progressRun.h"
#include "platform/startedWork.h"

namespace testsupport {

enum class ProgressStop { BeforeTheWork, AtTheFirstNote, Never };

class StoppingProgressRunner : public plat::ProgressRunner {
  public:
    explicit StoppingProgressRunner(ProgressStop when) : when_(when) {
        plat::SetProgressRunner(this);
    }
    ~StoppingProgressRunner() override { plat::SetProgressRunner(nullptr); }
    StoppingProgressRunner(const StoppingProgressRunner&) = delete;
    StoppingProgressRunner& operator=(const StoppingProgressRunner&) = delete;

    bool Wait(std::string_view title, std::string_view, plat::StartedWork& work,
              plat::ProgressChannel* channel) override {
        titles.emplace_back(title);
        if (when_ == ProgressStop::BeforeTheWork) {
            work.RequestStop();
        }
        while (!work.WaitFor(std::chrono::milliseconds(1))) {
            if (channel != nullptr) {
                channel->Serve();
                if (channel->TakeNote() && when_ == ProgressStop::AtTheFirstNote) {
                    work.RequestStop();
                }
            }
        }
        return work.Join();
    }
    int Runs() const { return static_cast<int>(titles.size()); }
    // The window's title of each wait, in order.
    std::vector<std::string> titles;

  private:
    ProgressStop when_;
};

}  // namespace testsupport
