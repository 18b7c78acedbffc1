/*
 * Decides whether a command is enabled and checked, from a snapshot of the view's state. Most
 * commands are rows of a constant table whose conditions are bits; the row's bits are tested
 * against the snapshot, and all must hold. A command missing from the table gets a row built from
 * its direction's rule, so both kinds pass through the same steps. Special cases and commands
 * claimed by the main frame are settled before the bits are tested. Nothing is stored between
 * calls, so an answer is only as fresh as the snapshot.
 */
#include "client/view/viewCommandState.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinDirectionCommands.h"

namespace {

// Conditions that must all hold for a command to be enabled.
enum Cond : uint64_t {
    // One bit per condition, so a row combines them with |. From kChangePhrase on the values no
    // longer fit in 32 bits, which is why the type is uint64_t and the constants are ull. A new
    // bit also needs its test in Holds.
    kPane = 1ull << 0,
    kFocus = 1ull << 1,
    kIdle = 1ull << 2,
    kNotPrinting = 1ull << 3,
    kEngine = 1ull << 4,
    kEngineSound = 1ull << 5,
    kTmFree = 1ull << 6,
    kNoDefword = 1ull << 7,
    kTm = 1ull << 8,
    kNotEmpty = 1ull << 9,
    kNoColumnSel = 1ull << 10,
    kCaretOnSource = 1ull << 11,
    kNoRun = 1ull << 12,
    kCanPaste = 1ull << 13,
    kUndo = 1ull << 14,
    kSelection = 1ull << 15,
    kFindHistory = 1ull << 16,
    kNoRegex = 1ull << 17,
    kTermDict = 1ull << 18,
    kNoAssist = 1ull << 19,
    kNoEngineActing = 1ull << 20,
    kNoBatch = 1ull << 21,
    kCaretAnyText = 1ull << 22,
    kCaretBothText = 1ull << 23,
    kCaretMemo = 1ull << 24,
    kEnglishChecker = 1ull << 25,
    kCaretOnEnglish = 1ull << 26,
    kCaretResult = 1ull << 27,
    kTranslating = 1ull << 28,
    kTmKeyword = 1ull << 29,
    kTmBusy = 1ull << 30,
    kAddPhrase = 1ull << 31,
    kChangePhrase = 1ull << 32,
    kRedo = 1ull << 33,
    // The keyboard is on the active pane or on the bookmark list beside it.
    kFocusOrList = 1ull << 34,
};

// The base of every document command, and the translation commands' set.
constexpr uint64_t kDoc = kFocus | kPane | kNotPrinting | kIdle;
// A document command that needs no place in the text: from the bookmark
// list too it acts on the document.
constexpr uint64_t kDocWhole = kFocusOrList | kPane | kNotPrinting | kIdle;
// Has no focus bit, so a run can be started while the keyboard is outside the pane.
constexpr uint64_t kRun =
    kPane | kNotPrinting | kEngine | kEngineSound | kTmFree | kNoDefword | kIdle | kNoAssist;
// kRun without kNoDefword and kNoAssist: these commands stay enabled while defwordBusy or
// assistRunning is set.
constexpr uint64_t kOption = kPane | kNotPrinting | kEngine | kEngineSound | kTmFree | kIdle;
// Leaves out kEngineSound, so engineError alone does not disable these commands, though
// engineUsable must still be set.
constexpr uint64_t kTmCaret = kTm | kPane | kNotPrinting | kEngine | kTmFree | kNoDefword | kIdle;

// How a row departs from the plain condition test. kAlways, kNever, kUnchanged and kWebSearch
// settle the answer without the row's conditions, kAnnotate does so only with multiServer, and the
// last two keep the conditions and add a check mark.
enum class Special {
    kNone,
    kAlways,
    kNever,
    kUnchanged,
    kWebSearch,     // 36211
    kAnnotate,      // 36189, 37253: idle alone in multi-server mode
    kBookmarkSlot,  // 36229-36236: check mark from the caret sentence's marks
    kCategory,      // 36250-36280: check mark on the current category
};

// Rows are filled by position and omitted fields take their defaults, so reordering the fields
// would silently change the table. A row that sets special must write out claim and offer, with 0
// meaning none.
struct Row {
    int first;
    int last;
    uint64_t conditions;
    // The main frame performs the id (or this one) when it claims it.
    int claim = 0;
    // The translation memory must offer this command (claimed).
    int offer = 0;
    Special special = Special::kNone;
};

// Both ends of a range are included and the first matching row wins, so ranges should not overlap.
// A row here also takes precedence over a direction's rule for the same id. A claim need not be
// the row's own id: kCmdFindNext is enabled when kCmdTmFindNext is claimed.
constexpr Row kRows[] = {
    {kCmdEditUndo, kCmdEditUndo, kDocWhole | kUndo, kCmdEditUndo},
    {kCmdEditRedo, kCmdEditRedo, kDocWhole | kRedo},
    {kCmdEditCut, kCmdEditCut, kDoc | kSelection, kCmdEditCut},
    {kCmdEditCopy, kCmdEditCopy, kDoc | kSelection, kCmdEditCopy},
    {kCmdEditPaste, kCmdEditPaste, kDoc | kCanPaste, kCmdEditPaste},
    {kCmdEditSelectAll, kCmdEditSelectAll, kDoc, kCmdEditSelectAll},
    {kCmdEditPasteLines, kCmdEditPasteLines, kDoc | kCanPaste},
    {kCmdEditPastePreprocessed, kCmdEditPastePreprocessed, kDoc | kCanPaste | kCaretOnSource},
    {kCmdEditEquiv, kCmdEditEquivChange, kEngine | kDoc},
    {kCmdEditTermDisplay, kCmdEditTermDisplay, kEngine | kDoc | kTermDict},
    {kCmdTermExtract, kCmdTermExtract, kEngine | kPane | kIdle | kTermDict},
    {kCmdShowInBrowser, kCmdShowInBrowser, kPane | kNotPrinting | kIdle | kNotEmpty},
    {kCmdFind, kCmdFind, kPane | kIdle},
    {kCmdFilePageSetup, kCmdFilePageSetup, kPane | kIdle},
    {kCmdFindNext, kCmdFindNext, kDocWhole | kNoColumnSel | kFindHistory, kCmdTmFindNext},
    {kCmdFindPrev, kCmdFindPrev, kDocWhole | kNoColumnSel | kNoRegex | kFindHistory},
    {kCmdReplace, kCmdReplace, kDocWhole | kNoColumnSel},
    {kCmdWebSearch, kCmdWebSearch, 0, 0, 0, Special::kWebSearch},
    {kCmdJumpSentence, kCmdJumpSentence, kDocWhole},
    {kCmdGotoMarkedSentence, kCmdGotoMarkedSentence, kDocWhole},
    {kCmdEditWordListClear, kCmdEditWordListClear, kDocWhole},
    {kCmdBookmarkSet, kCmdBookmarkPrev, kDocWhole},
    {kCmdTranslate, kCmdTranslate, kRun},
    {kCmdTranslateRun, kCmdTranslateAll, kRun},
    {kCmdStartAnnotation, kCmdStartAnnotation, kRun, 0, 0, Special::kAnnotate},
    {kCmdStartVerify, kCmdStartVerify, kRun, 0, 0, Special::kAnnotate},
    {kCmdTranslationSettings, kCmdStyleDialog, kRun | kNoEngineActing},
    {kCmdDefinedWords, kCmdDefinedWords, kRun | kNoEngineActing},
    {kCmdQueryEquivalent, kCmdQueryEquivalent, (kRun & ~kNoDefword) | kNoEngineActing},
    {kCmdBatchTranslate, kCmdBatchTranslate,
     kPane | kNotPrinting | kEngine | kEngineSound | kIdle | kTmFree | kNoDefword | kNoBatch},
    // Stop stays reachable whenever a run goes on, also with the engine in
    // error: a run that cannot be stopped would hold the window.
    {kCmdTranslateStop, kCmdTranslateStop, kPane | kTranslating},
    {kCmdLockTranslation, kCmdUnlock, kPane | kNotPrinting | kIdle},
    {kCmdBookmarkCategory, kCmdBookmarkCategory, kPane | kNotPrinting | kIdle},
    {kCmdPrint, kCmdPrintDirect, kPane | kNotPrinting | kIdle},
    {kCmdPrintPreview, kCmdPrintPreview, kPane | kNotPrinting | kIdle},
    {kCmdPhraseSetFirst, kCmdPhraseSetFirst + 3, kDoc | kAddPhrase},
    {kCmdPhraseSetFirst + 5, kCmdPhraseSetFirst + 5, kDoc | kAddPhrase},
    {kCmdPhraseSetFirst + 7, kCmdPhraseSetFirst + 7, kDoc | kAddPhrase},
    {kCmdPhraseCollect, kCmdPhraseCollect, kDoc | kAddPhrase},
    {kCmdPhraseRelease, kCmdPhraseRelease, kDoc | kEngine | kChangePhrase},
    {kCmdPhraseChangeFirst, kCmdPhraseChangeFirst + 3, kDoc | kEngine | kChangePhrase},
    {kCmdPhraseChangeFirst + 5, kCmdPhraseChangeFirst + 5, kDoc | kEngine | kChangePhrase},
    {kCmdPhraseChangeFirst + 7, kCmdPhraseChangeFirst + 7, kDoc | kEngine | kChangePhrase},
    {kCmdDictLookup, kCmdDictRegister, kPane | kNotPrinting | kEngine | kIdle},
    {kCmdDictBulkRegister, kCmdDictSourceOutput, kPane | kNotPrinting | kEngine | kIdle},
    {kCmdDictBrowser, kCmdDictBrowser, kPane | kNotPrinting | kEngine | kIdle},
    {kCmdDictAutoSelect, kCmdDictAutoSelect, kPane | kNotPrinting | kNotEmpty | kEngine | kIdle},
    {kCmdTmSelectToPane, kCmdTmSelectToPane, kTmCaret | kCaretAnyText},
    {kCmdTmRegisterCurrent, kCmdTmRegisterCurrent, kTmCaret | kCaretBothText},
    {kCmdTmConfirmPair, kCmdTmConfirmPair, kTmCaret, 0, 3019},
    {kCmdTmBulkRegister, kCmdTmBulkRegister,
     kTm | kPane | kNotPrinting | kNotEmpty | kEngine | kIdle | kNoDefword},
    {kCmdEditOriginal, kCmdEditOriginal, kDoc | kCaretMemo | kNoColumnSel},
    {kCmdUnknownWord, kCmdUnknownWord, kDoc | kNoColumnSel | kNoRun | kCaretOnSource | kEngine},
    {kCmdToolUnknownWordList, kCmdToolOccurrenceList,
     kDoc | kNoColumnSel | kNoRun | kNotEmpty | kCaretOnSource | kEngine},
    {kCmdToolEnglishCheck, kCmdToolEnglishCheck,
     kPane | kNotPrinting | kNotEmpty | kEnglishChecker | kCaretOnEnglish | kEngine | kIdle},
    {kCmdToolAnalyze, kCmdToolAnalyze,
     kPane | kNotPrinting | kNotEmpty | kCaretResult | kEngine | kIdle},
    {kCmdBookmarkSlotFirst, kCmdBookmarkSlotLast, kPane | kNotPrinting | kIdle, 0, 0,
     Special::kBookmarkSlot},
    {kCmdBookmarkSwitchFirst, kCmdBookmarkSwitchLast, kPane | kNotPrinting | kIdle, 0, 0,
     Special::kCategory},
    {kCmdTmRegisterPair, kCmdTmRegisterPair, kTmFree, 0, 3002},
    {kCmdTmDeletePair, kCmdTmDeletePair, kTmFree, 0, 3003},
    {kCmdTmExactSearch, kCmdTmExactSearch, kTmFree, 0, 3048},
    {kCmdTmSimilarSearch, kCmdTmSimilarSearch, kTmFree, 0, 3008},
    {kCmdTmTag, kCmdTmTag, kTmFree, 0, 3041},
    {kCmdTmDetag, kCmdTmDetag, kTmFree, 0, 3042},
    {kCmdTmSearch, kCmdTmSearch, kTmFree | kTmKeyword},
    {kCmdTmStop, kCmdTmStop, kTmBusy},
    {kCmdTmPreference, kCmdTmPreference, kTmFree},
    {kCmdSearchEngines, kCmdSearchEngines, 0, 0, 0, Special::kAlways},
    {kCmdWebFirst, kCmdWebLast, 0, 0, 0, Special::kNever},
    {kCmdWebExtraFirst, kCmdWebExtraLast, 0, 0, 0, Special::kNever},
    {kCmdPrintSetup, kCmdPrintSetup, 0, 0, 0, Special::kUnchanged},
    // Splitting moves the boundary between the panes; any view with a pane
    // may.
    {kCmdSplitWindow, kCmdSplitWindow, kPane},
    {kCmdSideBreak, kCmdSideBreak, kDoc | kNotEmpty},
    {kCmdSideJoinAbove, kCmdSideJoinBelow, kDoc | kNotEmpty},

};

// Tests only the bits a row asks for. With conditions 0 nothing is asked and the answer is true.
bool Holds(uint64_t conditions, const DviewStateSnapshot& s) {
    // English is side 1 in a JE view and side 0 otherwise. With the caret on side 0 of a JE view,
    // kCaretOnSource holds and kCaretOnEnglish does not.
    const bool onEnglish = s.direction == kViewDirectionJE ? s.caretSide == 1 : s.caretSide == 0;
    // A bit without a pair here would count as met, leaving its commands enabled too often. Some
    // pairs are opposites, kIdle with kTranslating and kTmFree with kTmBusy, so a row asking for
    // both could not be enabled.
    const std::pair<uint64_t, bool> tests[] = {
        {kPane, s.pane},
        {kFocus, s.focus},
        {kFocusOrList, s.focus || s.listFocus},
        {kIdle, !s.translating},
        {kNotPrinting, !s.printing},
        {kEngine, s.engineUsable},
        {kEngineSound, !s.engineError},
        {kTmFree, !s.tmBusy},
        {kNoDefword, !s.defwordBusy},
        {kTm, s.tmAvailable},
        {kNotEmpty, !s.emptyDocument},
        {kNoColumnSel, !s.columnSelection},
        {kCaretOnSource, s.caretSide == 0},
        {kNoRun, !s.runBusy},
        {kCanPaste, s.canPaste},
        {kUndo, s.undoAvailable},
        {kRedo, s.redoAvailable},
        {kSelection, s.hasSelection},
        {kFindHistory, s.findHistory},
        {kNoRegex, !s.findRegex},
        {kTermDict, s.termDictionary},
        {kNoAssist, !s.assistRunning},
        {kNoEngineActing, !s.engineActing},
        {kNoBatch, !s.batchRunning},
        {kCaretAnyText, s.caretSourceText || s.caretTransText},
        {kCaretBothText, s.caretSourceText && s.caretTransText},
        {kCaretMemo, s.caretMemo},
        {kEnglishChecker, s.englishChecker},
        {kCaretOnEnglish, onEnglish},
        {kCaretResult, s.caretEngineResult},
        {kTranslating, s.translating},
        {kTmKeyword, s.tmKeyword},
        {kTmBusy, s.tmBusy},
        {kAddPhrase, s.canAddPhrase},
        {kChangePhrase, s.canChangePhrase},
    };
    for (const auto& [bit, holds] : tests) {
        if ((conditions & bit) != 0 && !holds) {
            return false;
        }
    }
    return true;
}

// The pointer refers to the constant table and stays valid; null sends the caller on to the
// direction's rules.
const Row* FindRow(int id) {
    for (const Row& row : kRows) {
        if (id >= row.first && id <= row.last) {
            return &row;
        }
    }
    return nullptr;
}

// The row of a command of the view's own direction, from its rule.
Row DirectionRow(const DquorinDirectionCommand& command) {
    // The row covers just the one id and sets no claim or offer, so the main frame's claims have
    // no effect on a direction's own command.
    switch (command.state) {
        case EquorinDirectionState::kOptionTranslation:
            return {command.id, command.id, kOption};
        case EquorinDirectionState::kPhraseAdd:
            return {command.id, command.id, kDoc | kAddPhrase};
        case EquorinDirectionState::kPhraseChange:
            return {command.id, command.id, kDoc | kEngine | kChangePhrase};
        case EquorinDirectionState::kPartOfSpeech:
            return {command.id, command.id, kFocus | kPane | kNotPrinting | kEngine | kIdle};
        case EquorinDirectionState::kThesaurus:
            return {command.id, command.id, kPane | kNotPrinting | kIdle};
        case EquorinDirectionState::kAlwaysEnabled:
            break;
    }
    // kAlways is decided before the conditions are read, so the 0 here plays no part.
    return {command.id, command.id, 0, 0, 0, Special::kAlways};
}

}  // namespace

