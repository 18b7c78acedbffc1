/*
 * Routes an edit command id to the method that performs it and returns that method's result. The
 * pane and equivalent-state getters give those methods their working objects, looked up anew
 * through the base class at each call, and answer null when there is no view or the print preview
 * is active.
 */
#include "client/modules/cmd/cmdEdit.h"

#include "client/modules/cmd/cmdEquivState.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/quorinCommandIds.h"
#include "client/quorinEditApi.h"
#include "client/quorinViewApi.h"

int CcmdEdit::Execute(int commandId, void* param) {
    // The cast is unchecked, so a caller must pass a DcmdEditArgs or null; null gives a record of
    // zeros.
    const DcmdEditArgs args =
        param != nullptr ? *static_cast<const DcmdEditArgs*>(param) : DcmdEditArgs{};
    switch (commandId) {
        case kCmdEditEquiv:
            return execEditEquiv();
        case kCmdEditEquivPos:
            return execEditEquivPos(args);
        case kCmdEditEquivChange:
            return execEditEquivChange();
        case kCmdEditPartsChange:
            return execEditPartsChange();
        case kCmdEditEquivSelect:
            // Both ids take the candidate from the third argument; only the flag tells them apart.
            return execEditEquivSelect(args.third, false);
        case kCmdEditEquivSelect2:
            return execEditEquivSelect(args.third, true);
        case kCmdEditUnlearn:
        case kCmdEditUnlearnPopup:
            return execEditUnlearn();
        case kCmdEditWordListClear:
            return execEditWordListClear();
        case kCmdEditUndo:
            return execEditUndo();
        case kCmdEditCut:
        case kCmdEditCopy:
        case kCmdEditPaste:
        case kCmdEditPasteLines:
            return execEditClipboard(commandId);
        case kCmdEditSelectAll:
            return execEditSelectAll();
        default:
            // The switch ids form a range, tested here because case labels name single values.
            if (commandId >= kCmdBookmarkSwitchFirst && commandId <= kCmdBookmarkSwitchLast) {
                return execEditBookmarkSwitch(args.third);
            }
            return NotHandled(EcmdFamily::kEdit, commandId);
    }
}

CeditNEditBase* CcmdEdit::GetPane() const {
    CquorinEditApi* edit = GetEdit();
    return edit != nullptr ? edit->GetEditCore() : nullptr;
}

// Needs only a view, whereas GetEquivPaneState also needs an active editor.
DcmdEquivViewState* CcmdEdit::GetEquivState() const {
    CquorinViewApi* view = GetView();
    return view != nullptr && !view->IsPrintPreview() ? view->GetEquivState() : nullptr;
}

DcmdEquivPaneState* CcmdEdit::GetEquivPaneState() const {
    CquorinEditApi* edit = GetEdit();
    return edit != nullptr ? edit->GetEquivPaneState() : nullptr;
}
