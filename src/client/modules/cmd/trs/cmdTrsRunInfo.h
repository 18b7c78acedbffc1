// The translation-run record of a document view. Its first two bytes, the
// run mode and the run flags, read together are the view's busy flag.
#pragma once

#include <cstdint>

struct DcmdTrsRunInfo {
    enum Mode : std::uint8_t { kIdle = 0, kPlainRun = 1, kOptionRun = 2 };
    enum Flags : std::uint8_t { kFromMemory = 0x01, kFinishing = 0x02, kStopRequested = 0x10 };

    std::uint8_t mode = kIdle;
    std::uint8_t flags = 0;
    // The option of the run (option run) or of the current sentence.
    std::uint16_t optionCode = 0;
    // 1 when the only sentence of a one-sentence run was refused.
    std::int16_t notice = 0;
    std::int32_t first = 0;
    std::int32_t current = 0;
    std::int32_t last = 0;
    // 1 when this run does not ask the translation memory.
    std::int16_t noMemory = 0;
    std::int32_t locked = 0;
    // The sentence already retried with comma phrases, 0 for none.
    std::int32_t retried = 0;
    std::int32_t memoryBusy = 0;

    bool IsBusy() const { return mode != kIdle || flags != 0; }
    // Clears the run; the option code, notice and retried sentence stay.
    void Reset() {
        mode = kIdle;
        flags = 0;
        first = current = last = 0;
        noMemory = 0;
        locked = 0;
        memoryBusy = 0;
    }
};
