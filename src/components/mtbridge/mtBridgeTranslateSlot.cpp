#include "components/mtbridge/mtBridgeTranslateSlot.h"

#include <atomic>

#include "components/mtbridge/mtBridgeResultCode.h"

namespace {

std::atomic<std::uint32_t> g_nextSequence{1};

}  // namespace

std::uint32_t CmtBridgeTranslateSlot::Open() {
    std::lock_guard lock(m_mutex);
    m_nSequence = g_nextSequence.fetch_add(1);
    if (m_nSequence == 0) {
        m_nSequence = g_nextSequence.fetch_add(1);
    }
    m_state = State::kPending;
    m_strText.clear();
    m_info.clear();
    m_phraseTrs.clear();
    return m_nSequence;
}

bool CmtBridgeTranslateSlot::Fill(std::uint32_t sequence, std::string_view text,
                                  std::string_view info, std::vector<std::int16_t> phraseTrs) {
    std::lock_guard lock(m_mutex);
    if (m_state != State::kPending || sequence != m_nSequence) {
        return false;
    }
    m_strText = std::string(text);
    m_info = std::string(info);
    m_phraseTrs = std::move(phraseTrs);
    m_state = State::kReady;
    return true;
}

bool CmtBridgeTranslateSlot::Cancel() {
    std::lock_guard lock(m_mutex);
    if (m_state != State::kPending) {
        return false;
    }
    m_state = State::kCancelled;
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

int CmtBridgeTranslateSlot::Read(CmtBridgeParam& block) const {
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
    block.SetTranslateSequence(m_nSequence);
    block.SetTranslateResult(m_strText, m_info, m_phraseTrs);
    return 0;
}
