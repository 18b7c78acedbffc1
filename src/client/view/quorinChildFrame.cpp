/*
 * Ties a document window to the translation engine of its direction. Activation connects an idle
 * frame or marks a translating one active, and deactivation undoes this; if the engine is not
 * available to the frame, the user is sent to the window that holds it. Progress and icon
 * animation keep their state here and show it through the host. The view must be set before
 * activation has any effect.
 */
#include "client/view/quorinChildFrame.h"

#include <cstdio>
#include <memory>

#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/trs/cmdTrsFileRun.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {

// A refusal moves the user to the window that holds the engine; activating
// that window must not refuse (and move) again while this one is handled.
bool& RefusalUnderWay() {
    static bool underWay = false;
    return underWay;
}

// elapsed is in milliseconds, so 1500 is shown as 1.5. The format takes exactly one floating-point
// value.
std::string WithSeconds(const std::string& text, const char* utf8Format, unsigned elapsed) {
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, plat::Sjis(utf8Format).c_str(), elapsed / 1000.0);
    return text + suffix;
}

}  // namespace

CquorinChildFrame::CquorinChildFrame(int direction, CquorinChildFrameHost* host,
                                     CquorinFrameAppApi* app, CquorinEngineLinkApi* engines)
    : direction_(direction), host_(host), app_(app), engines_(engines) {}

CquorinChildFrame::~CquorinChildFrame() = default;

void CquorinChildFrame::CreateDocParams(CdataAppParam& app, CdataDocParamAppLink& link) {
    std::unique_ptr<CdataDocParam> param;
    if (direction_ == 0) {
        param = std::make_unique<CdataDocParamEJ>(link, this);
    } else {
        param = std::make_unique<CdataDocParamJE>(link, this);
    }
    // The order matters: the style path is asked of the parameters only after the first load, and
    // the style is then loaded on top.
    param->Load("");
    param->Load(param->GetStylePath());
    // Ownership passes to the settings object, which keeps the parameters under this frame until
    // RemoveDocParams.
    app.SetDocParam(this, std::move(param));
}

void CquorinChildFrame::RemoveDocParams(CdataAppParam& app) {
    app.RemoveDocParam(this);
}

bool CquorinChildFrame::IsTranslating() const {
    return view_ != nullptr && view_->GetActivePane() != nullptr &&
           view_->GetActivePane()->IsTranslating();
}

CquorinViewApi* CquorinChildFrame::GetActiveView() const {
    return view_;
}

CdataSettingsPaneApi* CquorinChildFrame::GetActiveEditor() const {
    return view_ != nullptr ? view_->GetActivePane() : nullptr;
}

bool CquorinChildFrame::IsBatchTranslating() const {
    return IsTrsFileRunPending(this);
}

void CquorinChildFrame::OnActivate(bool activate) {
    CquorinEdit* pane = view_ != nullptr ? view_->GetActivePane() : nullptr;
    if (pane == nullptr || engines_ == nullptr || app_ == nullptr) {
        return;
    }
    int acting = 0;
    const bool engineUse = engines_->IsUse(direction_, acting);
    const bool translating = pane->IsTranslating();
    if (activate) {
        if (engineUse) {
            if (translating) {
                engines_->SetActivate(direction_, Target(), 1);
            } else {
                // The last argument is 1 only when exactly one frame of this direction is visible.
                engine_ = engines_->Connect(direction_, Target(), app_->EngineTimeOut(),
                                            app_->CountVisibleFrames(direction_) == 1 ? 1 : 0);
            }
        } else if (!engines_->IsAction(direction_, Target()) && !RefusalUnderWay()) {
            // The flag is set before the message and the switch, because either may activate a
            // frame and re-enter this method. A nested call that would be refused then skips this
            // branch and goes on to become the active frame.
            RefusalUnderWay() = true;
            if (CmsgApi* msg = app_->GetMsgApi()) {
                msg->Display(kMsgStyleNotice,
                             plat::Sjis("翻訳実行中のウィンドウが終了するか中止するまで、"
                                        "他のウィンドウで作業することは出来ません。"));
            }
            app_->ActivateEngineHolder(direction_);
            RefusalUnderWay() = false;
            // The refused frame leaves before it is made the active child frame or gets the
            // equivalents pane.
            return;
        }
        app_->SetActiveChildFrame(this);
        app_->BindEquivalentsPane(this);
    } else if (engineUse) {
        if (translating) {
            engines_->SetActivate(direction_, Target(), 0);
        } else {
            engines_->DisConnect(Target());
        }
        return;
    }
    if (!activate) {
        return;
    }
    // The run's preparation gives the frame its run identifier.
    pane->OnTrsInitState();
    // Each way out from here needs its own EndUpdate.
    pane->BeginUpdate();
    // A running translation keeps its parameters and its pane state; the steps below are for idle
    // frames.
    if (engineUse && translating) {
        pane->EndUpdate();
        return;
    }
    // Here the pane is idle, so engine_ is what Connect returned above.
    if (engineUse) {
        app_->ApplyDocParams(this, engine_);
    }
    host_->ResetPaneForIdle();
    pane->EndUpdate();
}

unsigned CquorinChildFrame::SetProgress(int position, int maximum, const std::string& text,
                                        bool showTime, int clearDelay) {
    const unsigned now = host_->TickCount();
    // Position 0 starts the clock, so a run must report it first for later elapsed times to be
    // right.
    if (position == 0) {
        percent_ = 0;
        start_ = now;
        host_->SetProgressLine(text, 0);
        return 0;
    }
    // Unsigned subtraction stays correct when the tick count wraps past its maximum between the
    // two readings.
    const unsigned elapsed = now - start_;
    if (position < maximum) {
        // The product is computed in floating point, so large positions do not overflow; the
        // result is cut, not rounded: 2 of 3 gives 66.
        percent_ = maximum > 0 ? static_cast<int>(100.0 * position / maximum) : 0;
        host_->SetProgressLine(showTime ? WithSeconds(text, "(%.1f秒経過)", elapsed) : text,
                               percent_);
        return elapsed;
    }
    host_->SetProgressLine(
        showTime ? WithSeconds(text, "(処理に要した時間 %.1f秒)", elapsed) : text, 100);
    host_->ClearProgressLater(clearDelay);
    return elapsed;
}

void CquorinChildFrame::AnimateIcon(bool on) {
    if (on) {
        animating_ = true;
        phase_ = 1;
        host_->StartIconTimer(100);
        return;
    }
    // Stopping twice is harmless: without an animation neither the timer nor the tab icon is
    // touched.
    if (!animating_) {
        return;
    }
    host_->StopIconTimer();
    host_->SetTabIcon(false);
    animating_ = false;
    phase_ = 1;
}

void CquorinChildFrame::OnIconTimer() {
    // A tick that arrives after the stop must not bring the running icon back.
    if (!animating_) {
        return;
    }
    // phase_ starts at 1, so the first tick turns it to 0 and shows the running icon; the next one
    // shows the frame's own.
    phase_ = phase_ == 1 ? 0 : 1;
    host_->SetTabIcon(phase_ == 0);
}

void CquorinChildFrame::OnDestroy() {
    if (engines_ != nullptr) {
        engines_->Release(Target());
    }
    // The frame does not delete the engine; it only drops its pointer after the release.
    engine_ = nullptr;
}

CcmdDocumentApi* CquorinChildFrame::GetCommandDocument() const {
    return document_;
}
