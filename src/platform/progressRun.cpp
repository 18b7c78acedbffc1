/*
 * Sends work through the registered runner when there is one; otherwise new work runs inline, and
 * started work is polled while its channel is served.
 */
#include "platform/progressRun.h"

#include <chrono>

#include "platform/progressChannel.h"
#include "platform/startedWork.h"

namespace plat {
namespace {

ProgressRunner* g_runner = nullptr;

}  // namespace

void SetProgressRunner(ProgressRunner* runner) {
    g_runner = runner;
}

bool RunWithProgress(std::string_view title, std::string_view message, const ProgressWork& work,
                     ProgressChannel* channel) {
    if (g_runner == nullptr) {
        // A default token has no stop state, so the work can never see a stop request, and false
        // is the right answer below.
        work(std::stop_token());
        return false;
    }
    StartedWork started(work);
    return g_runner->Wait(title, message, started, channel);
}

bool WaitWithProgress(std::string_view title, std::string_view message, StartedWork& work,
                      ProgressChannel* channel) {
    return g_runner != nullptr ? g_runner->Wait(title, message, work, channel)
                               : WaitWithoutWindow(work, channel);
}

bool WaitWithoutWindow(StartedWork& work, ProgressChannel* channel) {
    // The work's calls to this thread are served while it runs.
    while (!work.WaitFor(std::chrono::milliseconds(2))) {
        // Work blocked in ProgressChannel::Call cannot finish until it is served, so joining at
        // once would wait for ever.
        if (channel != nullptr) {
            channel->Serve();
        }
    }
    return work.Join();
}

}  // namespace plat
