/*
 * Checks how EvaluateAppCommand turns a snapshot of the program's state into a command's handled,
 * enabled and checked values, with no window or engine involved. Each test starts from IdleEditor,
 * changes a few fields and evaluates one command id at a time. The enable rules are run from a
 * table, the memory commands also consult the tmAllows callback held in the state, and the output
 * switches are matched against their bits in tmOutputFlags. The result depends on the state passed
 * in, so the tests can copy and alter it freely.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "client/app/quorinAppCommandState.h"
#include "client/seams/quorinCommandIds.h"

namespace {

// Baseline in which an editor is open and nothing is running. Fields not set here keep their
// defaults, and the tables rely on that: engineUsable and settingsExist, for instance, must start
// out true for the rows that clear them to prove anything.
DquorinAppState IdleEditor() {
    DquorinAppState s;
    s.hasChildFrame = true;
    s.activeDirection = 0;
    s.editorView = true;
    s.hasEditPane = true;
    s.tmBinding = true;
    return s;
}

TEST(EvaluateAppCommand, EnableRules) {
    // One row: the command, the change made to an idle editor, and whether the command must then
    // be enabled.
    struct Case {
        int id;
        std::function<void(DquorinAppState&)> change;
        bool enabled;
    };
    // Rows for one command are best read together, since a later row often lifts the refusal of an
    // earlier one. An unusable engine disables kCmdFileOpen, but not once hasChildFrame is false
    // too; likewise it disables kCmdNewWindowEJ only until activeDirection becomes -1.
    const Case cases[] = {
        {kCmdFileOpen, [](DquorinAppState&) {}, true},
        {kCmdFileOpen, [](DquorinAppState& s) { s.engineUsable = false; }, false},
        {kCmdFileOpen, [](DquorinAppState& s) { s.engineUsable = false, s.hasChildFrame = false; },
         true},
        {kCmdNewWindowEJ, [](DquorinAppState& s) { s.scriptRunning = true; }, false},
        {kCmdNewWindowJE, [](DquorinAppState& s) { s.automationBusy = true; }, false},
        {kCmdNewWindowEJ, [](DquorinAppState& s) { s.engineUsable = false; }, false},
        {kCmdNewWindowEJ,
         [](DquorinAppState& s) { s.engineUsable = false, s.activeDirection = -1; }, true},
        {kCmdNewWebWindow, [](DquorinAppState& s) { s.engineUsable = false; }, true},
        {kCmdModeJE, [](DquorinAppState& s) { s.translating = true; }, false},
        {kCmdModeJE, [](DquorinAppState& s) { s.hasEditPane = false; }, false},
        {kCmdEnvironmentSettings, [](DquorinAppState& s) { s.translating = true; }, false},
        // While the view prints the command stays enabled.
        {kCmdEnvironmentSettings,
         [](DquorinAppState& s) { s.translating = true, s.printing = true; }, true},
        {kCmdEnvironmentSettings, [](DquorinAppState& s) { s.settingsExist = false; }, false},
        {kCmdSharedFiles, [](DquorinAppState&) {}, true},
        {kCmdSharedFiles, [](DquorinAppState& s) { s.printing = true; }, false},
        {kCmdSharedReloadAll, [](DquorinAppState& s) { s.multiServer = true, s.printing = true; },
         true},
        {kCmdSharedReloadAll,
         [](DquorinAppState& s) { s.multiServer = true, s.anyFrameRunning = true; }, false},
        {kCmdViewTmPane, [](DquorinAppState& s) { s.tmBinding = false; }, false},
        {kCmdToolScriptEnd, [](DquorinAppState&) {}, false},
        {kCmdToolScriptEnd, [](DquorinAppState& s) { s.scriptRunning = true; }, true},
        // A client's sed step is stopped as a script is.
        {kCmdToolScriptEnd, [](DquorinAppState& s) { s.scriptStepRunning = true; }, true},
        {kCmdTmStop, [](DquorinAppState&) {}, false},
        {kCmdTmStop, [](DquorinAppState& s) { s.tmSearchRunning = true; }, true},
        // The style box's button only on an upright bar, with the editor's
        // keys and its engine free.
        {kCmdStyleCombo, [](DquorinAppState& s) { s.paneHasFocus = true; }, false},
        {kCmdStyleCombo,
         [](DquorinAppState& s) { s.translateBarUpright = true, s.paneHasFocus = true; }, true},
        {kCmdStyleCombo, [](DquorinAppState& s) { s.translateBarUpright = true; }, false},
        {kCmdStyleCombo,
         [](DquorinAppState& s) {
             // The first two fields alone enable the button, as the row with just those two shows,
             // so the refusal here comes from the running search.
             s.translateBarUpright = true, s.paneHasFocus = true, s.tmSearchRunning = true;
         },
         false},
        {kCmdStyleCombo,
         [](DquorinAppState& s) {
             // Same pattern as the row before: the bar and the focus are right, and only the
             // engine is at fault.
             s.translateBarUpright = true, s.paneHasFocus = true, s.engineUsable = false;
         },
         false},
        {kCmdTmImport, [](DquorinAppState& s) { s.tmSearchRunning = true; }, false},
        {kCmdTmPreference, [](DquorinAppState& s) { s.tmBinding = false; }, false},
        {kCmdAppAbout, [](DquorinAppState& s) { s.settingsExist = false; }, true},
        {kCmdMruLast, [](DquorinAppState&) {}, true},
    };
    for (const Case& c : cases) {
        // A fresh state for each row keeps one row's change from leaking into the next.
        DquorinAppState s = IdleEditor();
        c.change(s);
        DquorinCommandState state = EvaluateAppCommand(c.id, s);
        // A command that is not handled could also report enabled as false, so this check keeps
        // the refusing rows from passing for the wrong reason. The id is printed because the loop
        // gives no other hint of which row failed.
        EXPECT_TRUE(state.handled) << c.id;
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
    }
}

TEST(EvaluateAppCommand, ChecksFollowPanesBarsAndDirection) {
    DquorinAppState s = IdleEditor();
    s.equivPaneVisible = true;
    s.tmBarVisible = true;
    // The checked value has three meanings: 1 is shown checked, 0 is shown unchecked, and -1 is
    // for a command such as kCmdFileOpen that carries no check mark at all.
    EXPECT_EQ(EvaluateAppCommand(kCmdViewEquivPane, s).checked, 1);
    EXPECT_EQ(EvaluateAppCommand(kCmdViewTmPane, s).checked, 0);
    EXPECT_EQ(EvaluateAppCommand(kCmdViewTmBar, s).checked, 1);
    EXPECT_EQ(EvaluateAppCommand(kCmdViewTranslateBar, s).checked, 0);
    // IdleEditor sets activeDirection to 0, which goes with kCmdModeEJ, so exactly one of the two
    // mode commands is checked.
    EXPECT_EQ(EvaluateAppCommand(kCmdModeEJ, s).checked, 1);
    EXPECT_EQ(EvaluateAppCommand(kCmdModeJE, s).checked, 0);
    EXPECT_EQ(EvaluateAppCommand(kCmdFileOpen, s).checked, -1);
    // An id this function does not decide comes back with handled false, so the caller can tell it
    // from a command that is merely disabled.
    EXPECT_FALSE(EvaluateAppCommand(kCmdTranslateRun, s).handled);
}

TEST(EvaluateAppCommand, MemoryCommandsAskTheBindingForTheirState) {
    DquorinAppState s = IdleEditor();
    std::vector<int> asked;
    // Records every number asked for and refuses only 3003, so the expectations below show both
    // which number belongs to which command and that the answer reaches enabled.
    s.tmAllows = [&asked](int bindingState) {
        asked.push_back(bindingState);
        return bindingState != 3003;
    };
    EXPECT_TRUE(EvaluateAppCommand(kCmdTmExactSearch, s).enabled);
    EXPECT_TRUE(EvaluateAppCommand(kCmdTmSimilarSearch, s).enabled);
    EXPECT_FALSE(EvaluateAppCommand(kCmdTmDeletePair, s).enabled);
    EXPECT_TRUE(EvaluateAppCommand(kCmdTmRegisterPair, s).enabled);
    EXPECT_TRUE(EvaluateAppCommand(kCmdTmTag, s).enabled);
    EXPECT_TRUE(EvaluateAppCommand(kCmdTmDetag, s).enabled);
    // Six evaluations leave six entries in call order, so each command asks exactly once and with
    // its own number; kCmdTmDeletePair, third in line, is the one that asked for 3003.
    EXPECT_EQ(asked, (std::vector<int>{3048, 3008, 3003, 3002, 3041, 3042}));

    // Each entry alone must disable a command that was enabled above, even though the callback
    // would still allow it. The last one empties the callback: with nobody to ask, the answer is
    // no.
    const std::function<void(DquorinAppState&)> refusals[] = {
        [](DquorinAppState& t) { t.tmSearchRunning = true; },
        [](DquorinAppState& t) { t.hasEditPane = false; },
        [](DquorinAppState& t) { t.printing = true; },
        [](DquorinAppState& t) { t.translating = true; },
        [](DquorinAppState& t) { t.engineUsable = false; },
        [](DquorinAppState& t) { t.tmBinding = false; },
        [](DquorinAppState& t) { t.tmAllows = nullptr; },
    };
    for (const auto& refuse : refusals) {
        DquorinAppState t = s;
        refuse(t);
        EXPECT_FALSE(EvaluateAppCommand(kCmdTmExactSearch, t).enabled);
    }
}

// Each switch shows its own flag; they need an idle editor and the memory,
// but not an idle memory: a search does not change what the next run takes.
TEST(EvaluateAppCommand, TranslationOutputSwitchesShowTheirFlag) {
    struct Case {
        int id;
        int flag;
    };
    // The four flags are separate bits that together make 0x17 (0x01 + 0x02 + 0x04 + 0x10).
    const Case cases[] = {{kCmdTmOutputExact, 0x01},
                          {kCmdTmOutputSimilar, 0x02},
                          {kCmdTmOutputPattern, 0x04},
                          {kCmdTmOutputMachine, 0x10}};
    for (const Case& c : cases) {
        EXPECT_EQ(TmOutputFlagOf(c.id), c.flag);
        DquorinAppState s = IdleEditor();
        s.tmSearchRunning = true;
        // Sets every bit except the switch's own. For 0x02 this gives 0x15, so a switch that
        // looked at a neighbour's bit would wrongly show as checked.
        s.tmOutputFlags = 0x17 & ~c.flag;
        EXPECT_EQ(EvaluateAppCommand(c.id, s).checked, 0) << c.id;
        EXPECT_TRUE(EvaluateAppCommand(c.id, s).enabled) << c.id;
        // The reverse case: only the switch's own bit is set, which must be enough to check it.
        s.tmOutputFlags = c.flag;
        EXPECT_EQ(EvaluateAppCommand(c.id, s).checked, 1) << c.id;
        for (const auto& refuse : std::initializer_list<std::function<void(DquorinAppState&)>>{
                 [](DquorinAppState& t) { t.tmBinding = false; },
                 [](DquorinAppState& t) { t.hasEditPane = false; },
                 [](DquorinAppState& t) { t.printing = true; },
                 [](DquorinAppState& t) { t.translating = true; },
                 [](DquorinAppState& t) { t.engineUsable = false; }}) {
            // The copy still has tmSearchRunning set, which was shown above not to disable the
            // switch, so each refusal is due to the one field changed here.
            DquorinAppState t = s;
            refuse(t);
            EXPECT_FALSE(EvaluateAppCommand(c.id, t).enabled) << c.id;
        }
    }
    // Zero means the command is not an output switch; no real switch has that value.
    EXPECT_EQ(TmOutputFlagOf(kCmdTmKeywordCombo), 0);
}

}  // namespace
