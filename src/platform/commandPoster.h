// Posting to the user-interface thread from any thread: a command id to a
// window, as a menu command would arrive, or an answer's number to the
// completion sink of the object that asked for it (completionSink.h). The
// window layer realises it with the toolkit's event queue; tests use a plain
// queue.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/completionSink.h"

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
    // Queues the completion and returns at once; any thread may call it.
    // Later, on the user-interface thread, the sink is called with the
    // sequence if it still exists; otherwise nothing happens.
    virtual void PostCompletion(std::weak_ptr<CompletionSink> sink, std::uint32_t sequence) = 0;
};

}  // namespace plat
