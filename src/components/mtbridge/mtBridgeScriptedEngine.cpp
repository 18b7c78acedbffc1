/*
 * Logs each request first, then tries the scripted refusals, and only then answers, so a refused
 * request still appears in the log. The refusals, dictionary answers and translations come from
 * tables filled beforehand. A translation passes through m_slot, which has room for one at a time,
 * while m_pending keeps its source and sink until complete() fills the slot. m_nResultCode starts
 * at 0 for each request and is set by the step that turns it down.
 */
#include "components/mtbridge/mtBridgeScriptedEngine.h"

#include "components/mtbridge/mtBridgeResultCode.h"

void CmtBridgeScriptedEngine::RefuseRequest(int type, int code, int skip, int times) {
    m_refusals.push_back({type, code, skip, times});
}

void CmtBridgeScriptedEngine::RefuseDict(std::string_view path, int kind, int times,
                                         int firstCode) {
    m_dictRefusals.push_back({std::string(path), kind, times, firstCode});
}

void CmtBridgeScriptedEngine::SetDictFile(std::string_view path, int kind, std::string_view name) {
    m_dictFiles[std::string(path)] = {kind, std::string(name)};
}

std::vector<CmtBridgeScriptedEngine::CRequest> CmtBridgeScriptedEngine::GetRequests(
    int type) const {
    std::vector<CRequest> found;
    for (const CRequest& request : m_requests) {
        if (request.type == type) {
            found.push_back(request);
        }
    }
    return found;
}

// Rules are tried in the order they were added. A matching rule with skips left uses one up and
// hands the request on to the next rule; the first one without skips decides. With skip 1 and
// times 2, the first request passes, the second and third are refused and the fourth passes. A
// negative times is not counted down, so that rule goes on refusing.
bool CmtBridgeScriptedEngine::refusedByScript(int type) {
    for (CRefusal& refusal : m_refusals) {
        if (refusal.type != type || refusal.times == 0) {
            continue;
        }
        if (refusal.skip > 0) {
            --refusal.skip;
            continue;
        }
        if (refusal.times > 0) {
            --refusal.times;
        }
        m_nResultCode = refusal.code;
        return true;
    }
    return false;
}

// The rules form the outer loop, so an earlier rule wins even when a later rule's entry stands
// nearer the front of the list. One use is spent per list refused, however many entries match.
bool CmtBridgeScriptedEngine::refusedDictInList(const CmtBridgeDataDictList& list) {
    for (CDictRefusal& refusal : m_dictRefusals) {
        if (refusal.times == 0) {
            continue;
        }
        for (int i = 0; i < list.GetCount(); ++i) {
            const CmtBridgeDataDict& dict = *list.GetAt(i);
            if (dict.GetPathName() != refusal.path ||
                (refusal.kind != -1 && dict.GetKind() != refusal.kind)) {
                continue;
            }
            if (refusal.times > 0) {
                --refusal.times;
            }
            // With firstCode -4020, a match at index 2 gives -4022.
            m_nResultCode = refusal.firstCode - i;
            return true;
        }
    }
    return false;
}

bool CmtBridgeScriptedEngine::answerDictQuestion(int type, CmtBridgeParam* block) {
    CmtBridgeDataDict& dict = block->GetDictionaryData();
    auto found = m_dictFiles.find(dict.GetPathName());
    // Storing a name succeeds even for a path without a table entry; the two questions below need
    // one.
    if (type == eRequestTypeSetDictInfo) {
        m_storedNames[dict.GetPathName()] = dict.GetDictName();
        if (found != m_dictFiles.end()) {
            found->second.name = dict.GetDictName();
        }
        return true;
    }
    if (found == m_dictFiles.end()) {
        m_nResultCode = kCodeNoSuchDict;
        return false;
    }
    if (type == eRequestTypeGetDictKind) {
        dict.SetKind(found->second.kind);
    } else {
        dict.SetDictName(found->second.name);
    }
    return true;
}

void CmtBridgeScriptedEngine::ScriptTranslation(std::string_view source, std::string_view text,
                                                std::string_view info) {
    m_translations[std::string(source)] = {std::string(text), std::string(info)};
}

// Needs a pending slot. The sink is told only of an asynchronous translation, and only when Fill()
// says the slot is not held; otherwise ReleaseCompletion() posts later.
void CmtBridgeScriptedEngine::complete() {
    auto found = m_translations.find(m_pending.source);
    const CScripted answer =
        found != m_translations.end() ? found->second : CScripted{m_pending.source, std::string()};
    // Fill() stands first in the condition so that the answer is stored even without a poster or
    // for a synchronous call.
    if (m_slot.Fill(m_pending.sequence, answer.text, answer.info, {0}) && m_poster != nullptr &&
        m_pending.later) {
        m_poster->PostCompletion(m_pending.sink, m_pending.sequence);
    }
}

void CmtBridgeScriptedEngine::ReleaseCompletion() {
    // A number other than 0 still belongs to m_pending, because translate() renews the slot and
    // m_pending together.
    const std::uint32_t kept = m_slot.Release();
    if (kept != 0 && m_poster != nullptr && m_pending.later) {
        m_poster->PostCompletion(m_pending.sink, kept);
    }
}

void CmtBridgeScriptedEngine::ReleaseHeld() {
    if (m_slot.IsPending()) {
        complete();
    }
}

// Refuses a second translation while one is pending, but an answer that is ready and unread is
// simply replaced.
int CmtBridgeScriptedEngine::translate(CmtBridgeParam* block) {
    if (m_slot.IsPending()) {
        m_nResultCode = mtcode::kTranslationBusy;
        return 0;
    }
    m_pending = {m_slot.Open(), block->GetTranslateOriginalText(), block->IsTranslatedLater(),
                 block->GetTranslateSink()};
    // The block gets its number before complete() can post a completion that carries it.
    block->SetTranslateSequence(m_pending.sequence);
    // A synchronous translation completes here whatever m_answer says; the other answers leave the
    // slot pending until ReleaseHeld() or a break request.
    if (!m_pending.later || m_answer == kAnswerAtOnce) {
        complete();
    }
    return 1;
}

int CmtBridgeScriptedEngine::Request(int type, CmtBridgeParam* block) {
    // Copied before any step below writes into the block; a null block is logged as an empty one.
    m_requests.push_back({type, block != nullptr ? *block : CmtBridgeParam()});
    m_nResultCode = 0;
    if (refusedByScript(type)) {
        return 0;
    }
    if (type == eRequestTypeLock || type == eRequestTypeUnLock) {
        return 1;
    }
    // Succeeds even when nothing was pending, since the result of Cancel() is not used.
    if (type == eRequestTypeBreakTranslate) {
        m_slot.Cancel();
        return 1;
    }
    // The requests answered above work without a block; those below read it.
    if (block == nullptr) {
        m_nResultCode = mtcode::kNoBlock;
        return 0;
    }
    if (type == eRequestTypeTranslate) {
        return translate(block);
    }
    if (type == eRequestTypeTranslateResult) {
        m_nResultCode = m_slot.Read(*block);
        return m_nResultCode == 0 ? 1 : 0;
    }
    if (type == eRequestTypeSetDictList && refusedDictInList(block->GetDictList())) {
        return 0;
    }
    if (type == eRequestTypeGetDictKind || type == eRequestTypeGetDictInfo ||
        type == eRequestTypeSetDictInfo) {
        return answerDictQuestion(type, block) ? 1 : 0;
    }
    return 1;
}
