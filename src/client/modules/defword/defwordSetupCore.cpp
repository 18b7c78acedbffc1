/*
 * Edits a working copy of the defined words, keeping headwords unique and asking through
 * CdefwordStoreAsk before another word is overwritten. Edits return the row to select next, while
 * deleting and copying take row sets that are sorted and stripped of duplicates first.
 * StoreDefinedWord stands apart from the class because the manager uses it on the document's own
 * list too.
 */
#include "client/modules/defword/defwordSetupCore.h"

#include <algorithm>

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordMgr.h"
#include "platform/codePage.h"

namespace {

void SortUnique(std::vector<int>& rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

}  // namespace

int StoreDefinedWord(CdataDefinedWordList& list, const CdataDefinedWordRecord& record,
                     CdefwordStoreAsk& ask) {
    const int found = list.FindHeadword(record.m_strHeadword);
    if (found >= 0) {
        // An identical record asks nothing. Whether the user agrees or not, the row of the
        // existing word is returned.
        if (*list.GetRecordAt(found) != record && ask.AskOverwrite(record.m_strHeadword)) {
            *list.GetRecordAt(found) = record;
        }
        return found;
    }
    if (list.GetCount() >= CdefwordMgr::DefinedWordLimit) {
        ask.ShowLimit();
        return 0;
    }
    list.AddCopy(record);
    return list.GetCount() - 1;
}

CdefwordSetupCore::CdefwordSetupCore(const CdataDefinedWordList& list, int inUse, int direction)
    : m_nInUse(inUse), m_nDirection(direction) {
    m_list.CopyFrom(list);
}

std::vector<std::string> CdefwordSetupCore::RowTexts(int row) const {
    const CdataDefinedWordRecord* record = m_list.GetRecordAt(row);
    // A row outside the list gives three empty columns, so callers can index the result without
    // checking it.
    if (record == nullptr) {
        return {"", "", ""};
    }
    return {record->m_strHeadword, record->m_strTranslation,
            CdefwordAssignor::GetSemanticName(record->m_strSemanticCode, m_nDirection)};
}

std::string CdefwordSetupCore::CountText() const {
    return plat::Sjis("件数：") + std::to_string(m_list.GetCount());
}

int CdefwordSetupCore::EditWord(int mode, int row, const CdataDefinedWordRecord& record,
                                CdefwordStoreAsk& ask) {
    if (mode == 0) {
        return StoreDefinedWord(m_list, record, ask);
    }
    const int found = m_list.FindHeadword(record.m_strHeadword);
    // The headword is new or still belongs to this row, so the record is replaced in place.
    if (found < 0 || found == row) {
        if (CdataDefinedWordRecord* changed = m_list.GetRecordAt(row)) {
            *changed = record;
        }
        return row;
    }
    // Renamed to a headword another word has: that word takes the new
    // content and the renamed row goes, so the headword stays unique.
    if (!ask.AskOverwrite(record.m_strHeadword)) {
        return row;
    }
    *m_list.GetRecordAt(found) = record;
    // The other word is overwritten before the removal, which shifts later rows up. Renaming row 2
    // to the headword of row 5 leaves the word at row 4; renaming row 5 to that of row 2 leaves it
    // at 2.
    m_list.RemoveAt(row);
    return found > row ? found - 1 : found;
}

void CdefwordSetupCore::DeleteRows(std::vector<int> rows) {
    SortUnique(rows);
    // Rows go from last to first, so a removal never shifts one still to come: with 1 and 3,
    // removing 1 first would move row 3 to 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_list.RemoveAt(*it);
    }
}

std::string CdefwordSetupCore::CopyText(std::vector<int> rows) const {
    SortUnique(rows);
    std::string text;
    for (int row : rows) {
        // Without this test a missing row would be copied as a line of two tabs.
        if (m_list.GetRecordAt(row) == nullptr) {
            continue;
        }
        const std::vector<std::string> columns = RowTexts(row);
        text += columns[0] + '\t' + columns[1] + '\t' + columns[2] + "\r\n";
    }
    return text;
}

DdefwordSetupStates CdefwordSetupCore::States(int selected, bool pasting) const {
    const bool on = m_nInUse != 0;
    // During a paste the list and the paste button stay usable, the latter to stop it, while
    // editing and OK are blocked. OK does not depend on the switch, so switching the words off can
    // still be confirmed.
    const bool editing = on && !pasting;
    DdefwordSetupStates states;
    states.list = on;
    states.registerWord = editing;
    states.modify = editing && selected == 1;
    states.deleteOrCopy = editing && selected > 0;
    states.importTranslations = editing && m_list.GetCount() > 0;
    states.paste = on;
    states.ok = !pasting;
    return states;
}
