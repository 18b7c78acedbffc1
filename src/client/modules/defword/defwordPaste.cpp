/*
 * Turns copied rows into records and merges them into a list by headword. Parsing touches no list
 * and polls the run control before each line, so it can be stopped without a trace. Merging works
 * on a copy that replaces the list only at the end, which is how a cancelled question leaves it
 * unchanged.
 */
#include "client/modules/defword/defwordPaste.h"

#include <algorithm>

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordLineFields.h"
#include "client/modules/defword/defwordMgr.h"

namespace {

void AddOnce(std::vector<int>& indices, int index) {
    // Two pasted rows can hit the same word; its index is kept once, in the order of first touch.
    if (std::find(indices.begin(), indices.end(), index) == indices.end()) {
        indices.push_back(index);
    }
}

}  // namespace

std::vector<CdataDefinedWordRecord> ParseDefwordPasteText(std::string_view text, int direction,
                                                          const CdefwordRunControl& control) {
    std::vector<CdataDefinedWordRecord> records;
    while (!text.empty()) {
        if (control.IsCancelled()) {
            // Records parsed so far are dropped, so a stopped run never yields a partial paste.
            return {};
        }
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        DdefwordLineFields fields = SplitDefwordLine(line, '\t');
        // The headword is fixed before the test for empty because the fix can empty it: an EJ
        // headword of one ideographic space survives the split but not the rule.
        FixDefwordHeadword(fields.headword, direction);
        if (fields.headword.empty()) {
            continue;
        }
        FixDefwordTranslation(fields.translation, direction);
        CdataDefinedWordRecord record;
        record.m_strHeadword = fields.headword;
        record.m_strTranslation = fields.translation;
        record.m_strSemanticCode =
            CdefwordAssignor::GetSemanticCode(fields.semanticName, direction);
        records.push_back(record);
    }
    return records;
}

bool MergeDefwordPaste(CdataDefinedWordList& list,
                       const std::vector<CdataDefinedWordRecord>& records, int direction,
                       CdefwordPasteAsk& ask, std::vector<int>& pending) {
    CdataDefinedWordList merged;
    merged.CopyFrom(list);
    std::vector<int> touched;
    int overwrite = 0;  // 0 not asked yet, 6 overwrite all, 7 keep all
    for (const CdataDefinedWordRecord& record : records) {
        // The search runs on the copy, so a later row also meets words added by earlier rows of
        // the same paste.
        const int found = merged.FindHeadword(record.m_strHeadword);
        if (found >= 0) {
            CdataDefinedWordRecord& old = *merged.GetRecordAt(found);
            // Semantics are compared by display name, so two codes shown under the same name do
            // not raise the question.
            const bool differs =
                old.m_strTranslation != record.m_strTranslation ||
                CdefwordAssignor::GetSemanticName(old.m_strSemanticCode, direction) !=
                    CdefwordAssignor::GetSemanticName(record.m_strSemanticCode, direction);
            if (differs) {
                if (overwrite == 0) {
                    // Asked at the first difference only; the answer holds for the remaining rows.
                    overwrite = ask.AskOverwrite();
                    if (overwrite != 6 && overwrite != 7) {
                        return false;
                    }
                }
                if (overwrite == 6) {
                    old = record;
                }
            }
            // The row counts as touched even when it was identical or the old word was kept.
            AddOnce(touched, found);
            continue;
        }
        // Overwriting still works in a full list, but the first new headword ends the merge, and
        // what was merged before it is kept.
        if (merged.GetCount() >= CdefwordMgr::DefinedWordLimit) {
            ask.ShowLimit();
            break;
        }
        merged.AddCopy(record);
        AddOnce(touched, merged.GetCount() - 1);
    }
    list.CopyFrom(merged);
    pending = touched;
    return true;
}
