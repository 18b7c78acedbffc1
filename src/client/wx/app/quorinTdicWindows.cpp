#include "client/wx/app/quorinTdicWindows.h"

#include "client/app/rendPaneRows.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/quorinApp.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/codePage.h"

namespace {

constexpr size_t kLookupRows = 40;

}  // namespace

CquorinTdicWindows::CquorinTdicWindows(CquorinApp& app) : app_(app) {}

CquorinTdicWindows::~CquorinTdicWindows() = default;

bool CquorinTdicWindows::IsEquivBarVisible() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr && frame->IsEquivPaneShown();
}

void CquorinTdicWindows::ShowEquivBar() {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ShowEquivPane();
    }
}

void CquorinTdicWindows::ActiveTab(int tab) {
    CquorinMainFrame* frame = app_.MainFrame();
    if (frame != nullptr && frame->GetEquivBar() != nullptr) {
        frame->GetEquivBar()->Pane().ActiveTab(tab);
    }
}

void CquorinTdicWindows::SetWordRobo(int direction, std::string_view word) {
    CquorinMainFrame* frame = app_.MainFrame();
    CdataAppParam* settings = app_.GetAppParam();
    if (frame == nullptr || frame->GetEquivBar() == nullptr || settings == nullptr) {
        return;
    }
    std::string reason;
    if (dictionary_ == nullptr) {
        dictionary_ = gloss::CglossDictionary::Shared(
            CmtBridgeGlossEngine::IndexPath(settings->GetSystemPath()), &reason);
    }
    if (dictionary_ == nullptr || !dictionary_->WaitLoaded(&reason)) {
        MsgApiOrMainFrame(nullptr).Display(
            kMsgStyleCaution, plat::Sjis("辞書を読み込めないため、引けません。\n%s"), reason);
        return;
    }
    if (direction == 1 && !mecabTried_) {
        mecabTried_ = true;
        auto mecab = std::make_unique<gloss::CglossMecab>();
        if (mecab->Open(&reason)) {
            mecab_ = std::move(mecab);
        } else {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile("%s\n", reason);
        }
    }
    const std::vector<DrendLookupRow> rows =
        RendLookUpWord(*dictionary_, direction, word, kLookupRows, mecab_.get());
    CrendPaneSubWnd& pane = frame->GetEquivBar()->Pane();
    pane.SetLookupRows(RendLookUpTitle(direction, word, rows), rows);
    pane.ActiveTab(CrendPaneSubWnd::kTabLookup);
}

int CquorinTdicWindows::ShowOptionSheet(int page, int subPage, int flag) {
    return app_.ShowOptionSheet(page, subPage, flag);
}

void CquorinTdicWindows::FocusView(CquorinViewApi* view) {
    app_.FocusView(view);
}
