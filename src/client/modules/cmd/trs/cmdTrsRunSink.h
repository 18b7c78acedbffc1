// Where a window's translation run hears that it may go on: the engine's
// answer to its request (posted with the request's number), the run's own
// next step, the stop of a run it abandons and its watchdog all post to the sink the run holds
// while it goes on. The run makes its sink when it starts and lets it go when it ends (finished,
// stopped, or its window went away), so whatever is still posted to it then reaches nothing. A
// completion reaches the run once, as the Done operation of its state (the stop's as its Stop
// operation), and only while the run awaits it (DcmdTrsFrameRun:: Awaits): an answer of an earlier
// request is dropped.
//
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/completionSink.h"

struct DcmdServices;
struct DcmdTrsFrameRun;

class CcmdTrsRunSink final : public plat::CompletionSink {
  public:
    // The numbers the run posts for its own next step and for the stop of a
    // run it abandons: the engine numbers its requests from 1.
    static constexpr std::uint32_t kOwnStep = 0;
    static constexpr std::uint32_t kOwnStop = 0xFFFFFFFFu;

    CcmdTrsRunSink(const DcmdServices* services, DcmdTrsFrameRun* run)
        : services_(services), run_(run) {}

    void Complete(std::uint32_t sequence) override;
    // The run; null once the run let the sink go.
    DcmdTrsFrameRun* Run() const { return run_; }
    // The run lets the sink go: nothing reaches the run through it any more.
    void Detach() { run_ = nullptr; }

  private:
    const DcmdServices* services_;
    DcmdTrsFrameRun* run_;
};
