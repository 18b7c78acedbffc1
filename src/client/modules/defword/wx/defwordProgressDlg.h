// The progress window of a defined-word worker: a phase text, a bar, the
// percentage and "中止". The work runs on a worker thread in phases; the
// window reads the worker's progress from its control on a timer, stays up
// at least half a second and closes when the worker has ended, also after
// the user pressed "中止" (which only asks the worker to stop).
#pragma once

#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/modules/defword/defwordRunControl.h"
#include "platform/wx/dialogWx.h"

class wxGauge;
class wxStaticText;

struct DdefwordRunPhase {
    std::string text;  // the phase text (Shift-JIS), such as "訳振り処理中："
    // Runs on the worker thread; 0 lets the next phase run.
    std::function<int(CdefwordRunControl&)> work;
};

class CdefwordProgressDlg : public platwx::Dialog {
  public:
    // title: Shift-JIS ("訳振り処理", "定義語の抽出").
    CdefwordProgressDlg(wxWindow* parent, const std::string& title,
                        std::vector<DdefwordRunPhase> phases);
    ~CdefwordProgressDlg() override;

    // Shows the window modally until the phases have ended; the result of
    // the last phase that ran.
    int Run();

    // "%d.%02d％" of a percentage, cut (not rounded) to two decimals.
    static std::string PercentText(double percent);

  private:
    void OnTimer(wxTimerEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void ShowProgress();

    std::vector<DdefwordRunPhase> phases_;
    CdefwordRunControl control_;
    std::atomic<bool> finished_{false};
    int result_ = 0;
    std::thread worker_;
    wxTimer timer_;
    std::chrono::steady_clock::time_point start_;
    wxStaticText* phase_ = nullptr;
    wxStaticText* percent_ = nullptr;
    wxGauge* bar_ = nullptr;
    std::string shownPercent_;
    int shownBar_ = -1;
};
