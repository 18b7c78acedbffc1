/*
 * Answers two questions about a command id by table look-up: how the editor pane has to run it,
 * and which bookmark slot it stands for. A constant table pairs id ranges with rules, and the
 * look-up joins the rule it finds with the id's command family, which is worked out separately. A
 * compile-time check ties the two together, so an id in the table can't lack a family.
 */
#include "client/view/quorinEditRoute.h"

#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinCommandRanges.h"

namespace {

using D = DeditRule;

// Both ends of a range are included, and a single command repeats its id. The braces fill
// DeditRule by position (param, guard, after, remembersTranslation, sentId), so a field added or
// moved there shifts the meaning of these rows. Empty braces mean no parameter, no guard and
// nothing afterwards.
constexpr DquorinCommandRange<DeditRule> kEntries[] = {
    {kCmdEditUndo, kCmdEditRedo, {D::kNoParam, D::kAlways, D::kPostTermUpdate | D::kUpdateStatus}},
    {kCmdEditCopy, kCmdEditCut, {}},
    {kCmdEditSelectAll, kCmdEditSelectAll, {}},
    {kCmdEditOtherUnderstand, kCmdEditOtherUnderstand, {}},
    {kCmdEditOriginal, kCmdEditOriginal, {}},
    {kCmdEditThesaurus, kCmdEditThesaurus, {}},
    {kCmdEditWordListClear, kCmdEditWordListClear, {}},
    {kCmdBookmarkSet, kCmdBookmarkPrev, {}},
    {kCmdBookmarkCategory, kCmdBookmarkCategory, {}},
    {kCmdEditPaste, kCmdEditPaste, {}},
    {kCmdEditPasteLines, kCmdEditPasteLines, {}},
    {kCmdEditPastePreprocessed, kCmdEditPastePreprocessed, {}},
    {kCmdEditEquiv, kCmdEditEquivChange, {D::kNoParam, D::kEngine}},
    {kCmdEditPartsChange, kCmdEditPartsChange, {D::kNoParam, D::kEngine}},
    {kCmdEditEquivSelect, kCmdEditEquivSelect, {D::kChosenEquiv}},
    {kCmdEditUnlearnPopup,
     kCmdEditUnlearnPopup,
     {D::kChosenParts, D::kAlways, D::kNothing, false, kCmdEditEquivSelect2}},
    {kCmdEditUnlearn, kCmdEditUnlearn, {D::kNoParam, D::kEngineLearning}},
    {kCmdEditTermDisplay, kCmdEditTermDisplay, {D::kShowTerms}},
    {kCmdBookmarkSlotFirst, kCmdBookmarkSlotLast, {D::kBookmarkSlot}},
    {kCmdBookmarkSwitchFirst, kCmdBookmarkSwitchLast, {D::kCategory}},
    {kCmdFind, kCmdReplace, {}},
    {kCmdUnknownWord, kCmdUnknownWord, {}},
    {kCmdTranslate, kCmdTranslate, {D::kNoParam, D::kEngineTmFree, D::kNothing, true}},
    {kCmdTranslateRun, kCmdTranslateOptionLast, {D::kNoParam, D::kAlways, 0, true}},
    {kCmdTranslateRange, kCmdTranslateRange, {D::kNoParam, D::kAlways, 0, true}},
    {kCmdTranslateModeFirst, kCmdTranslateModeLast, {D::kNoParam, D::kAlways, 0, true}},
    {kCmdTranslateStop, kCmdTranslateStop, {}},
    {kCmdStartAnnotation, kCmdAnnotationDone, {}},
    {kCmdStartVerify, kCmdVerifyDone, {}},
    {kCmdLockTranslation, kCmdUnlock, {}},
    {kCmdBatchTranslate, kCmdBatchTranslate, {D::kDirection}},
    {kCmdTranslationSettings,
     kCmdTranslationSettings,
     {D::kDirection, D::kAlways, D::kClearTermHighlight | D::kTermUpdate}},
    {kCmdStyleDialog,
     kCmdStyleDialog,
     {D::kDirectionZero, D::kAlways, D::kClearTermHighlight | D::kTermUpdate}},
    {kCmdDefinedWords, kCmdQueryEquivalent, {D::kDirection, D::kAlways, D::kTermUpdate}},
    {kCmdPhraseSetFirst, kCmdPhraseSetLast, {}},
    {kCmdPhraseChangeFirst, kCmdPhraseRelease, {}},
    {kCmdPhraseCollect, kCmdPhraseCollect, {}},
    {kCmdTmSelectToPane, kCmdTmSelectToPane, {}},
    {kCmdTmConfirmPair, kCmdTmConfirmPair, {}},
    {kCmdTmRegisterCurrent, kCmdTmRegisterCurrent, {D::kNoParam, D::kAlways, D::kTermUpdate}},
    // The view forwards bulk registration to the pane, so the pane takes it.
    {kCmdTmBulkRegister, kCmdTmBulkRegister, {}},
    {kCmdDictLookup, kCmdDictLookup, {D::kLookupBlock}},
};

// The pane runs a command by its family's factory, so an id without a
// family could never run.
constexpr bool EveryPaneCommandHasAFamily() {
    // Walks every id of a range, not just its ends, so widening a range over an id without a
    // family stops the build.
    for (const DquorinCommandRange<DeditRule>& entry : kEntries) {
        for (int id = entry.first; id <= entry.last; ++id) {
            if (CmdFamilyOf(id) == EcmdFamily::kNone) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EveryPaneCommandHasAFamily(), "a command of the pane's map has no family");

}  // namespace

// An id outside the table gets a default route whose family is kNone, even if CmdFamilyOf knows a
// family for it. Callers must test the family first, because the other fields of that route look
// like a plain command that may run.
DeditRoute QuorinEditRouteOf(int id) {
    const DeditRule* rule = FindQuorinCommandRange(kEntries, id);
    return rule != nullptr ? DeditRoute{*rule, CmdFamilyOf(id)} : DeditRoute{};
}

// The index is the distance from the first slot, so 36232 gives 3. Since 0 is a real slot, a miss
// has to be -1.
int BookmarkIndexOf(int id) {
    return id >= kCmdBookmarkSlotFirst && id <= kCmdBookmarkSlotLast ? id - kCmdBookmarkSlotFirst
                                                                     : -1;
}
