#include "client/app/quorinFrameCommandRoute.h"

#include "client/app/quorinMenuBar.h"
#include "client/app/quorinToolBarButtons.h"
#include "client/app/quorinToolbarLists.h"
#include "client/quorinCommandIds.h"
#include "client/quorinCommandRanges.h"

namespace {

using R = EquorinFrameRoute;

constexpr DquorinCommandRange<EquorinFrameRoute> kRoutes[] = {
    {kCmdViewEquivPane, kCmdViewEquivPane, R::kFrame},
    {kCmdViewTmPane, kCmdViewTmPane, R::kFrame},
    {kCmdViewBookmarkPane, kCmdViewBookmarkPane, R::kFrame},
    {kCmdViewTranslateBar, kCmdViewTranslateBar, R::kFrame},
    {kCmdViewTmBar, kCmdViewTmBar, R::kFrame},
    {kCmdCustomizeToolbars, kCmdCustomizeToolbars, R::kFrame},
    {kCmdCustomizeKeys, kCmdCustomizeKeys, R::kFrame},
    {kCmdTmOutputExact, kCmdTmOutputMachine, R::kFrame},
    {kCmdTrayShowHide, kCmdTrayShowHide, R::kFrame},
    {kCmdToolScriptEnd, kCmdToolScriptEnd, R::kFrame},
    {kCmdAppExit, kCmdAppExit, R::kFrame},
    {kCmdPrintSetup, kCmdPrintSetup, R::kFrame},
    {kCmdWindowNext, kCmdWindowPrevious, R::kFrame},
    {kCmdWindowCloseAll, kCmdWindowCloseAll, R::kFrame},
    {kCmdMruFirst, kCmdMruLast, R::kFrame},
    {kQuorinMenuButtonFirst, kQuorinMenuButtonFirst + kQuorinMenuButtonCount - 1, R::kFrame},

    {kCmdAppAbout, kCmdAppAbout, R::kApplication},
    {kCmdHelpContents, kCmdHelpSearch, R::kApplication},
    {kCmdHelpIndex, kCmdHelpIndex, R::kApplication},
    {kCmdCheckUpdates, kCmdCheckUpdates, R::kApplication},
    {kCmdSupportPage, kCmdSupportPage, R::kApplication},
    {kCmdFileNew, kCmdFileOpen, R::kApplication},
    {kCmdNewWindowEJ, kCmdNewWindowJE, R::kApplication},
    {kCmdNewWebWindow, kCmdNewWebWindow, R::kApplication},
    {kCmdModeEJ, kCmdModeJE, R::kApplication},
    {kCmdSharedReloadAll, kCmdSharedFiles, R::kApplication},
    {kCmdEnvironmentSettings, kCmdEnvironmentSettings, R::kApplication},
    {kCmdAdministratorKey, kCmdAdministratorKey, R::kApplication},
    {kCmdToolScript, kCmdToolScript, R::kApplication},
    {kCmdAddinNext, kCmdAddinReplace, R::kApplication},

    {kCmdTmExactSearch, kCmdTmExactSearch, R::kMemory},
    {kCmdTmSimilarSearch, kCmdTmSimilarSearch, R::kMemory},
    {kCmdTmSearch, kCmdTmSearch, R::kMemory},
    {kCmdTmStop, kCmdTmStop, R::kMemory},
    {kCmdTmRegisterPair, kCmdTmDeletePair, R::kMemory},
    {kCmdTmTag, kCmdTmDetag, R::kMemory},
    {kCmdTmPreference, kCmdTmPreference, R::kMemory},
    {kCmdTmImport, kCmdTmExport, R::kMemory},

    {kCmdSearchEngines, kCmdSearchEngines, R::kToolbarBoxes},
    {kSearchEngineFirstId, kSearchEngineFirstId + kSearchEngineMenuCount - 1, R::kToolbarBoxes},

    {kCmdWebSearch, kCmdWebSearch, R::kDocumentOrFrame},
    {kCmdWebOpenUrl, kCmdWebOpenUrl, R::kDocumentOrFrame},

    {kCmdEditUndo, kCmdEditRedo, R::kClaimedOrDocument},
    {kCmdEditCopy, kCmdEditCut, R::kClaimedOrDocument},
    {kCmdEditPaste, kCmdEditPaste, R::kClaimedOrDocument},
    {kCmdEditSelectAll, kCmdEditSelectAll, R::kClaimedOrDocument},
    {kCmdFindNext, kCmdFindNext, R::kClaimedOrDocument},
};

}  // namespace

EquorinFrameRoute QuorinFrameRouteOf(int id) {
    if (IsQuorinCommandUnavailable(id)) {
        return R::kUnavailable;
    }
    return QuorinCommandRangeOf(kRoutes, id, R::kDocument);
}

int QuorinFrameClaimOf(int id) {
    return id == kCmdFindNext ? kCmdTmFindNext : id;
}
