/*
 * Adds the part-of-speech popup and its notifications to the split view and hands all other
 * commands to CquorinView. A popup id is accepted only below the bound set through SetPartsBound,
 * so the bound has to be set before the popup's commands arrive.
 */
#include "client/view/quorinViewEJ.h"

#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/viewCommandState.h"

CquorinViewEJ::CquorinViewEJ(CquorinViewHost* host, CquorinViewEnvApi* env)
    : CquorinView(kViewDirectionEJ, host, env) {}

void CquorinViewEJ::SetPartsBound(unsigned bound) {
    GetEquivState()->posRangeEnd = static_cast<int32_t>(bound);
}

bool CquorinViewEJ::OnCommand(int id) {
    // With a bound of 37103 the ids 37100 to 37102 match and give entries 0 to 2. A bound of 0
    // matches nothing.
    if (id >= kCmdEditEquivSelect2 && id < GetEquivState()->posRangeEnd) {
        if (GetActivePane() != nullptr) {
            GetActivePane()->SetChosenParts(id - kCmdEditEquivSelect2);
            ForwardIfEngine(kCmdEditUnlearnPopup);
        }
        return true;
    }
    return CquorinView::OnCommand(id);
}

int CquorinViewEJ::OnChangePartsNotify(int code, int nextIndex, int canLearn) {
    CquorinEdit* pane = GetActivePane();
    // Other codes leave before the selection test, so they never bring up its message.
    if (pane == nullptr || (code != 5 && code != 6)) {
        return 0;
    }
    if (!SelectionFitsEquivalents()) {
        WrongSelection();
    } else if (code == 5) {
        pane->SetChosenParts(nextIndex);
        pane->SetLearnFlag(canLearn);
        OnCommand(kCmdEditEquivSelect2);
    } else {
        ForwardIfEngine(kCmdEditUnlearn);
    }
    return 0;
}

int CquorinViewEJ::OnChangePartsNotify(int code, CcmdEquivPaneApi* sender) {
    if (sender == nullptr || sender != EquivPane()) {
        return 0;
    }
    return OnChangePartsNotify(code, sender->GetNextHinshiIndex(),
                               sender->HinshiIsCanLearn() ? 1 : 0);
}
