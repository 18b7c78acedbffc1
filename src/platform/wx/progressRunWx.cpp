#include "platform/wx/progressRunWx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/thread.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/progressChannel.h"
#include "platform/startedWork.h"
#include "platform/wx/sjisWxText.h"

namespace platwx {
namespace {

// Work that ends sooner shows no window; meanwhile no event is served, so
// nothing closes a window under the caller. A second: a window that came up
// for a moment only flickered, and being modal to the program it repainted
// the main window twice, on the thread whose processor time the work shares
// on a busy machine (a 10 MB text's read waited for it).
constexpr auto kShowAfter = std::chrono::milliseconds(1000);
constexpr auto kPoll = std::chrono::milliseconds(50);

void Serve(plat::ProgressChannel* channel) {
    if (channel != nullptr) {
        channel->Serve();
    }
}

}  // namespace

bool ProgressRunnerWx::Wait(std::string_view title, std::string_view message,
                            plat::StartedWork& work, plat::ProgressChannel* channel) {
    if (!wxIsMainThread()) {
        return plat::WaitWithoutWindow(work, channel);
    }
    // The wait ends as soon as the work does, not at the next poll: the
    // window's open of a document waits here for its read.
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    while (!(done = work.WaitFor(std::chrono::milliseconds(2))) &&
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
        while (!work.WaitFor(std::chrono::milliseconds(0))) {
            Serve(channel);
            const std::optional<std::string> note =
                channel != nullptr && !work.StopRequested() ? channel->TakeNote() : std::nullopt;
            // Pulse serves the dialog's events; false once 中止 was pressed
            // or the window closed.
            const bool going = note ? progress.Pulse(plat::WxFromSjis(*note)) : progress.Pulse();
            if (!going && !work.StopRequested()) {
                work.RequestStop();
                progress.Pulse(plat::WxLiteral("中止しています..."));
            }
            work.WaitFor(kPoll);
        }
    }
    return work.Join();
}

}  // namespace platwx
