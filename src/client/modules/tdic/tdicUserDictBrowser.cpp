/*
 * Lists a document's user dictionaries and edits the entries of one at a time. Open must succeed
 * before Put or Remove can change anything, and both also need the dictionary to be writable.
 * m_entries is a copy of the open dictionary's contents, rebuilt after each change, so an entry
 * index is valid only until the next Put, Remove or Open.
 */
#include "client/modules/tdic/tdicUserDictBrowser.h"

#include "components/mtbridge/gloss/glossUserDict.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/fileSystem.h"

namespace {

void AddUserDicts(const CmtBridgeDataDictList* list, std::vector<CmtBridgeDataDict>& out) {
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *list->GetAt(i);
        if (dict.GetKind() != kDictKindUserWrite && dict.GetKind() != kDictKindUser) {
            continue;
        }
        bool known = false;
        for (const CmtBridgeDataDict& seen : out) {
            // Paths are compared exactly here, letter case included.
            known = known || seen.GetPathName() == dict.GetPathName();
        }
        if (!known) {
            out.push_back(dict);
        }
    }
}

}  // namespace

CtdicUserDictBrowser::CtdicUserDictBrowser(const DdataDocParamDictInfo& setup) {
    // The document's list goes first, so its record is kept when the catalogue has the same path.
    AddUserDicts(&setup.m_dictList, m_dicts);
    AddUserDicts(setup.m_pShared, m_dicts);
}

CtdicUserDictBrowser::~CtdicUserDictBrowser() = default;

int CtdicUserDictBrowser::Open(size_t index) {
    // The former dictionary is let go before anything is checked; after a failed Open none is open
    // and the entry list is empty.
    m_pOpen.reset();
    m_entries.clear();
    if (index >= m_dicts.size()) {
        return mtcode::kNoSuchDict;
    }
    const CmtBridgeDataDict& dict = m_dicts[index];
    std::string file = dict.GetPathName() + dict.GetDictExt(0);
    // Falls back to the second extension without testing it, leaving a missing file for the
    // engine's Open to report.
    if (!plat::IsRegularFile(file)) {
        file = dict.GetPathName() + dict.GetDictExt(1);
    }
    auto opened = std::make_unique<gloss::CglossUserDict>();
    const int rc = opened->Open(file, false, dict.GetKind(), dict.GetKind() == kDictKindUserWrite);
    if (rc != 0) {
        return rc;
    }
    m_pOpen = std::move(opened);
    reload();
    return 0;
}

bool CtdicUserDictBrowser::IsWritable() const {
    return m_pOpen != nullptr && m_pOpen->IsWritable();
}

std::string CtdicUserDictBrowser::OpenFile() const {
    return m_pOpen != nullptr ? m_pOpen->GetPath() : std::string();
}

void CtdicUserDictBrowser::reload() {
    m_entries.clear();
    for (const auto& [source, entry] : m_pOpen->GetEntries()) {
        m_entries.push_back({source, entry.target, entry.pos});
    }
}

int CtdicUserDictBrowser::Put(const std::string& source, const std::string& target) {
    if (!IsWritable() || source.empty() || target.empty()) {
        return mtcode::kDictWriteFailed;
    }
    const gloss::CglossUserDict::CEntry* known = m_pOpen->Lookup(source);
    // Changing the equivalent of a known headword keeps its part of speech; a new headword gets 0.
    const int rc = m_pOpen->Put(source, target, known != nullptr ? known->pos : 0);
    // Reloads even when the write failed, so the list shows what the dictionary now holds.
    reload();
    return rc;
}

int CtdicUserDictBrowser::Remove(size_t entry) {
    if (!IsWritable() || entry >= m_entries.size()) {
        return mtcode::kDictWriteFailed;
    }
    // The index only finds the headword; the removal itself goes by that headword.
    const int rc = m_pOpen->Remove(m_entries[entry].source);
    reload();
    return rc;
}
