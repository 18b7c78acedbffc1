/*
 * Runs one edit command by its id. Execute sends the hover command straight to its handler and the
 * others through Dispatch, then gives the keyboard focus back to the view. Dispatch picks the
 * handler and unpacks from the arguments just what that handler needs. The handlers reach the pane
 * and the equivalents states through the getters at the end, which give null when there is no
 * editor or view, so a handler tests them before use.
 */
#include "client/modules/cmd/edit/cmdEdit.h"

#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/edit/cmdEditWindowApi.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "client/seams/quorinViewApi.h"

int CcmdEdit::Execute(int commandId, const DcmdEditArgs& args) {
    if (commandId == kCmdEditEquivPos) {
        // The hover leaves the focus where it is.
        return execEditEquivPos(args);
    }
    const int result = Dispatch(commandId, args);
    CquorinViewApi* view = GetView();
    CcmdEditWindowApi* window = Services().editWindow;
    // A failed command still returns the focus, since it may have shown a message; only an id the
    // family does not handle leaves the focus alone. The view and window are optional.
    if (result != kCmdNotHandled && view != nullptr && window != nullptr) {
        window->FocusView(view);
    }
    return result;
}

int CcmdEdit::Dispatch(int commandId, const DcmdEditArgs& args) {
    switch (commandId) {
        case kCmdEditEquiv:
            // Set anew by each equivalents command, so a run with first at 0 puts the refusals
            // back into their usual style.
            refusalsOnStatus_ = args.first != 0;
            return execEditEquiv();
        case kCmdEditEquivChange:
            return execEditEquivChange();
        case kCmdEditPartsChange:
            return execEditPartsChange();
        case kCmdEditEquivSelect:
            // Both selections share one handler; the flag tells a chosen part of speech (true)
            // from a chosen equivalent (false).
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
        case kCmdEditRedo:
            return execEditRedo();
        case kCmdEditCut:
        case kCmdEditCopy:
        case kCmdEditPaste:
        case kCmdEditPasteLines:
            return execEditClipboard(commandId);
        case kCmdEditPastePreprocessed:
            return execEditPastePreprocessed();
        case kCmdEditSelectAll:
            return execEditSelectAll();
        case kCmdEditThesaurus:
            return execEditThesaurus();
        case kCmdEditOriginal:
            return execEditOriginal();
        case kCmdEditOtherUnderstand:
            return execEditOtherUnderstand();
        case kCmdEditTermDisplay:
            return execEditTermDisplay(args.first != 0);
        case kCmdEditTermReplace:
            return execEditTermReplace();
        case kCmdEditTermHighlight:
            return execEditTermHighlight();
        case kCmdBookmarkSet:
        case kCmdBookmarkClear:
        case kCmdBookmarkNext:
        case kCmdBookmarkPrev:
            return execEditBookmark(commandId);
        case kCmdBookmarkCategory:
            return execEditBookmarkCategory();
        default:
            // The slots and categories are ranges of ids, so they are tested here and not as
            // cases. The handler gets its index from the third argument, not from the id.
            if (commandId >= kCmdBookmarkSlotFirst && commandId <= kCmdBookmarkSlotLast) {
                return execEditBookmarkSlot(args.third);
            }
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

// Null in print preview as well as without a view, so the equivalents commands that need this
// state fail there.
DcmdEquivViewState* CcmdEdit::GetEquivState() const {
    CquorinViewApi* view = GetView();
    return view != nullptr && !view->IsPrintPreview() ? view->GetEquivState() : nullptr;
}

DcmdEquivPaneState* CcmdEdit::GetEquivPaneState() const {
    CquorinEditApi* edit = GetEdit();
    return edit != nullptr ? edit->GetEquivPaneState() : nullptr;
}
