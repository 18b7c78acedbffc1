/*
 * Checks the function that decides, from a command id and a snapshot of the view's condition,
 * whether a command is enabled and carries a check mark. No view is needed: Ready() supplies a
 * snapshot in which most conditions are met, a test changes a few fields, and Enabled() evaluates
 * the result. There are two kinds of answer, kDecided with the two flags and kUnchanged for an id
 * the view leaves to others, and a test must tell a disabled command from one left alone.
 */
#include "client/view/viewCommandState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/seams/quorinCommandIds.h"

namespace {

// A view that can do everything: an idle, focused EJ pane over a document
// with text, the engine and the memory free.
DviewStateSnapshot Ready() {
    DviewStateSnapshot s;
    s.direction = kViewDirectionEJ;
    s.pane = s.focus = s.engineUsable = s.tmAvailable = true;
    // hasSelection does not make web search available; that goes by selectionKind, which stays at
    // its default here. The table has a row for each case.
    s.hasSelection = s.canPaste = s.undoAvailable = s.redoAvailable = s.findHistory = true;
    // A caret sentence of 0 means that there is none: CheckMarks sets it to see the bookmark marks
    // disappear.
    s.caretSentence = 1;
    s.caretSourceText = s.caretTransText = s.caretMemo = s.caretEngineResult = true;
    s.englishChecker = s.canAddPhrase = s.canChangePhrase = true;
    return s;
}

// The keyboard is in one place at a time, so both flags change together. The pane stays set, which
// is why undo, find and the like still have a document to act on.
void FromList(DviewStateSnapshot& s) {
    s.focus = false;
    s.listFocus = true;
}

bool Enabled(int id, const DviewStateSnapshot& s) {
    const DviewCommandState state = EvaluateViewCommandState(id, s);
    // An id that is left alone fails here, so that its enabled flag is not mistaken for an answer.
    // It is an EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(state.kind, DviewCommandState::kDecided) << id;
    return state.enabled;
}

// One row of the table: change alters a fresh Ready() snapshot, an empty lambda leaves it as it
// is, and name is printed when the result differs from enabled.
struct Case {
    const char* name;
    int id;
    std::function<void(DviewStateSnapshot&)> change;
    bool enabled;
};

TEST(ViewCommandState, EachConditionOfTheTable) {
    // Most rows take away one condition and expect the command to go grey; rows with the same id
    // and no change show that it was available before. Ids in claimed are those another part of
    // the program offers to handle, and such a claim can enable a command whose own conditions are
    // not met.
    const Case cases[] = {
        {"undo with an undo step", kCmdEditUndo, [](auto&) {}, true},
        {"undo without undo step", kCmdEditUndo, [](auto& s) { s.undoAvailable = false; }, false},
        {"undo while translating", kCmdEditUndo, [](auto& s) { s.translating = true; }, false},
        {"undo claimed by the keyword box", kCmdEditUndo,
         [](auto& s) {
             // Pane and focus are removed, so that nothing but the claim can enable undo.
             s.pane = s.focus = false;
             s.claimed = {kCmdEditUndo};
         },
         true},
        // The bookmark list has the keyboard: what acts on the whole
        // document stays live, what acts at the caret's place does not.
        {"undo from the bookmark list", kCmdEditUndo, [](auto& s) { FromList(s); }, true},
        {"redo from the bookmark list", kCmdEditRedo, [](auto& s) { FromList(s); }, true},
        {"find next from the bookmark list", kCmdFindNext, [](auto& s) { FromList(s); }, true},
        {"replace from the bookmark list", kCmdReplace, [](auto& s) { FromList(s); }, true},
        {"jump from the bookmark list", kCmdJumpSentence, [](auto& s) { FromList(s); }, true},
        {"next bookmark from the bookmark list", kCmdBookmarkNext, [](auto& s) { FromList(s); },
         true},
        {"paste from the bookmark list", kCmdEditPaste, [](auto& s) { FromList(s); }, false},
        {"copy of the text from the bookmark list", kCmdEditCopy, [](auto& s) { FromList(s); },
         false},
        {"copy of the list's row", kCmdEditCopy,
         [](auto& s) {
             // With the list focused, copy of the text is off, as the row before shows. The claim
             // for the list's own row turns the same id on again.
             FromList(s);
             s.claimed = {kCmdEditCopy};
         },
         true},
        {"break a side from the bookmark list", kCmdSideBreak, [](auto& s) { FromList(s); }, false},
        {"undo with the keyboard elsewhere", kCmdEditUndo, [](auto& s) { s.focus = false; }, false},
        {"redo after an undo", kCmdEditRedo, [](auto&) {}, true},
        {"redo after an edit", kCmdEditRedo, [](auto& s) { s.redoAvailable = false; }, false},
        {"redo while translating", kCmdEditRedo, [](auto& s) { s.translating = true; }, false},
        {"copy without selection", kCmdEditCopy, [](auto& s) { s.hasSelection = false; }, false},
        {"paste while printing", kCmdEditPaste, [](auto& s) { s.printing = true; }, false},
        {"pre-processed paste on the translation", kCmdEditPastePreprocessed,
         [](auto& s) { s.caretSide = 1; }, false},
        {"translate", kCmdTranslate, [](auto&) {}, true},
        {"translate while the memory search is busy", kCmdTranslate,
         [](auto& s) { s.tmBusy = true; }, false},
        {"translate while defined words are processed", kCmdTranslateAll,
         [](auto& s) { s.defwordBusy = true; }, false},
        {"translate with the engine in error", kCmdTranslateRun,
         [](auto& s) { s.engineError = true; }, false},
        {"translate during a reverse translation", kCmdTranslate,
         [](auto& s) { s.assistRunning = true; }, false},
        {"stop while idle", kCmdTranslateStop, [](auto&) {}, false},
        {"stop during a run with the engine in error", kCmdTranslateStop,
         [](auto& s) {
             // A run must be stoppable whatever state the engine is in, so the error and the
             // unusable engine are set together with the run and must make no difference.
             s.translating = true;
             s.engineError = true;
             s.engineUsable = false;
         },
         true},
        {"settings while another window runs", kCmdTranslationSettings,
         [](auto& s) { s.engineActing = true; }, false},
        {"batch during a batch", kCmdBatchTranslate, [](auto& s) { s.batchRunning = true; }, false},
        {"find previous with a regular expression", kCmdFindPrev,
         [](auto& s) { s.findRegex = true; }, false},
        {"find next without history", kCmdFindNext, [](auto& s) { s.findHistory = false; }, false},
        {"find next claimed by the memory pane", kCmdFindNext,
         [](auto& s) {
             // Without a history find next is off. The claim stands under a different id,
             // kCmdTmFindNext, so the rule has to look for that one and not just for the id asked
             // about.
             s.findHistory = false;
             s.claimed = {kCmdTmFindNext};
         },
         true},
        {"replace in a column selection", kCmdReplace, [](auto& s) { s.columnSelection = true; },
         false},
        {"web search without pane", kCmdWebSearch, [](auto& s) { s.pane = false; }, true},
        {"web search without keyword or selection", kCmdWebSearch, [](auto&) {}, false},
        {"web search with a selection", kCmdWebSearch, [](auto& s) { s.selectionKind = 1; }, true},
        {"terminology without a dictionary", kCmdEditTermDisplay,
         [](auto& s) { s.termDictionary = false; }, false},
        {"show in browser on the empty document", kCmdShowInBrowser,
         [](auto& s) { s.emptyDocument = true; }, false},
        {"side join on the empty document", kCmdSideJoinAbove,
         [](auto& s) { s.emptyDocument = true; }, false},
        {"side break without focus", kCmdSideBreak, [](auto& s) { s.focus = false; }, false},
        {"side break", kCmdSideBreak, [](auto&) {}, true},
        {"memory pane with an empty caret sentence", kCmdTmSelectToPane,
         [](auto& s) { s.caretSourceText = s.caretTransText = false; }, false},
        {"memory registration with one side", kCmdTmRegisterCurrent,
         [](auto& s) { s.caretTransText = false; }, false},
        {"confirm pair the memory does not offer", kCmdTmConfirmPair, [](auto&) {}, false},
        {"confirm pair the memory offers", kCmdTmConfirmPair, [](auto& s) { s.claimed = {3019}; },
         true},
        {"phrase set without a place for one", kCmdPhraseSetFirst,
         [](auto& s) { s.canAddPhrase = false; }, false},
        {"phrase change without engine", kCmdPhraseRelease, [](auto& s) { s.engineUsable = false; },
         false},
        {"unknown words during a run", kCmdUnknownWord, [](auto& s) { s.runBusy = true; }, false},
        {"English check on the Japanese side of EJ", kCmdToolEnglishCheck,
         [](auto& s) { s.caretSide = 1; }, false},
        {"English check on the English side of JE", kCmdToolEnglishCheck,
         [](auto& s) {
             // Side 1 is the translation, which is English in a JE view and Japanese in an EJ
             // view. The row above has the same caret side and expects the check to be off.
             s.direction = kViewDirectionJE;
             s.caretSide = 1;
         },
         true},
        {"analysis without engine result", kCmdToolAnalyze,
         [](auto& s) { s.caretEngineResult = false; }, false},
        {"restore without a stored text", kCmdEditOriginal, [](auto& s) { s.caretMemo = false; },
         false},
        {"annotation in multi-server mode needs only idle", kCmdStartAnnotation,
         [](auto& s) {
             // Outside multi-server mode an unusable engine would matter; here the flag lifts that
             // condition and the idle view is enough.
             s.multiServer = true;
             s.engineUsable = false;
         },
         true},
        {"keyword search without keyword", kCmdTmSearch, [](auto&) {}, false},
        {"stop search while the memory is busy", kCmdTmStop, [](auto& s) { s.tmBusy = true; },
         true},
        {"web-view command", kCmdWebFirst, [](auto&) {}, false},
        {"search engines", kCmdSearchEngines, [](auto& s) { s.pane = false; }, true},
        {"option run in EJ", kCmdTranslateOptionFirst, [](auto&) {}, true},
        {"option run of EJ in JE", kCmdTranslateOptionFirst,
         [](auto& s) { s.direction = kViewDirectionJE; }, false},
        {"subject command of JE in EJ", kCmdTranslateModeFirst, [](auto&) {}, false},
        {"subject command in JE", kCmdTranslateModeFirst,
         [](auto& s) { s.direction = kViewDirectionJE; }, true},
        {"clause phrase in JE", kCmdPhraseSetLast, [](auto& s) { s.direction = kViewDirectionJE; },
         false},
        {"thesaurus in EJ", kCmdEditThesaurus, [](auto&) {}, false},
        {"ordinary option run in JE", kCmdTranslateOptionLast,
         [](auto& s) { s.direction = kViewDirectionJE; }, true},
    };
    for (const Case& c : cases) {
        // A new snapshot for each row, so that no change carries over to the next one and the
        // order of the rows does not matter.
        DviewStateSnapshot s = Ready();
        c.change(s);
        EXPECT_EQ(Enabled(c.id, s), c.enabled) << c.name;
    }
}

TEST(ViewCommandState, CheckMarks) {
    DviewStateSnapshot s = Ready();
    // Each bit stands for the slot with the same offset: 0b100 has bit 2 set, so first + 2 is
    // checked and first + 1 is not.
    s.caretMarks = 0b100;
    // The category, in contrast, is a plain number compared with the offset: 3 checks first + 3
    // and leaves first, offset 0, unchecked.
    s.currentCategory = 3;
    EXPECT_TRUE(EvaluateViewCommandState(kCmdBookmarkSlotFirst + 2, s).checked);
    EXPECT_FALSE(EvaluateViewCommandState(kCmdBookmarkSlotFirst + 1, s).checked);
    EXPECT_TRUE(EvaluateViewCommandState(kCmdBookmarkSwitchFirst + 3, s).checked);
    EXPECT_FALSE(EvaluateViewCommandState(kCmdBookmarkSwitchFirst, s).checked);
    // The mark bits are still set in the snapshot, but without a caret sentence they must not be
    // shown.
    s.caretSentence = 0;
    EXPECT_FALSE(EvaluateViewCommandState(kCmdBookmarkSlotFirst + 2, s).checked);
}

TEST(ViewCommandState, PopupIdsBelowTheirBound) {
    // A default snapshot instead of Ready(): the popup entries depend on direction and bound and
    // need neither pane nor focus.
    DviewStateSnapshot s;
    s.direction = kViewDirectionEJ;
    // The bound is the first id that is no longer an entry, so base + 4 admits the offsets 0 to 3.
    s.equivBound = kCmdEditEquivSelect + 4;
    s.partsBound = kCmdEditEquivSelect2 + 2;
    const DviewCommandState first = EvaluateViewCommandState(kCmdEditEquivSelect, s);
    const DviewCommandState third = EvaluateViewCommandState(kCmdEditEquivSelect + 3, s);
    // The entry at offset 0 carries the check mark; the one at offset 3, the last below the bound,
    // is enabled without it.
    EXPECT_TRUE(first.enabled && first.checked);
    EXPECT_TRUE(third.enabled && !third.checked);
    // An id at the bound is left alone, not disabled, so the result has to be told apart by its
    // kind.
    EXPECT_EQ(EvaluateViewCommandState(kCmdEditEquivSelect + 4, s).kind,
              DviewCommandState::kUnchanged);
    EXPECT_TRUE(EvaluateViewCommandState(kCmdEditEquivSelect2 + 1, s).enabled);
    // The parts bound is still in place; the change of direction alone withdraws the entry.
    s.direction = kViewDirectionJE;
    EXPECT_EQ(EvaluateViewCommandState(kCmdEditEquivSelect2 + 1, s).kind,
              DviewCommandState::kUnchanged);
}

TEST(ViewCommandState, CommandsTheViewLeavesAlone) {
    // Nearly everything is allowed in this snapshot, so the ids are left alone for what they are
    // and not for want of a condition.
    const DviewStateSnapshot s = Ready();
    for (int id : {kCmdPrintSetup, kCmdFileOpen, 12345}) {
        EXPECT_EQ(EvaluateViewCommandState(id, s).kind, DviewCommandState::kUnchanged) << id;
    }
}

// Commands the menus offer: the view decides them, so none stays greyed for
// want of a rule.
TEST(ViewCommandState, MenuCommandsOfTheViewAreDecidedByIt) {
    DviewStateSnapshot s = Ready();
    for (int id : {kCmdSplitWindow, kCmdPrintDirect, kCmdGotoMarkedSentence, kCmdEditWordListClear,
                   kCmdQueryEquivalent}) {
        EXPECT_TRUE(EvaluateViewCommandState(id, s).enabled) << id;
    }
    // Printing blocks a second direct print.
    s.printing = true;
    EXPECT_FALSE(EvaluateViewCommandState(kCmdPrintDirect, s).enabled);
    // With nothing set the commands must be disabled and yet still decided by the view, since
    // Enabled() also fails on kUnchanged.
    s = DviewStateSnapshot{};
    for (int id : {kCmdSplitWindow, kCmdGotoMarkedSentence, kCmdEditWordListClear}) {
        EXPECT_FALSE(EvaluateViewCommandState(id, s).enabled) << id;
    }
}

// Defined-word processing disables exactly the translation, memory and
// settings commands that would use or change the words meanwhile.
TEST(ViewCommandState, DefinedWordProcessingDisablesItsThirteenCommands) {
    const int disabled[] = {kCmdTranslate,      kCmdTmSelectToPane,      kCmdTranslateRun,
                            kCmdTranslateAll,   kCmdTmConfirmPair,       kCmdTmRegisterCurrent,
                            kCmdBatchTranslate, kCmdTranslationSettings, kCmdStyleDialog,
                            kCmdTmBulkRegister, kCmdDefinedWords,        kCmdStartAnnotation,
                            kCmdStartVerify};
    DviewStateSnapshot s = Ready();
    s.claimed = {3019};  // the memory offers its pair confirmation
    // This first pass shows that all of them are available beforehand. Without it, a command that
    // was off for another reason would pass the second loop unnoticed.
    for (int id : disabled) {
        EXPECT_TRUE(EvaluateViewCommandState(id, s).enabled) << id;
    }
    // The only field changed between the two loops, so it accounts for every difference.
    s.defwordBusy = true;
    for (int id : disabled) {
        EXPECT_FALSE(EvaluateViewCommandState(id, s).enabled) << id;
    }
    // The counterexample: asking for an equivalent stays possible, so the flag is not a general
    // lock on the view.
    EXPECT_TRUE(EvaluateViewCommandState(kCmdQueryEquivalent, s).enabled);
}

}  // namespace
