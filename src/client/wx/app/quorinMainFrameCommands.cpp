// The main frame's command runner: a command of a menu, a toolbar or a key
// goes to the one handler the route table names, and the frame performs the
// actions of its own commands.
#include <wx/filehistory.h>

#include "client/app/quorinFrameCommandRoute.h"
#include "client/modules/cmd/file/cmdFileWebApi.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileUrlOpenDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinBookmarkPane.h"
#include "client/wx/app/quorinFrameScripts.h"
#include "client/wx/app/quorinKeyboardShortcuts.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinMainFrameNotify.h"
#include "client/wx/app/quorinMainFrameParts.h"
#include "client/wx/app/quorinToolBars.h"
#include "client/wx/app/quorinToolbarCombos.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/print/filePrintPageSetupDlg.h"
#include "client/wx/print/quorinDocPrinting.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

using namespace quorin::frame;

void CquorinMainFrame::OnCommand(wxCommandEvent& event) {
    // While the toolbars are customised a click on a button chooses it.
    if (toolBars_->ChooseClicked(event)) {
        return;
    }
    if (const int window = event.GetId();
        window >= kIdFirstWindow && window < kIdFirstWindow + kWindowListSize) {
        owner_.ActivateDocument(window - kIdFirstWindow);
        return;
    }
    const int id = platwx::CommandOfEventId(event.GetId());
    switch (QuorinFrameRouteOf(id)) {
        case EquorinFrameRoute::kUnavailable:
            msgApi_->Display(kMsgStyleNotice,
                             plat::Sjis("この機能はこのバージョンでは使用できません。"));
            return;
        case EquorinFrameRoute::kToolbarBoxes:
            combos_->OnCommand(id);
            return;
        case EquorinFrameRoute::kMemory:
            notify_->OnTrmCommand(id);
            return;
        case EquorinFrameRoute::kApplication:
            owner_.OnAppCommand(id);
            return;
        case EquorinFrameRoute::kFrame:
            RunFrameCommand(id, event);
            return;
        case EquorinFrameRoute::kClaimedOrDocument:
            if (const int claim = QuorinFrameClaimOf(id);
                TranslationPaneIsVisible() && GetClipboardCmdState(claim)) {
                DoClipboardCmd(claim);
                return;
            }
            break;
        case EquorinFrameRoute::kDocument:
        case EquorinFrameRoute::kDocumentOrFrame:
            break;
    }
    // Document commands belong to the visible document window. One that
    // rose from inside it (a key or a context menu of the window) was offered
    // to it already.
    wxWindow* sheet = workbook_ != nullptr ? workbook_->GetActiveSheet() : nullptr;
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (sheet != nullptr && !sheet->IsDescendant(source) &&
        sheet->GetEventHandler()->ProcessEventLocally(event)) {
        return;
    }
    // Without a window that takes it, the web search is for the toolbar's keyword.
    if (id == kCmdWebSearch) {
        CcmdFindFactory(DcmdContext{&owner_.CommandServices()}).Execute(kCmdWebSearch);
        return;
    }
    // A web window opens an address itself; elsewhere it opens in a new one.
    if (id == kCmdWebOpenUrl) {
        OpenWebPage();
        return;
    }
    event.Skip();
}

bool CquorinMainFrame::TranslationPaneIsVisible() const {
    auto* window = dynamic_cast<CquorinDocWindow*>(
        workbook_ != nullptr ? workbook_->GetActiveSheet() : nullptr);
    return window != nullptr && window->Page().View()->Core().GetActivePane() != nullptr;
}

void CquorinMainFrame::RunFrameCommand(int id, wxCommandEvent& event) {
    // No default: the compiler names an action the frame does not run.
    switch (QuorinFrameActionOf(id)) {
        case EquorinFrameAction::kNone:
            // The route table gives the frame no action for it (a test
            // keeps the two together).
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile("CquorinMainFrame::RunFrameCommand no handler for %d\n", id);
            return;
        case EquorinFrameAction::kTmOutputSwitch:
            if (CdataAppParam* param = owner_.GetAppParam()) {
                param->ToggleTmSearchFlags(TmOutputFlagOf(id));
            }
            return;
        case EquorinFrameAction::kMenuButton:
            PopUpMenuOfButton(id, event);
            return;
        case EquorinFrameAction::kRecentFile:
            if (const size_t index = static_cast<size_t>(id - kCmdMruFirst);
                index < recent_->GetCount()) {
                owner_.OpenChosenFile(
                    plat::SjisFromUtf8(recent_->GetHistoryFile(index).utf8_string()));
            }
            return;
        case EquorinFrameAction::kEquivPane:
            TogglePane(kPaneEquiv);
            return;
        case EquorinFrameAction::kTmPane:
            TogglePane(kPaneTm);
            return;
        case EquorinFrameAction::kBookmarkPane:
            TogglePane(kPaneBookmark);
            // Shown from the keyboard, its list takes the keys.
            if (IsPaneShown(kPaneBookmarkName)) {
                UpdateBookmarkPane();
                bookmarkPane_->TakeFocus();
            }
            return;
        case EquorinFrameAction::kTranslateBar:
            ToggleToolBar(kToolBarTranslate);
            return;
        case EquorinFrameAction::kTmBar:
            ToggleToolBar(kToolBarTm);
            return;
        case EquorinFrameAction::kCustomizeToolbars:
            CustomizeToolBars();
            return;
        case EquorinFrameAction::kCustomizeKeys:
            if (CquorinKeyboardShortcuts* keys = CquorinKeyboardShortcuts::Instance()) {
                keys->Customize(this);
            }
            return;
        case EquorinFrameAction::kTrayShowHide:
            ToggleVisibleToUser();
            return;
        case EquorinFrameAction::kScriptEnd:
            StopScript();
            return;
        case EquorinFrameAction::kExit:
            Close();
            return;
        case EquorinFrameAction::kPrintSetup:
            RunPrinterSetup(this, &QuorinPrintData());
            return;
        case EquorinFrameAction::kWindowStep:
            if (const int count = static_cast<int>(owner_.DocumentTitles().size()); count > 0) {
                const int step = id == kCmdWindowNext ? 1 : count - 1;
                owner_.ActivateDocument((owner_.ActiveDocumentIndex() + step) % count);
            }
            return;
        case EquorinFrameAction::kCloseAll:
            owner_.CloseAllDocuments();
            return;
        case EquorinFrameAction::kStyleButton:
            // The box of a horizontal bar chooses a style itself.
            if (toolBars_->IsUpright(kToolBarTranslate)) {
                DquorinAppState state;
                FillState(&state);
                DcmdTrsArgs args;
                args.direction = state.hasChildFrame ? state.activeDirection : -1;
                args.selectOnly = 1;
                CcmdTrsFactory(DcmdContext{&owner_.CommandServices()}, nullptr)
                    .Execute(kCmdStyleDialog, args);
            }
            return;
    }
}

void CquorinMainFrame::OpenWebPage() {
    CdataAppParam* param = owner_.GetAppParam();
    if (param == nullptr) {
        return;
    }
    CfileUrlOpenDlg dialog(this, *param);
    if (dialog.ShowModal() != wxID_OK || dialog.GetUrl().empty()) {
        return;
    }
    // The address as it stands: a page, or a local file by its path.
    CcmdFileWebApi* web = owner_.CommandServices().web;
    if (web != nullptr && web->OpenWebWindow()) {
        web->NavigateActive(dialog.GetUrl(), "", plat::kCodePageUtf8);
    }
}
