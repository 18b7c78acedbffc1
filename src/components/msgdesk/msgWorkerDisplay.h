// The display of a message service used by work on a worker thread (a
// document's file read behind a progress window), which must touch no
// window: status notes become the progress window's message, the latest of
// them kept for the status line once the work has returned; every other
// message is shown by the starting thread's service, through the progress
// channel, and its answer goes back to the work.
#pragma once

#include <optional>

#include "components/msgdesk/msgDisplay.h"

class CmsgApi;

namespace plat {
class ProgressChannel;
}

class CmsgWorkerDisplay : public CmsgDisplay {
  public:
    // shown belongs to the thread that made the channel.
    CmsgWorkerDisplay(CmsgApi& shown, plat::ProgressChannel& channel)
        : shown_(&shown), channel_(channel) {}

    // On the starting thread, before it serves the channel: the service
    // that shows the messages from now on (a document's, once its window is
    // made).
    void ShowBy(CmsgApi& shown) { shown_ = &shown; }

    int Show(const CmsgMessage& message) override;
    // On the starting thread, once the work has returned: the last status
    // note goes to the status line.
    void ShowLastStatus();

  private:
    CmsgApi* shown_;
    plat::ProgressChannel& channel_;
    std::optional<CmsgMessage> lastStatus_;
};
