// Posting a command id to a window, as a menu command would arrive: the
// engine's completion of an asynchronous translation, a run's next step, a
// watchdog's time-out. The window layer realises it with the toolkit's event
// queue; tests use a plain queue.
#pragma once

namespace plat {

// The window that receives a posted command: a child frame or view as the
// window layer knows it; null names the main window.
using CommandTarget = const void*;

class CommandPoster {
  public:
    virtual ~CommandPoster() = default;
    // Queues the command and returns at once; any thread may call it. The
    // command reaches the target later, on the user-interface thread.
    virtual void PostCommand(CommandTarget target, int commandId) = 0;
};

}  // namespace plat
