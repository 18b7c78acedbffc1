// The library's notifications as events of this process: "search started"
// and "search ended" go to the main frame as "WM_TMEM_SEARCH_NOTIFY" (the
// code in the first parameter, the pane window in the second; see
// tmLibraryEvent.h), new rows go to the pane; both are queued from the search
// thread and handled on the user-interface thread. Before the pane or the
// frame goes, the user-interface thread detaches it, so a search thread
// never posts to a window that is gone.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <functional>
#include <mutex>

#include "components/pellum400/engine/tmNotifier.h"

namespace pellum {

class CtmResultPane;

class CtmNotifierWx : public CtmNotifier {
  public:
    // Both may be null: nobody is told.
    void Attach(wxEvtHandler* frame, CtmResultPane* pane);
    void Detach() { Attach(nullptr, nullptr); }

    // What RebuildWanted and MemoriesInUse queue on the user-interface
    // thread.
    void OnRebuildWanted(std::function<void()> handler);
    void OnMemoriesInUse(std::function<void(const std::vector<std::string>&)> handler);

    void Notify(int code) override;
    void ShowResults(std::vector<TmResultRow> rows, std::vector<std::string> inUse) override;
    void RebuildWanted() override;
    void MemoriesInUse(std::vector<std::string> files) override;

  private:
    std::mutex mutex_;
    std::function<void()> rebuildWanted_;
    std::function<void(const std::vector<std::string>&)> memoriesInUse_;
    wxEvtHandler* frame_ = nullptr;
    CtmResultPane* pane_ = nullptr;
};

}  // namespace pellum
