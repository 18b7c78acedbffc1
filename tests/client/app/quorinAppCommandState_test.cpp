#include <gtest/gtest.h>

#include <functional>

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

}  // namespace
