// The sender's judgement of a record left unanswered, read from the channel's
// block: a test of a receiver that takes its time waits on it, not on a clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "lib/addinChannel/tolvaneCommData.h"
#include "platform/sharedChannelMemory.h"

namespace addintest {

// Waits up to ms, from just after a record was written, until its sender's
// poll thread has judged it past the acknowledge time: it renewed its hold
// (kept the record for a receiver that is there) or freed the channel (gave
// it up). The block's words: 3 the holder, 5 when it took the channel or
// last renewed its hold.
inline bool WaitRecordJudged(const std::string& productKey, int ms) {
    plat::SharedChannelMemory block;
    if (block.Open(productKey + ".TolvaneComm.FileMap", kTolvaneCommDataSize,
                   plat::SharedChannelMemory::OpenMode::kAttachOnly) != 0) {
        return false;
    }
    const std::uint32_t since = block.Word(5).load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (block.Word(3).load() != 0 && block.Word(5).load() == since) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace addintest
