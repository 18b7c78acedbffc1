/*
 * Looks up each record's headword in the word table by plain linear search, in file order, and
 * reports through the return value whether the control stopped it.
 */
#include "client/modules/defword/defwordTableAssign.h"

#include "client/modules/defword/defwordAssignor.h"

int AssignFromWordTable(CdataDefinedWordList& list, int direction, CdefwordRunControl& control) {
    const auto& words = CdefwordAssignor::LoadWordTable(direction);
    const auto& meanings = CdefwordAssignor::LoadSemanticTable(direction);
    for (int i = 0; i < list.GetCount(); ++i) {
        CdataDefinedWordRecord& record = *list.GetRecordAt(i);
        for (const DdefwordAssignElementData& row : words) {
            if (control.IsCancelled()) {
                return 1;
            }
            if (row.headword != record.m_strHeadword) {
                continue;
            }
            record.m_strTranslation = row.translation;
            // Cleared first, so that a code the semantic table lacks leaves the field empty and
            // not with the record's earlier code.
            record.m_strSemanticCode.clear();
            for (const DdefwordAssignMeaningData& meaning : meanings) {
                if (meaning.code == row.semanticCode) {
                    record.m_strSemanticCode = row.semanticCode;
                    break;
                }
            }
            break;
        }
        // Needed for an empty word table, where the check inside the row loop never runs.
        if (control.IsCancelled()) {
            return 1;
        }
    }
    control.SetPercent(100.0);
    return 0;
}
