#include "client/view/viewCommandRoute.h"

#include "client/quorinCommandIds.h"
#include "client/view/viewCommandState.h"

namespace {

struct Route {
    int first;
    int last;
    EviewRoute route;
    int direction = kViewDirectionNone;  // a direction-only command
};

using R = EviewRoute;

constexpr Route kRoutes[] = {
    {kCmdEditPasteLines, kCmdEditPasteLines, R::kForward},
    {kCmdEditPastePreprocessed, kCmdEditPastePreprocessed, R::kForward},
    {kCmdFind, kCmdFind, R::kForward},
    {kCmdFindPrev, kCmdReplace, R::kForward},
    {kCmdEditOriginal, kCmdEditOriginal, R::kForward},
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
    {kCmdDefinedWords, kCmdDefinedWords, R::kForward},
    {kCmdBookmarkSlotFirst, kCmdBookmarkSlotLast, R::kForward},
    {kCmdBookmarkSwitchFirst, kCmdBookmarkSwitchLast, R::kForward},
    {kCmdEditEquiv, kCmdEditEquivChange, R::kForwardIfEngine},
    {kCmdEditUnlearnPopup, kCmdEditUnlearnPopup, R::kForwardIfEngine},
    {kCmdEditTermDisplay, kCmdEditTermDisplay, R::kForwardIfEngine},
    {kCmdEditEquivSelect, kCmdEditEquivSelect, R::kForwardIfEngine},
    {kCmdTranslate, kCmdTranslate, R::kForwardRun},
    {kCmdTranslateRun, kCmdTranslateAll, R::kForwardRun},
    {kCmdBatchTranslate, kCmdBatchTranslate, R::kForwardBatch},
    {kCmdTranslateStepDone, kCmdTranslateStepDone, R::kForwardStepDone},
    {kCmdRunDoneFirst, kCmdRunDoneLast, R::kRunDone},
    {kCmdFileRunEndFirst, kCmdFileRunEndLast, R::kRunDone},
    {kCmdTranslateStop, kCmdTranslateStop, R::kStop},
    {kCmdEditUndo, kCmdEditUndo, R::kClipboard},
    {kCmdEditCopy, kCmdEditCut, R::kClipboard},
    {kCmdEditPaste, kCmdEditPaste, R::kClipboard},
    {kCmdEditSelectAll, kCmdEditSelectAll, R::kClipboard},
    {kCmdFindNext, kCmdFindNext, R::kFindNext},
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
    {kCmdSearchEngines, kCmdSearchEngines, R::kSearchEngines},
    {kCmdTermExtract, kCmdTermExtract, R::kTermExtract},
    {kCmdPrint, kCmdPrintDirect, R::kPrint},
    {kCmdPrintPreview, kCmdPrintPreview, R::kPrintPreview},
    {kCmdSplitWindow, kCmdSplitWindow, R::kSplit},

    // Direction-only commands.
    {kCmdTranslateOptionLast, kCmdTranslateOptionLast, R::kForward},
    {kCmdTranslateOptionFirst, kCmdTranslateOptionFirst + 1, R::kForward, kViewDirectionEJ},
    {kCmdTranslateRange, kCmdTranslateRange, R::kForward, kViewDirectionEJ},
    {kCmdEditOtherUnderstand, kCmdEditOtherUnderstand, R::kForward, kViewDirectionEJ},
    {kCmdPhraseSetFirst + 4, kCmdPhraseSetFirst + 4, R::kForward, kViewDirectionEJ},
    {kCmdPhraseSetFirst + 6, kCmdPhraseSetFirst + 6, R::kForward, kViewDirectionEJ},
    {kCmdPhraseSetLast, kCmdPhraseSetLast, R::kForward, kViewDirectionEJ},
    {kCmdPhraseChangeFirst + 4, kCmdPhraseChangeFirst + 4, R::kForward, kViewDirectionEJ},
    {kCmdPhraseChangeFirst + 6, kCmdPhraseChangeFirst + 6, R::kForward, kViewDirectionEJ},
    {kCmdPhraseChangeLast, kCmdPhraseChangeLast, R::kForward, kViewDirectionEJ},
    {kCmdEditPartsChange, kCmdEditPartsChange, R::kForwardIfEngine, kViewDirectionEJ},
    {kCmdEditUnlearn, kCmdEditUnlearn, R::kForwardIfEngine, kViewDirectionEJ},
    {kCmdEditEquivSelect2, kCmdEditEquivSelect2, R::kPartsChosen, kViewDirectionEJ},
    {kCmdTranslateModeFirst, kCmdTranslateModeLast, R::kForward, kViewDirectionJE},
    {kCmdEditThesaurus, kCmdEditThesaurus, R::kForward, kViewDirectionJE},
};

}  // namespace

EviewRoute ViewRouteOf(int id, int direction) {
    for (const Route& r : kRoutes) {
        if (id >= r.first && id <= r.last) {
            return r.direction == kViewDirectionNone || r.direction == direction ? r.route
                                                                                 : R::kNone;
        }
    }
    return R::kNone;
}
