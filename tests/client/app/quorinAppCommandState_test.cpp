#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "client/app/quorinAppCommandState.h"
#include "client/quorinCommandIds.h"

namespace {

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
    struct Case {
        int id;
        std::function<void(DquorinAppState&)> change;
        bool enabled;
    };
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
        {kCmdTmStop, [](DquorinAppState&) {}, false},
        {kCmdTmStop, [](DquorinAppState& s) { s.tmSearchRunning = true; }, true},
        {kCmdTmImport, [](DquorinAppState& s) { s.tmSearchRunning = true; }, false},
        {kCmdTmPreference, [](DquorinAppState& s) { s.tmBinding = false; }, false},
        {kCmdAppAbout, [](DquorinAppState& s) { s.settingsExist = false; }, true},
        {kCmdMruLast, [](DquorinAppState&) {}, true},
    };
    for (const Case& c : cases) {
        DquorinAppState s = IdleEditor();
        c.change(s);
        DquorinCommandState state = EvaluateAppCommand(c.id, s);
        EXPECT_TRUE(state.handled) << c.id;
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
    }
}

TEST(EvaluateAppCommand, ChecksFollowPanesBarsAndDirection) {
    DquorinAppState s = IdleEditor();
    s.equivPaneVisible = true;
    s.tmBarVisible = true;
    EXPECT_EQ(EvaluateAppCommand(kCmdViewEquivPane2, s).checked, 1);
    EXPECT_EQ(EvaluateAppCommand(kCmdViewTmPane, s).checked, 0);
    EXPECT_EQ(EvaluateAppCommand(kCmdViewTmBar, s).checked, 1);
    EXPECT_EQ(EvaluateAppCommand(kCmdViewTranslateBar, s).checked, 0);
    EXPECT_EQ(EvaluateAppCommand(kCmdModeEJ, s).checked, 1);
    EXPECT_EQ(EvaluateAppCommand(kCmdModeJE, s).checked, 0);
    EXPECT_EQ(EvaluateAppCommand(kCmdFileOpen, s).checked, -1);
    EXPECT_FALSE(EvaluateAppCommand(kCmdTranslateRun, s).handled);
}

TEST(EvaluateAppCommand, MemoryCommandsAskTheBindingForTheirState) {
    DquorinAppState s = IdleEditor();
    std::vector<int> asked;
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
    EXPECT_EQ(asked, (std::vector<int>{3048, 3008, 3003, 3002, 3041, 3042}));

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

}  // namespace
