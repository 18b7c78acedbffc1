// The one translation a connection has under way or ready: request 9 opens
// it with a fresh sequence number, the engine fills it (from any thread),
// request 13 stops it, and request 10 reads it into the caller's block.
// A caller that collects answers itself holds the slot: an answer filled
// meanwhile is kept back from posting its completion, and the caller waits
// for it instead.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeParam.h"

class CmtBridgeTranslateSlot {
  public:
    // A new translation: its sequence number (unique in the process).
    std::uint32_t Open();
    // The answer of the translation with that number. True when its
    // completion is to be posted now; false when it was stopped or replaced
    // meanwhile (then nothing is kept) or when the slot is held.
    bool Fill(std::uint32_t sequence, std::string_view text, std::string_view info,
              std::vector<std::int16_t> phraseTrs);
    void Hold();
    // Ends the hold: the number of an answer filled while held and not read
    // since, whose completion is to be posted now; 0 for none.
    std::uint32_t Release();
    // Waits up to `wait` for the pending translation; true when an answer
    // is ready to read.
    bool Wait(std::chrono::microseconds wait);
    // Stops the pending translation; false when none is pending.
    bool Cancel();
    bool IsPending() const;
    // Bytes of the ready text (0 while none is ready).
    size_t TextLength() const;
    // Request 10: the result, cut to the block's buffer size; 0 or a code.
    int Read(CmtBridgeParam& block);

  private:
    enum class State { kNone, kPending, kReady, kCancelled };

    mutable std::mutex m_mutex;
    std::condition_variable m_filled;
    State m_state = State::kNone;
    bool m_bHeld = false;
    // Filled while held and not read since.
    bool m_bKeptBack = false;
    std::uint32_t m_nSequence = 0;
    std::string m_strText;
    std::string m_info;
    std::vector<std::int16_t> m_phraseTrs;
};
