/*
 * Turns a command id and a view direction into the route that handles the id. A constant table
 * shared by both directions is asked first, and only an id it lacks is looked up among the
 * direction's own commands, whose handling is then translated into a route. A compile-time check
 * ties the table to the command families, so a factory route cannot be given an id its factory
 * would not answer. Nothing here runs a command or keeps state; the caller acts on the route.
 */
#include "client/view/viewCommandRoute.h"

#include <optional>

#include "client/modules/cmd/cmdFamily.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinCommandRanges.h"
#include "client/view/quorinDirectionCommands.h"
#include "client/view/viewCommandState.h"

namespace {

using R = EviewRoute;

// Both ends of a range belong to it, so a single command names its id twice. The phrase rows leave
// gaps on purpose to the lookup: kCmdPhraseSetFirst + 4 and + 6 are not in them, nor are the same
// offsets from kCmdPhraseChangeFirst. Neighbouring commands may part ways, as kCmdDictLookup goes
// to the pane and kCmdDictRegister to the view's dictionary factory.
constexpr DquorinCommandRange<EviewRoute> kRoutes[] = {
    {kCmdEditPasteLines, kCmdEditPasteLines, R::kForward},
    {kCmdEditPastePreprocessed, kCmdEditPastePreprocessed, R::kForward},
    {kCmdFind, kCmdFind, R::kForward},
    {kCmdFindPrev, kCmdReplace, R::kForward},
    {kCmdEditOriginal, kCmdEditOriginal, R::kForward},
    {kCmdEditWordListClear, kCmdEditWordListClear, R::kForward},
    {kCmdUnknownWord, kCmdUnknownWord, R::kForward},
    {kCmdBookmarkSet, kCmdBookmarkPrev, R::kForward},
    {kCmdBookmarkCategory, kCmdBookmarkCategory, R::kForward},
    {kCmdStartAnnotation, kCmdAnnotationDone, R::kForward},
    {kCmdStartVerify, kCmdVerifyDone, R::kForward},
    {kCmdLockTranslation, kCmdUnlock, R::kForward},
    {kCmdPhraseSetFirst, kCmdPhraseSetFirst + 3, R::kForward},
    {kCmdPhraseSetFirst + 5, kCmdPhraseSetFirst + 5, R::kForward},
    {kCmdPhraseSetFirst + 7, kCmdPhraseSetFirst + 7, R::kForward},
    {kCmdPhraseRelease, kCmdPhraseRelease, R::kForward},
    {kCmdPhraseChangeFirst, kCmdPhraseChangeFirst + 3, R::kForward},
    {kCmdPhraseChangeFirst + 5, kCmdPhraseChangeFirst + 5, R::kForward},
    {kCmdPhraseChangeFirst + 7, kCmdPhraseChangeFirst + 7, R::kForward},
    {kCmdPhraseCollect, kCmdPhraseCollect, R::kForward},
    {kCmdDictLookup, kCmdDictLookup, R::kForward},
    {kCmdTmSelectToPane, kCmdTmSelectToPane, R::kForward},
    {kCmdTmConfirmPair, kCmdTmConfirmPair, R::kForward},
    {kCmdTmRegisterCurrent, kCmdTmRegisterCurrent, R::kForward},
    {kCmdTmBulkRegister, kCmdTmBulkRegister, R::kForward},
    {kCmdTranslationSettings, kCmdStyleDialog, R::kForward},
    {kCmdDefinedWords, kCmdQueryEquivalent, R::kForward},
    {kCmdBookmarkSlotFirst, kCmdBookmarkSlotLast, R::kForward},
    {kCmdBookmarkSwitchFirst, kCmdBookmarkSwitchLast, R::kForward},
    {kCmdEditEquiv, kCmdEditEquivChange, R::kForwardIfEngine},
    {kCmdEditUnlearnPopup, kCmdEditUnlearnPopup, R::kForwardIfEngine},
    {kCmdEditTermDisplay, kCmdEditTermDisplay, R::kForwardIfEngine},
    {kCmdEditEquivSelect, kCmdEditEquivSelect, R::kForwardIfEngine},
    {kCmdTranslate, kCmdTranslate, R::kForwardRun},
    {kCmdTranslateRun, kCmdTranslateAll, R::kForwardRun},
    {kCmdBatchTranslate, kCmdBatchTranslate, R::kForwardBatch},
    {kCmdFileRunEndFirst, kCmdFileRunEndLast, R::kFileRunEnd},
    {kCmdTranslateStop, kCmdTranslateStop, R::kStop},
    {kCmdEditUndo, kCmdEditRedo, R::kClipboard},
    {kCmdEditCopy, kCmdEditCut, R::kClipboard},
    {kCmdEditPaste, kCmdEditPaste, R::kClipboard},
    {kCmdEditSelectAll, kCmdEditSelectAll, R::kClipboard},
    {kCmdFindNext, kCmdFindNext, R::kForward},
    {kCmdDictRegister, kCmdDictRegister, R::kDictRegister},
    {kCmdDictBulkRegister, kCmdDictSourceOutput, R::kDictFactory},
    {kCmdDictAutoSelect, kCmdDictAutoSelect, R::kDictFactory},
    {kCmdDictBrowser, kCmdDictBrowser, R::kDictBrowser},
    {kCmdToolEnglishCheck, kCmdToolAnalyze, R::kToolFactory},
    {kCmdToolUnknownWordList, kCmdToolOccurrenceList, R::kToolFactoryPane},
    {kCmdToolCheckSelect, kCmdToolCheckReplace, R::kToolFactory},
    {kCmdJumpSentence, kCmdJumpSentence, R::kFindFactory},
    {kCmdGotoMarkedSentence, kCmdGotoMarkedSentence, R::kFindFactory},
    {kCmdWebSearch, kCmdWebSearch, R::kFindFactory},
    {kCmdShowInBrowser, kCmdShowInBrowser, R::kBrowserPreview},
    {kCmdFilePageSetup, kCmdFilePageSetup, R::kPageSetup},
    {kCmdTermExtract, kCmdTermExtract, R::kTermExtract},
    {kCmdPrint, kCmdPrintDirect, R::kPrint},
    {kCmdPrintPreview, kCmdPrintPreview, R::kPrintPreview},
    {kCmdSplitWindow, kCmdSplitWindow, R::kSplit},
    {kCmdSideBreak, kCmdSideBreak, R::kSideEdit},
    {kCmdSideJoinAbove, kCmdSideJoinBelow, R::kSideEdit},
};

// The family of the factory a route runs its id by, the view's or the active
// pane's translation factory; kNone for a route that runs no factory itself.
constexpr EcmdFamily FactoryFamilyOf(EviewRoute route) {
    // Several routes share a family because they differ only in what the view does around the
    // factory call, such as ending the wait cursor or requiring an active pane.
    switch (route) {
        case R::kFileRunEnd:
        case R::kStop:
            return EcmdFamily::kTrs;
        case R::kDictRegister:
        case R::kDictFactory:
        case R::kDictBrowser:
            return EcmdFamily::kTdic;
        case R::kToolFactory:
        case R::kToolFactoryPane:
            return EcmdFamily::kTool;
        case R::kFindFactory:
            return EcmdFamily::kFind;
        case R::kPageSetup:
            return EcmdFamily::kFile;
        // Routes that land here are left out of the family check below, so a new route that runs a
        // factory needs its own case above to be covered.
        default:
            return EcmdFamily::kNone;
    }
}

// A factory answers only the ids of its own family.
constexpr bool EveryFactoryRouteFitsItsFamily() {
    for (const DquorinCommandRange<EviewRoute>& entry : kRoutes) {
        const EcmdFamily family = FactoryFamilyOf(entry.value);
        // Each id in the range is tested, not just its ends, because a range could begin and end
        // in the right family and still cross another in between.
        for (int id = entry.first; id <= entry.last; ++id) {
            if (family != EcmdFamily::kNone && CmdFamilyOf(id) != family) {
                return false;
            }
        }
    }
    return true;
}
// Evaluated while compiling: a row that pairs, say, kToolFactory with an id outside
// EcmdFamily::kTool stops the build instead of failing when the user picks the command.
static_assert(EveryFactoryRouteFitsItsFamily(),
              "the view sends an id to the factory of another family");

}  // namespace

EviewRoute ViewRouteOf(int id, int direction) {
    // The table wins over the direction's commands, so an id added to kRoutes loses any handling
    // its direction gives it.
    if (const EviewRoute* route = FindQuorinCommandRange(kRoutes, id)) {
        return *route;
    }
    // The lookup depends on the direction, so the same id can have a route in one view and kNone
    // in the other.
    const std::optional<DquorinDirectionCommand> own = FindDirectionCommand(direction, id);
    if (!own) {
        return R::kNone;
    }
    switch (own->handling) {
        case EquorinDirectionHandling::kForward:
            return R::kForward;
        case EquorinDirectionHandling::kForwardWithEngine:
            return R::kForwardIfEngine;
        case EquorinDirectionHandling::kPartOfSpeechHandler:
            return R::kPartsChosen;
    }
    // Reached only if the handling is none of the cases above; a handling added without a case
    // would make its command one the view ignores.
    return R::kNone;
}
