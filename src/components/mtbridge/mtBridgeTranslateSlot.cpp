/*
 * Moves one translation from pending to ready or cancelled, under a mutex because the filling and
 * the waiting may be on different threads. The sequence number ties an answer to the Open() it
 * belongs to, and the two hold flags decide whether Fill() or a later Release() tells the caller
 * to post the completion.
 */
#include "components/mtbridge/mtBridgeTranslateSlot.h"

#include <atomic>

#include "components/mtbridge/mtBridgeResultCode.h"

namespace {

std::atomic<std::uint32_t> g_nextSequence{1};

}  // namespace

std::uint32_t CmtBridgeTranslateSlot::Open() {
    std::lock_guard lock(m_mutex);
    m_nSequence = g_nextSequence.fetch_add(1);
    // 0 is what Release() answers for "nothing to post", so it is passed over when the counter
    // wraps round.
    if (m_nSequence == 0) {
        m_nSequence = g_nextSequence.fetch_add(1);
    }
    m_state = State::kPending;
    m_bKeptBack = false;
    m_strText.clear();
    m_info.clear();
    m_phraseTrs.clear();
    return m_nSequence;
}

bool CmtBridgeTranslateSlot::Fill(std::uint32_t sequence, std::string_view text,
                                  std::string_view info, std::vector<std::int16_t> phraseTrs) {
    std::lock_guard lock(m_mutex);
    // An answer that arrives after a cancel, or after a newer Open(), is dropped here and cannot
    // overwrite the newer translation.
    if (m_state != State::kPending || sequence != m_nSequence) {
        return false;
    }
    m_strText = std::string(text);
    m_info = std::string(info);
    m_phraseTrs = std::move(phraseTrs);
    m_state = State::kReady;
    m_bKeptBack = m_bHeld;
    m_filled.notify_all();
    return !m_bHeld;
}

void CmtBridgeTranslateSlot::Hold() {
    std::lock_guard lock(m_mutex);
    m_bHeld = true;
}

std::uint32_t CmtBridgeTranslateSlot::Release() {
    std::lock_guard lock(m_mutex);
    m_bHeld = false;
    const bool post = m_bKeptBack && m_state == State::kReady;
    m_bKeptBack = false;
    return post ? m_nSequence : 0;
}

bool CmtBridgeTranslateSlot::Wait(std::chrono::microseconds wait) {
    std::unique_lock lock(m_mutex);
    // A wait of nothing only looks: the condition variable's wait with its
    // time already past still sleeps in the kernel until the timer fires,
    // tens of microseconds for every look.
    if (wait.count() > 0) {
        // The predicate guards against spurious wake-ups. A cancel ends the wait too, and the
        // answer is then false.
        m_filled.wait_for(lock, wait, [this] { return m_state != State::kPending; });
    }
    return m_state == State::kReady;
}

bool CmtBridgeTranslateSlot::Cancel() {
    std::lock_guard lock(m_mutex);
    if (m_state != State::kPending) {
        return false;
    }
    m_state = State::kCancelled;
    m_filled.notify_all();
    return true;
}

bool CmtBridgeTranslateSlot::IsPending() const {
    std::lock_guard lock(m_mutex);
    return m_state == State::kPending;
}

size_t CmtBridgeTranslateSlot::TextLength() const {
    std::lock_guard lock(m_mutex);
    return m_state == State::kReady ? m_strText.size() : 0;
}

int CmtBridgeTranslateSlot::Read(CmtBridgeParam& block) {
    std::lock_guard lock(m_mutex);
    switch (m_state) {
        case State::kPending:
            return mtcode::kTranslationPending;
        case State::kNone:
        case State::kCancelled:
            return mtcode::kNoTranslation;
        case State::kReady:
            break;
    }
    // An answer collected during a hold must not be posted again by Release(). The state stays
    // ready, so the same answer can be read once more.
    m_bKeptBack = false;
    block.SetTranslateSequence(m_nSequence);
    block.SetTranslateResult(m_strText, m_info, m_phraseTrs);
    return 0;
}
