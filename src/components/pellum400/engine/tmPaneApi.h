// The window side of the translation-memory library: the result pane that
// the library creates inside the bar the main frame gives it, the search
// notifications to that frame, and the library's dialogs. The toolkit layer
// makes it (TmMakePane, in wx/); the entry points only call through it.
// Every call is made on the user-interface thread, except the notifier's,
// which the search threads use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "components/pellum400/engine/tmNotifier.h"

namespace pellum {

class CtmEngine;

class CtmPaneApi {
  public:
    virtual ~CtmPaneApi() = default;

    // Makes the pane as a child of the bar; notifications go to the frame
    // (null: the bar's top-level window). False when no pane was made.
    virtual bool Create(void* barWindow, void* parentFrame) = 0;
    virtual bool Show(bool show) = 0;
    virtual bool Resize(int x, int y, int width, int height) = 0;
    virtual void SetResultFont(std::string_view face, int size) = 0;
    // Shows the engine's rows again.
    virtual void Refresh() = 0;
    // Puts the selected row's source and translation on the clipboard,
    // separated by a tab; false without a selected row or clipboard.
    virtual bool CopySelected() = 0;
    // Asks whether the selected row's pair is to leave its memory for good;
    // false without a selected row or when the user says no.
    virtual bool ConfirmDeleteSelected() = 0;
    // Tells the user that another program holds the memory file (path, on
    // disk) and the deletion is to be tried again.
    virtual void TellDeleteInUse(const std::string& file) = 0;
    // Modal dialogs; each answers 0 when it ran, negative when it could not.
    virtual int ImportDialog() = 0;
    virtual int ExportDialog() = 0;
    virtual int PreferenceDialog() = 0;
    // Destroys the pane (library exit); later calls find none.
    virtual void Destroy() = 0;
    virtual CtmNotifier& Notifier() = 0;
};

struct TmMemoryInfo;

// The window side over the engine. takeTranslation receives the translation
// (program text) of a row the user activates, for the active editor;
// fileOperation runs the program's file-operation dialog on a memory the
// preference dialog lists (0 done or closed, negative when it could not run).
std::unique_ptr<CtmPaneApi> TmMakePane(CtmEngine& engine,
                                       std::function<void(const std::string&)> takeTranslation,
                                       std::function<int(const TmMemoryInfo&)> fileOperation);

}  // namespace pellum
