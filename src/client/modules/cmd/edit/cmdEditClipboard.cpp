// Undo, the clipboard commands with their messages and select all.
#include "client/modules/cmd/edit/cmdEdit.h"

#include <optional>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"

// A failure uses the edit error style, a success only the status line; the two numbers are message
// ids.
void CcmdEdit::ShowOutcome(bool failed, unsigned failure, unsigned success) {
    Msg().Display(failed ? kMsgStyleEditError : kMsgStyleStatus, failed ? failure : success);
}

int CcmdEdit::execEditUndo() {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    // The store answers 0 when the step was undone; anything else is reported as a failed command,
    // without a message.
    return pane->GetStore()->Undo() == 0 ? kCmdDone : kCmdFailed;
}

int CcmdEdit::execEditRedo() {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    return pane->GetStore()->Redo() == 0 ? kCmdDone : kCmdFailed;
}

int CcmdEdit::execEditClipboard(int commandId) {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    CdataNClip& clip = pane->GetStore()->GetClip();
    bool failed = false;
    switch (commandId) {
        case kCmdEditCut:
            // The clipboard calls signal failure differently: Cut by a negative value, Copy and
            // Paste by the bit 0x8000. The tests cannot be swapped for one another.
            failed = clip.Cut() < 0;
            ShowOutcome(failed, 40065, 40061);
            break;
        case kCmdEditCopy:
            failed = (clip.Copy() & 0x8000) != 0;
            ShowOutcome(failed, 40066, 40062);
            break;
        default:
            // The paste by lines passes 0 and the plain paste -1; they share the failure test and
            // the messages.
            failed = (clip.Paste(commandId == kCmdEditPasteLines ? 0 : -1) & 0x8000) != 0;
            ShowOutcome(failed, 40067, 40063);
            break;
    }
    return failed ? kCmdFailed : kCmdDone;
}

int CcmdEdit::execEditSelectAll() {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    // Both sides selected select all of both (2); otherwise the caret's side.
    const bool bothSides = (pane->GetSelectionKind() & 0x13) == 0x13;
    // All three bits of 0x13 must be set: a kind of 0x03 masks to 0x03 and selects only the
    // caret's side. The empty optional stands for both sides.
    pane->SelectAll(bothSides ? std::nullopt : std::optional<nstore::Side>(pane->Caret().side));
    return kCmdDone;
}
