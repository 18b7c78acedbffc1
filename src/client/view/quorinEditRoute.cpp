#include "client/view/quorinEditRoute.h"

#include "client/quorinCommandIds.h"
#include "client/quorinCommandRanges.h"

namespace {

using F = EcmdFamily;
using D = DeditRoute;

constexpr DquorinCommandRange<DeditRoute> kEntries[] = {
    {kCmdEditUndo,
     kCmdEditRedo,
     {F::kEdit, D::kNoParam, D::kAlways, D::kPostTermUpdate | D::kUpdateStatus}},
    {kCmdEditCopy, kCmdEditCut, {F::kEdit}},
    {kCmdEditSelectAll, kCmdEditSelectAll, {F::kEdit}},
    {kCmdEditOtherUnderstand, kCmdEditOtherUnderstand, {F::kEdit}},
    {kCmdEditOriginal, kCmdEditOriginal, {F::kEdit}},
    {kCmdEditThesaurus, kCmdEditThesaurus, {F::kEdit}},
    {kCmdEditWordListClear, kCmdEditWordListClear, {F::kEdit}},
    {kCmdBookmarkSet, kCmdBookmarkPrev, {F::kEdit}},
    {kCmdBookmarkCategory, kCmdBookmarkCategory, {F::kEdit}},
    {kCmdEditPaste, kCmdEditPaste, {F::kEdit}},
    {kCmdEditPasteLines, kCmdEditPasteLines, {F::kEdit}},
    {kCmdEditPastePreprocessed, kCmdEditPastePreprocessed, {F::kEdit}},
    {kCmdEditEquiv, kCmdEditEquivChange, {F::kEdit, D::kNoParam, D::kEngine}},
    {kCmdEditPartsChange, kCmdEditPartsChange, {F::kEdit, D::kNoParam, D::kEngine}},
    {kCmdEditEquivSelect, kCmdEditEquivSelect, {F::kEdit, D::kChosenEquiv}},
    {kCmdEditUnlearnPopup,
     kCmdEditUnlearnPopup,
     {F::kEdit, D::kChosenParts, D::kAlways, D::kNothing, false, kCmdEditEquivSelect2}},
    {kCmdEditUnlearn, kCmdEditUnlearn, {F::kEdit, D::kNoParam, D::kEngineLearning}},
    {kCmdEditTermDisplay, kCmdEditTermDisplay, {F::kEdit, D::kShowTerms}},
    {kCmdBookmarkSlotFirst, kCmdBookmarkSlotLast, {F::kEdit, D::kBookmarkSlot}},
    {kCmdBookmarkSwitchFirst, kCmdBookmarkSwitchLast, {F::kEdit, D::kCategory}},
    {kCmdFind, kCmdReplace, {F::kFind}},
    {kCmdUnknownWord, kCmdUnknownWord, {F::kFind}},
    {kCmdWebSearch, kCmdWebSearch, {F::kFind}},
    {kCmdTranslate, kCmdTranslate, {F::kTrs, D::kNoParam, D::kEngineTmFree, D::kNothing, true}},
    {kCmdTranslateRun, kCmdTranslateOptionLast, {F::kTrs, D::kNoParam, D::kAlways, 0, true}},
    {kCmdTranslateRange, kCmdTranslateRange, {F::kTrs, D::kNoParam, D::kAlways, 0, true}},
    {kCmdTranslateModeFirst, kCmdTranslateModeLast, {F::kTrs, D::kNoParam, D::kAlways, 0, true}},
    {kCmdTranslateStop, kCmdTranslateStop, {F::kTrs}},
    {kCmdStartAnnotation, kCmdAnnotationDone, {F::kTrs}},
    {kCmdStartVerify, kCmdVerifyDone, {F::kTrs}},
    {kCmdLockTranslation, kCmdUnlock, {F::kTrs}},
    {kCmdFileRunEndFirst, kCmdFileRunEndLast, {F::kTrs}},
    {kCmdBatchTranslate, kCmdBatchTranslate, {F::kTrs, D::kDirection}},
    {kCmdTranslationSettings,
     kCmdTranslationSettings,
     {F::kTrs, D::kDirection, D::kAlways, D::kClearTermHighlight | D::kTermUpdate}},
    {kCmdStyleDialog,
     kCmdStyleDialog,
     {F::kTrs, D::kDirectionZero, D::kAlways, D::kClearTermHighlight | D::kTermUpdate}},
    {kCmdDefinedWords, kCmdQueryEquivalent, {F::kTrs, D::kDirection, D::kAlways, D::kTermUpdate}},
    {kCmdPhraseSetFirst, kCmdPhraseSetLast, {F::kAttr}},
    {kCmdPhraseChangeFirst, kCmdPhraseRelease, {F::kAttr}},
    {kCmdPhraseCollect, kCmdPhraseCollect, {F::kAttr}},
    {kCmdTmSelectToPane, kCmdTmSelectToPane, {F::kTrm}},
    {kCmdTmConfirmPair, kCmdTmConfirmPair, {F::kTrm}},
    {kCmdTmRegisterCurrent,
     kCmdTmRegisterCurrent,
     {F::kTrm, D::kNoParam, D::kAlways, D::kTermUpdate}},
    // The view forwards bulk registration to the pane, so the pane takes it.
    {kCmdTmBulkRegister, kCmdTmBulkRegister, {F::kTrm}},
    {kCmdDictLookup, kCmdDictLookup, {F::kTdic, D::kLookupBlock}},
    {kCmdDictRegister, kCmdDictRegister, {F::kTdic, D::kZeroBlock, D::kAlways, D::kTermUpdate}},
};

}  // namespace

DeditRoute QuorinEditRouteOf(int id) {
    return QuorinCommandRangeOf(kEntries, id, DeditRoute{});
}

int BookmarkIndexOf(int id) {
    return id >= kCmdBookmarkSlotFirst && id <= kCmdBookmarkSlotLast ? id - kCmdBookmarkSlotFirst
                                                                     : -1;
}
