// The toolkit's window side of the library: the result pane in the main
// frame's bar, its notifier, and the import, export and preference dialogs
// (from which the program's file-operation dialog opens on a memory).
#pragma once

#include <wx/font.h>

#include <functional>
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
    int ImportDialog() override;
    int ExportDialog() override;
    int PreferenceDialog() override;
    void Destroy() override;
    CtmNotifier& Notifier() override { return notifier_; }

    CtmResultPane* Pane() const { return pane_; }

  private:
    wxWindow* DialogParent() const;
    // Imports the TMX file (program-text path) into the user memory behind
    // a progress dialog whose Cancel stops it.
    int ImportWithProgress(const std::string& path, TmImportCounts* counts);
    // The pane is going (destroyed with its bar or by Destroy).
    void Forget();

    CtmEngine& engine_;
    std::function<void(const std::string&)> takeTranslation_;
    std::function<int(const TmMemoryInfo&)> fileOperation_;
    CtmNotifierWx notifier_;
    CtmResultPane* pane_ = nullptr;
    wxFont font_;
};

}  // namespace pellum
