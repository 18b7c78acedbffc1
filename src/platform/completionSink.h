// The receiver of an asynchronous request's answer: the object that asked (a
// translation run), which owns its sink for as long as it waits for answers.
// A worker posts the request's number to the sink through the command poster
// (commandPoster.h), which holds it weakly: the sink is called on the
// user-interface thread if its owner still has it then, so a completion that
// arrives after its owner let the sink go is dropped without reaching
// anything.
#pragma once

#include <cstdint>

namespace plat {

class CompletionSink {
  public:
    virtual ~CompletionSink() = default;
    // On the user-interface thread: the answer numbered `sequence` is ready
    // to be read, or the owner's own work goes on (a number the owner gives
    // itself).
    virtual void Complete(std::uint32_t sequence) = 0;
};

}  // namespace plat
