#include "platform/wx/progressRunWx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/thread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/progressChannel.h"
#include "platform/wx/sjisWxText.h"

namespace platwx {
namespace {

// Work that ends sooner shows no window; meanwhile no event is served, so
// nothing closes a window under the caller.
constexpr auto kShowAfter = std::chrono::milliseconds(300);
constexpr auto kPoll = std::chrono::milliseconds(50);

void Serve(plat::ProgressChannel* channel) {
    if (channel != nullptr) {
        channel->Serve();
    }
}

}  // namespace

bool ProgressRunnerWx::Run(std::string_view title, std::string_view message,
                           const plat::ProgressWork& work, plat::ProgressChannel* channel) {
    if (!wxIsMainThread()) {
        return plat::RunWithoutWindow(work);
    }
    // The wait ends as soon as the work does, not at the next poll: the
    // window's open of a document waits here for its read.
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    const auto waitFor = [&](std::chrono::milliseconds most) {
        std::unique_lock<std::mutex> lock(mutex);
        return ended.wait_for(lock, most, [&] { return finished; });
    };
    std::jthread worker([&](std::stop_token stop) {
        work(stop);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        ended.notify_all();
        wxWakeUpIdle();
    });
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    while (!(done = waitFor(std::chrono::milliseconds(2))) &&
           std::chrono::steady_clock::now() - start < kShowAfter) {
        Serve(channel);
    }
    if (!done) {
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
        while (!waitFor(std::chrono::milliseconds(0))) {
            Serve(channel);
            const std::optional<std::string> note =
                channel != nullptr && !worker.get_stop_token().stop_requested()
                    ? channel->TakeNote()
                    : std::nullopt;
            // Pulse serves the dialog's events; false once 中止 was pressed
            // or the window closed.
            const bool going = note ? progress.Pulse(plat::WxFromSjis(*note)) : progress.Pulse();
            if (!going && !worker.get_stop_token().stop_requested()) {
                worker.request_stop();
                progress.Pulse(plat::WxLiteral("中止しています..."));
            }
            waitFor(kPoll);
        }
    }
    const bool stopped = worker.get_stop_token().stop_requested();
    worker.join();
    return stopped;
}

}  // namespace platwx