// Membership follows from the table: a row built on kDocWhole, such as kCmdEditUndo, answers true,
// and one built on kDoc, such as kCmdEditCut, answers false. Direction commands are not looked up,
// so an id without a row answers false.
bool ActsOnDocumentFromList(int commandId) {
    const Row* row = FindRow(commandId);
    return row != nullptr && (row->conditions & kFocusOrList) != 0;
}

// The same list answers two questions: whether the main frame performs a command, and whether the
// translation memory offers one, such as 3019 for kCmdTmConfirmPair.
bool DviewStateSnapshot::Claims(int id) const {
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

// The order of the steps matters: popup ids first, then the table, then the direction's rule, then
// special cases, then claims, and the conditions last. Each step returns as soon as it can decide.
DviewCommandState EvaluateViewCommandState(int id, const DviewStateSnapshot& s) {
    // The popups' dynamic ids: always enabled, the check mark on the first.
    if (id >= kCmdEditEquivSelect && static_cast<unsigned>(id) < s.equivBound) {
        // equivBound is one past the last id: a bound of kCmdEditEquivSelect + 3 enables three ids
        // and checks the first. When the bound is not above the first id the range is empty and
        // the id goes on to the table.
        return DecidedState(true, id == kCmdEditEquivSelect);
    }
    // Applies to EJ views only; in other views the same ids go on to the ordinary lookup.
    if (s.direction == kViewDirectionEJ && id >= kCmdEditEquivSelect2 &&
        static_cast<unsigned>(id) < s.partsBound) {
        return DecidedState(true, id == kCmdEditEquivSelect2);
    }
    const Row* row = FindRow(id);
    // Declared outside the branch because row may point to it until the function returns.
    Row own{};
    if (row == nullptr) {
        const std::optional<DquorinDirectionCommand> command =
            FindDirectionCommand(s.direction, id);
        // The default state leaves the command undecided, as kUnchanged does, whereas a command
        // belonging only to the other direction is positively disabled.
        if (!command) {
            // A command of the other direction has no handler in this view.
            return IsDirectionOnlyCommand(id) ? DecidedState(false) : DviewCommandState{};
        }
        own = DirectionRow(*command);
        row = &own;
    }
    switch (row->special) {
        case Special::kAlways:
            return DecidedState(true);
        case Special::kNever:
            return DecidedState(false);
        case Special::kUnchanged:
            return DviewCommandState{};
        case Special::kWebSearch:
            // Without a pane the search is always enabled. With one it needs a keyword or a
            // selection, so a pane with webKeyword false and selectionKind 0 disables it.
            return DecidedState(!s.pane || s.webKeyword || s.selectionKind != 0);
        case Special::kAnnotate:
            // With multiServer set, the pane, engine and printing are not looked at. Otherwise the
            // break leads on to the row's kRun conditions.
            if (s.multiServer) {
                return DecidedState(!s.translating);
            }
            break;
        default:
            break;
    }
    // A claim overrides the conditions: a claimed kCmdEditCut is enabled even when the view has no
    // pane or selection. It must therefore be asked before Holds.
    if (row->claim != 0 && s.Claims(row->claim)) {
        return DecidedState(true);
    }
    // Unlike a claim, an offer only adds a requirement: kCmdTmConfirmPair needs 3019 in the list
    // and its conditions met as well.
    bool enabled = Holds(row->conditions, s) && (row->offer == 0 || s.Claims(row->offer));
    bool checked = false;
    if (row->special == Special::kBookmarkSlot) {
        const int slot = id - kCmdBookmarkSlotFirst;
        // Bit 0 belongs to the first slot: with caretMarks 5, binary 101, slots 0 and 2 are
        // checked and slot 1 is not. A caretSentence of 0 or less means no sentence, and then no
        // slot is checked.
        checked = s.caretSentence > 0 && ((s.caretMarks >> slot) & 1u) != 0;
    } else if (row->special == Special::kCategory) {
        // At most one id matches: a currentCategory of 2 checks kCmdBookmarkSwitchFirst + 2, and a
        // value outside the range checks none.
        checked = id - kCmdBookmarkSwitchFirst == s.currentCategory;
    }
    // The two results are independent, so a slot or category keeps its check mark while disabled,
    // for example during a translation.
    return DecidedState(enabled, checked);
}
