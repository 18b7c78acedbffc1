/*
 * Maps a command id and a state snapshot to a command state, without changing the snapshot.
 * EvaluateAppCommand tries the kCmdMruFirst to kCmdMruLast range first, then the output flags,
 * then the switch, and the first match decides. The small helpers hold conditions that several
 * commands share. An id that none of the three steps knows comes back with handled false.
 */
#include "client/app/quorinAppCommandState.h"

#include "client/seams/quorinCommandIds.h"

namespace {

// Sets handled to true in every case, so a disabled command still counts as known. Without a
// second argument the check mark is left alone.
DquorinCommandState Enabled(bool enabled, int checked = -1) {
    return {true, enabled, checked};
}

// An editor pane that is neither a preview nor printing, whose engine may be
// used and which is not translating.
bool EditorIdle(const DquorinAppState& s) {
    return s.hasEditPane && !s.printing && s.engineUsable && !s.translating;
}

// The engine matters only when a child frame with a known direction is active; without a frame, or
// with direction -1, the answer is true.
bool EngineForNewWindow(const DquorinAppState& s) {
    return !s.hasChildFrame || s.activeDirection < 0 || s.engineUsable;
}

// A command the binding answers for, given its binding state: it needs an
// idle editor pane and no search under way as well.
DquorinCommandState TmCommand(const DquorinAppState& s, int bindingState) {
    // tmAllows is tested before the call because calling an empty std::function throws. It comes
    // last, so the binding is not asked when the snapshot already rules the command out.
    return Enabled(s.tmBinding && !s.tmSearchRunning && EditorIdle(s) && s.tmAllows &&
                   s.tmAllows(bindingState));
}

}  // namespace

// Each flag is a single bit, so the result can be used directly as a mask on tmOutputFlags; 0
// doubles as the sign that the id is no output command.
int TmOutputFlagOf(int commandId) {
    switch (commandId) {
        case kCmdTmOutputExact:
            return 0x01;
        case kCmdTmOutputSimilar:
            return 0x02;
        case kCmdTmOutputPattern:
            return 0x04;
        case kCmdTmOutputMachine:
            return 0x10;
        default:
            return 0;
    }
}

DquorinCommandState EvaluateAppCommand(int id, const DquorinAppState& s) {
    if (id >= kCmdMruFirst && id <= kCmdMruLast) {
        return Enabled(true);
    }
    if (const int flag = TmOutputFlagOf(id); flag != 0) {
        // With tmOutputFlags 0x12, the commands for 0x02 and 0x10 are checked and those for 0x01
        // and 0x04 are cleared. The mark is computed even while the command is disabled.
        return Enabled(s.tmBinding && EditorIdle(s), (s.tmOutputFlags & flag) != 0 ? 1 : 0);
    }
    switch (id) {
        case kCmdFileNew:
        case kCmdSupportPage:
        case kCmdAdministratorKey:
        case kCmdHelpContents:
        case kCmdHelpIndex:
        case kCmdHelpSearch:
        case kCmdCheckUpdates:
        case kCmdAppAbout:
        case kCmdAppExit:
        case kCmdPrintSetup:
        case kCmdTmKeywordCombo:
        case kCmdAddinNext:
        case kCmdAddinPrev:
        case kCmdAddinSend:
        case kCmdAddinReplace:
        case kCmdCustomizeKeys:
        case kCmdCustomizeToolbars:
            return Enabled(true);
        case kCmdFileOpen:
            return Enabled(!s.hasChildFrame || s.engineUsable);
        case kCmdNewWindowEJ:
        case kCmdNewWindowJE:
            return Enabled(!s.scriptRunning && !s.automationBusy && EngineForNewWindow(s));
        case kCmdNewWebWindow:
        case kCmdToolScript:
            return Enabled(!s.scriptRunning && !s.automationBusy);
        case kCmdToolScriptEnd:
            return Enabled(s.scriptRunning || s.scriptStepRunning);
        case kCmdModeEJ:
        case kCmdModeJE:
            // Unlike EditorIdle, this does not look at printing. With activeDirection 1,
            // kCmdModeEJ gets 0 and kCmdModeJE gets 1; with -1 both get 0. Without a child frame
            // neither mark is touched.
            return Enabled(
                s.hasEditPane && s.engineUsable && !s.translating,
                s.hasChildFrame ? (s.activeDirection == (id == kCmdModeEJ ? 0 : 1)) : -1);
        case kCmdEnvironmentSettings:
            if (!s.settingsExist) {
                return Enabled(false);
            }
            // While the view prints the command stays enabled.
            if (s.editorView && s.hasEditPane && !s.printing) {
                // Engine and translation state count only for an editor pane that is not printing;
                // any other view falls through to enabled.
                return Enabled(s.engineUsable && !s.translating);
            }
            return Enabled(true);
        case kCmdSharedReloadAll:
        case kCmdSharedFiles:
            // With multiServer set, a running translation in any frame blocks these commands, and
            // the active view plays no part. Otherwise only the active editor view is looked at.
            return Enabled(s.multiServer ? !s.anyFrameRunning : s.editorView && EditorIdle(s));
        case kCmdViewEquivPane:
            return Enabled(true, s.equivPaneVisible ? 1 : 0);
        case kCmdViewTmPane:
            return Enabled(s.tmBinding, s.tmPaneVisible ? 1 : 0);
        case kCmdViewBookmarkPane:
            return Enabled(true, s.bookmarkPaneVisible ? 1 : 0);
        case kCmdViewTranslateBar:
            return Enabled(true, s.translateBarVisible ? 1 : 0);
        case kCmdViewTmBar:
            return Enabled(s.tmBinding, s.tmBarVisible ? 1 : 0);
        case kCmdTmExactSearch:
            return TmCommand(s, 3048);
        case kCmdTmSimilarSearch:
            return TmCommand(s, 3008);
        case kCmdTmDeletePair:
            return TmCommand(s, 3003);
        case kCmdTmRegisterPair:
            return TmCommand(s, 3002);
        case kCmdTmTag:
            return TmCommand(s, 3041);
        case kCmdTmDetag:
            return TmCommand(s, 3042);
        case kCmdTmStop:
            // The reverse of the search commands: it needs the running search that disables them.
            return Enabled(s.tmBinding && s.tmSearchRunning);
        case kCmdStyleCombo:
            // Only the upright bar's button is this command; the box of a
            // horizontal bar is a window of its own.
            return Enabled(s.translateBarUpright && s.hasChildFrame && s.paneHasFocus &&
                           !s.tmSearchRunning && EditorIdle(s));
        case kCmdTmPreference:
        case kCmdTmImport:
        case kCmdTmExport:
            // They start the binding first, so it must exist.
            return Enabled(s.tmBinding && !s.tmSearchRunning);
        default:
            return {};
    }
}
