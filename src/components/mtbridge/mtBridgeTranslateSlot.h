// The one translation a connection has under way or ready: request 9 opens
// it with a fresh sequence number, the engine fills it (from any thread),
// request 13 stops it, and request 10 reads it into the caller's block.
#pragma once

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
    // The answer of the translation with that number; false when it was
    // stopped or replaced meanwhile (then nothing is kept).
    bool Fill(std::uint32_t sequence, std::string_view text, std::string_view info,
              std::vector<std::int16_t> phraseTrs);
    // Stops the pending translation; false when none is pending.
    bool Cancel();
    bool IsPending() const;
    // Bytes of the ready text (0 while none is ready).
    size_t TextLength() const;
    // Request 10: the result, cut to the block's buffer size; 0 or a code.
    int Read(CmtBridgeParam& block) const;

  private:
    enum class State { kNone, kPending, kReady, kCancelled };

    mutable std::mutex m_mutex;
    State m_state = State::kNone;
    std::uint32_t m_nSequence = 0;
    std::string m_strText;
    std::string m_info;
    std::vector<std::int16_t> m_phraseTrs;
};
