#include "client/wx/app/quorinTrsHost.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <limits>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/view/quorinDocPage.h"

bool CquorinKeyStateWx::IsShiftDown() const {
    return wxGetKeyState(WXK_SHIFT);
}

class CquorinOneShotTimersWx::Shot : public wxTimer {
  public:
    Shot(CquorinOneShotTimersWx& owner, int id, std::function<void()> expiry)
        : owner_(owner), id_(id), expiry_(std::move(expiry)) {}
    void Notify() override { owner_.Fire(id_); }
    std::function<void()> TakeExpiry() { return std::move(expiry_); }

  private:
    CquorinOneShotTimersWx& owner_;
    int id_;
    std::function<void()> expiry_;
};

CquorinOneShotTimersWx::CquorinOneShotTimersWx() = default;

CquorinOneShotTimersWx::~CquorinOneShotTimersWx() = default;

int CquorinOneShotTimersWx::Start(int milliseconds, std::function<void()> expiry) {
    lastId_ = lastId_ == std::numeric_limits<int>::max() ? 1 : lastId_ + 1;
    auto shot = std::make_unique<Shot>(*this, lastId_, std::move(expiry));
    shot->StartOnce(milliseconds > 0 ? milliseconds : 1);
    shots_[lastId_] = std::move(shot);
    return lastId_;
}

void CquorinOneShotTimersWx::Stop(int id) {
    shots_.erase(id);
}

void CquorinOneShotTimersWx::Fire(int id) {
    auto found = shots_.find(id);
    if (found == shots_.end()) {
        return;
    }
    // The timer object goes after the toolkit has left its handler; the
    // expiry runs with the timer already forgotten, so it may start and stop
    // timers freely.
    std::function<void()> expiry = found->second->TakeExpiry();
    wxTheApp->ScheduleForDestruction(found->second.release());
    shots_.erase(found);
    if (expiry) {
        expiry();
    }
}

plat::CommandPoster& CquorinTrsHost::Poster() {
    return app_.Poster();
}

CmtBridgeManage* CquorinTrsHost::GetEngineManage() {
    return &app_.Engines();
}

CcmdTrsMemory* CquorinTrsHost::GetMemory() {
    CtrmAccessManage* manage = app_.GetTrmAccessManage(false);
    if (manage == nullptr) {
        return nullptr;
    }
    if (memory_ == nullptr) {
        memory_ = std::make_unique<CcmdTrsMemoryBinding>(*manage);
    }
    return memory_.get();
}

int CquorinTrsHost::GetEngineTimeOut() {
    CdataAppParam* param = app_.GetAppParam();
    return param != nullptr ? param->Engine().timeOut : 0;
}

int CquorinTrsHost::GetMultiTranMax() {
    CdataAppParam* param = app_.GetAppParam();
    return param != nullptr ? param->Engine().multiTranMax : -1;
}

bool CquorinTrsHost::CanStartTranslation(int direction) {
    CdataAppParam* param = app_.GetAppParam();
    return param != nullptr && param->CanStartTranslation(direction) != 0;
}

DcmdTrsDocOptions CquorinTrsHost::GetDocOptions(CquorinChildFrameApi* frame) {
    DcmdTrsDocOptions options;
    CdataAppParam* param = app_.GetAppParam();
    CdataDocParam* docParam = param != nullptr ? param->GetDocParam(frame) : nullptr;
    if (docParam != nullptr) {
        options.tmSearchFlags = docParam->GetAppTmSearchFlags();
        options.tmOnly = docParam->IsAppTmSearchOn();
        options.optionRunUsesTm = docParam->GetOptTranUseTM() != 0;
    }
    return options;
}

void CquorinTrsHost::SetProgress(CquorinChildFrameApi* frame, int position, int maximum,
                                 const std::string& text, bool showTime, int clearDelay) {
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        window->Page().Frame().SetProgress(position, maximum, text, showTime, clearDelay);
    }
}

void CquorinTrsHost::AnimateIcon(CquorinChildFrameApi* frame, bool on) {
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        window->Page().Frame().AnimateIcon(on);
    }
}

void CquorinTrsHost::ActivateFrame(CquorinChildFrameApi* frame) {
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        app_.Documents().Activate(*window);
    }
}
