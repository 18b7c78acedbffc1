// A memory search that failed inside the library is shown to the user: the
// search runs on a thread of its own, and its answer reaches the
// user-interface thread through the program's command poster.
#pragma once

#include <cstdint>

#include "platform/completionSink.h"

class CtrmHost;

// The message (UTF-8) for a search's answer; null for an answer that asks
// for none (the search ran, or the library's pane showed what it found).
const char* TrmSearchFailureMessage(int code);

class CtrmSearchFailureSink : public plat::CompletionSink {
  public:
    explicit CtrmSearchFailureSink(CtrmHost& host) : host_(host) {}
    // The completion's number for a search's answer.
    static std::uint32_t SequenceOf(int code) { return static_cast<std::uint32_t>(-code); }
    // Shows the message of the answer numbered sequence.
    void Complete(std::uint32_t sequence) override;

  private:
    CtrmHost& host_;
};
