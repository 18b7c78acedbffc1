// A completion sink for tests: counts the completions that reach it and
// keeps the number of the last.
#pragma once

#include <cstdint>

#include "platform/completionSink.h"

class CountingCompletionSink : public plat::CompletionSink {
  public:
    void Complete(std::uint32_t sequence) override {
        ++count;
        last = sequence;
    }

    int count = 0;
    std::uint32_t last = 0;
};
