/*
 * Looks up which part of the program runs a command and, for the frame's own commands, which
 * action that is. One table of id ranges holds both answers, so QuorinFrameRouteOf and
 * QuorinFrameActionOf read the same row and agree. Both first ask whether the command is
 * unavailable. The claim function stands apart from the table and translates an id for the frame's
 * panes.
 */
#include "client/app/quorinFrameCommandRoute.h"

#include "client/app/quorinMenuBar.h"
#include "client/app/quorinToolBarButtons.h"
#include "client/app/quorinToolbarLists.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinCommandRanges.h"

namespace {

using R = EquorinFrameRoute;
using A = EquorinFrameAction;

// A route names the frame's action only for the frame's own commands.
struct DquorinFrameRouteEntry {
    EquorinFrameRoute route;
    EquorinFrameAction action = EquorinFrameAction::kNone;
};

// Each row gives the first id, the last id and the entry. The last id belongs to the range, hence
// the - 1 where an end is worked out from a count: 3 ids from 100 end at 102. A range between two
// named ids takes in whatever ids lie between them, so renumbering commands can change their
// route. A kFrame row has to name its action, since a row without one yields kNone.
constexpr DquorinCommandRange<DquorinFrameRouteEntry> kRoutes[] = {
    {kCmdViewEquivPane, kCmdViewEquivPane, {R::kFrame, A::kEquivPane}},
    {kCmdViewTmPane, kCmdViewTmPane, {R::kFrame, A::kTmPane}},
    {kCmdViewBookmarkPane, kCmdViewBookmarkPane, {R::kFrame, A::kBookmarkPane}},
    {kCmdViewTranslateBar, kCmdViewTranslateBar, {R::kFrame, A::kTranslateBar}},
    {kCmdViewTmBar, kCmdViewTmBar, {R::kFrame, A::kTmBar}},
    {kCmdCustomizeToolbars, kCmdCustomizeToolbars, {R::kFrame, A::kCustomizeToolbars}},
    {kCmdCustomizeKeys, kCmdCustomizeKeys, {R::kFrame, A::kCustomizeKeys}},
    {kCmdTmOutputExact, kCmdTmOutputMachine, {R::kFrame, A::kTmOutputSwitch}},
    {kCmdTrayShowHide, kCmdTrayShowHide, {R::kFrame, A::kTrayShowHide}},
    {kCmdToolScriptEnd, kCmdToolScriptEnd, {R::kFrame, A::kScriptEnd}},
    {kCmdAppExit, kCmdAppExit, {R::kFrame, A::kExit}},
    {kCmdPrintSetup, kCmdPrintSetup, {R::kFrame, A::kPrintSetup}},
    {kCmdWindowNext, kCmdWindowPrevious, {R::kFrame, A::kWindowStep}},
    {kCmdWindowCloseAll, kCmdWindowCloseAll, {R::kFrame, A::kCloseAll}},
    {kCmdMruFirst, kCmdMruLast, {R::kFrame, A::kRecentFile}},
    {kCmdStyleCombo, kCmdStyleCombo, {R::kFrame, A::kStyleButton}},
    {kQuorinMenuButtonFirst,
     kQuorinMenuButtonFirst + kQuorinMenuButtonCount - 1,
     {R::kFrame, A::kMenuButton}},

    {kCmdAppAbout, kCmdAppAbout, {R::kApplication}},
    {kCmdHelpContents, kCmdHelpSearch, {R::kApplication}},
    {kCmdHelpIndex, kCmdHelpIndex, {R::kApplication}},
    {kCmdCheckUpdates, kCmdCheckUpdates, {R::kApplication}},
    {kCmdSupportPage, kCmdSupportPage, {R::kApplication}},
    {kCmdFileNew, kCmdFileOpen, {R::kApplication}},
    {kCmdNewWindowEJ, kCmdNewWindowJE, {R::kApplication}},
    {kCmdNewWebWindow, kCmdNewWebWindow, {R::kApplication}},
    {kCmdModeEJ, kCmdModeJE, {R::kApplication}},
    {kCmdSharedReloadAll, kCmdSharedFiles, {R::kApplication}},
    {kCmdEnvironmentSettings, kCmdEnvironmentSettings, {R::kApplication}},
    {kCmdAdministratorKey, kCmdAdministratorKey, {R::kApplication}},
    {kCmdToolScript, kCmdToolScript, {R::kApplication}},
    {kCmdAddinNext, kCmdAddinReplace, {R::kApplication}},

    {kCmdTmExactSearch, kCmdTmExactSearch, {R::kMemory}},
    {kCmdTmSimilarSearch, kCmdTmSimilarSearch, {R::kMemory}},
    {kCmdTmSearch, kCmdTmSearch, {R::kMemory}},
    {kCmdTmStop, kCmdTmStop, {R::kMemory}},
    {kCmdTmRegisterPair, kCmdTmDeletePair, {R::kMemory}},
    {kCmdTmTag, kCmdTmDetag, {R::kMemory}},
    {kCmdTmPreference, kCmdTmPreference, {R::kMemory}},
    {kCmdTmImport, kCmdTmExport, {R::kMemory}},

    {kCmdSearchEngines, kCmdSearchEngines, {R::kToolbarBoxes}},
    {kSearchEngineFirstId, kSearchEngineFirstId + kSearchEngineMenuCount - 1, {R::kToolbarBoxes}},

    {kCmdWebSearch, kCmdWebSearch, {R::kDocumentOrFrame}},
    {kCmdWebOpenUrl, kCmdWebOpenUrl, {R::kDocumentOrFrame}},

    {kCmdEditUndo, kCmdEditRedo, {R::kClaimedOrDocument}},
    {kCmdEditCopy, kCmdEditCut, {R::kClaimedOrDocument}},
    {kCmdEditPaste, kCmdEditPaste, {R::kClaimedOrDocument}},
    {kCmdEditSelectAll, kCmdEditSelectAll, {R::kClaimedOrDocument}},
    {kCmdFindNext, kCmdFindNext, {R::kClaimedOrDocument}},
};

}  // namespace

EquorinFrameRoute QuorinFrameRouteOf(int id) {
    // Asked before the table, so an unavailable command that also has a row is still reported as
    // unavailable.
    if (IsQuorinCommandUnavailable(id)) {
        return R::kUnavailable;
    }
    const DquorinFrameRouteEntry* entry = FindQuorinCommandRange(kRoutes, id);
    // An id without a row goes to the document, so a frame command left out of the table would end
    // up there without any error.
    return entry != nullptr ? entry->route : R::kDocument;
}

EquorinFrameAction QuorinFrameActionOf(int id) {
    // The same test as in QuorinFrameRouteOf; without it a command routed as kUnavailable could
    // still name an action of the frame.
    if (IsQuorinCommandUnavailable(id)) {
        return A::kNone;
    }
    const DquorinFrameRouteEntry* entry = FindQuorinCommandRange(kRoutes, id);
    return entry != nullptr ? entry->action : A::kNone;
}

int QuorinFrameClaimOf(int id) {
    // The route is not checked here, so an id of any other route also comes back unchanged.
    return id == kCmdFindNext ? kCmdTmFindNext : id;
}
