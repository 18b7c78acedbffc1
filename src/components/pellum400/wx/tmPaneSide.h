// The toolkit's window side of the library: the result pane in the main
// frame's bar, its notifier, and the import, export and preference dialogs
// (from which the program's file-operation dialog opens on a memory).
#pragma once

#include <wx/font.h>

#include <functional>
#include <memory>
#include <string>

#include "components/pellum400/engine/tmPaneApi.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "components/pellum400/wx/tmNotifierWx.h"

namespace pellum {

class CtmResultPane;

class CtmPaneSide : public CtmPaneApi {
  public:
    CtmPaneSide(CtmEngine& engine, std::function<void(const std::string&)> takeTranslation,
                std::function<int(const TmMemoryInfo&)> fileOperation);
    ~CtmPaneSide() override;

    bool Create(void* barWindow, void* parentFrame) override;
    bool Show(bool show) override;
    bool Resize(int x, int y, int width, int height) override;
    void SetResultFont(std::string_view face, int size) override;
    void Refresh() override;
    bool CopySelected() override;
    bool ConfirmDeleteSelected() override;
    void TellDeleteInUse(const std::string& file) override;
    // Names the memory files (program text) an opening left out because
    // another program held them.
    void TellOpenInUse(const std::vector<std::string>& files);
    int ImportDialog() override;
    int ExportDialog() override;
    int PreferenceDialog() override;
    void Destroy() override;
    CtmNotifier& Notifier() override { return notifier_; }

    CtmResultPane* Pane() const { return pane_; }

  private:
    // Runs the new-memory dialog over parent; the path of the memory made,
    // empty when none was, and whether new pairs are to go to it.
    std::string CreateMemory(wxWindow* parent, bool* forRegistration);
    // Makes new pairs of the memory's direction go to it; says why not.
    bool ChooseForRegistration(const TmMemoryInfo& memory, wxWindow* parent);
    wxWindow* DialogParent() const;
    // Runs the work on a thread of its own behind a progress dialog whose
    // Cancel stops it; the window paints meanwhile.
    int RunWithProgress(const char* title, const wxString& message,
                        const std::function<int(const TmProgressControl&)>& work);
    // Rebuilds the lists of the memories opened read-only for that, each
    // behind a progress dialog while the window is shown (at once without
    // one, as when the program runs hidden), and says what a stopped or
    // failed rebuild left.
    void RebuildWaiting();
    // RebuildWaiting as queued for the window's thread: dropped once this
    // has gone.
    std::function<void()> QueuedRebuild();
    // The name the memory at path (program text) shows, UTF-8.
    std::string MemoryName(const std::string& path);
    // The pane is going (destroyed with its bar or by Destroy).
    void Forget();

    CtmEngine& engine_;
    std::function<void(const std::string&)> takeTranslation_;
    std::function<int(const TmMemoryInfo&)> fileOperation_;
    CtmNotifierWx notifier_;
    CtmResultPane* pane_ = nullptr;
    wxFont font_;
    bool rebuilding_ = false;
    // Ends with this: a rebuild queued for the window's thread runs only
    // while it lasts.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pellum
