#include "platform/wx/progressRunWx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/wx/sjisWxText.h"

namespace platwx {
namespace {

// Work that ends sooner shows no window; meanwhile no event is served, so
// nothing closes a window under the caller.
constexpr auto kShowAfter = std::chrono::milliseconds(300);
constexpr int kPollMilliseconds = 50;

// The worker's line, taken by the window thread when it has changed.
class SharedLine : public plat::ProgressLine {
  public:
    explicit SharedLine(std::string_view text) : text_(text) {}

    void SetText(std::string_view text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (text_ != text) {
            text_ = text;
            changed_ = true;
        }
    }
    // True with the new text when it changed since the last call.
    bool Take(std::string* text) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!changed_) {
            return false;
        }
        changed_ = false;
        *text = text_;
        return true;
    }

  private:
    std::mutex mutex_;
    std::string text_;
    bool changed_ = false;
};

}  // namespace

bool ProgressRunnerWx::Run(std::string_view title, std::string_view message,
                           const plat::ProgressWork& work) {
    if (!wxIsMainThread()) {
        return plat::RunWithoutWindow(work);
    }
    SharedLine line(message);
    std::atomic<bool> finished{false};
    std::jthread worker([&](std::stop_token stop) {
        work(stop, line);
        finished = true;
        wxWakeUpIdle();
    });
    const auto start = std::chrono::steady_clock::now();
    while (!finished && std::chrono::steady_clock::now() - start < kShowAfter) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!finished) {
        wxProgressDialog progress(plat::WxFromSjis(title), plat::WxFromSjis(message), 100,
                                  wxTheApp->GetTopWindow(),
                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        if (auto* cancel = dynamic_cast<wxButton*>(progress.FindWindow(wxID_CANCEL))) {
            cancel->SetLabel(plat::WxLiteral("中止"));
        }
        // A window nobody may answer (the program closes from outside, an
        // automation call waits) is not shown; the work goes on unseen.
        if (wxModalDialogHook::CallEnter(&progress) != wxID_NONE) {
            progress.Hide();
        }
        wxModalDialogHookExitGuard counted(&progress);
        std::string text;
        while (!finished) {
            const bool stopping = worker.get_stop_token().stop_requested();
            // Pulse serves the dialog's events; false once 中止 was pressed
            // or the window closed.
            const bool goOn = !stopping && line.Take(&text) ? progress.Pulse(plat::WxFromSjis(text))
                                                            : progress.Pulse();
            if (!goOn && !stopping) {
                worker.request_stop();
                progress.Pulse(plat::WxLiteral("中止しています..."));
            }
            wxMilliSleep(kPollMilliseconds);
        }
    }
    const bool stopped = worker.get_stop_token().stop_requested();
    worker.join();
    return stopped;
}

}  // namespace platwx
