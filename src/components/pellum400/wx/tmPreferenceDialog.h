// The library's preference dialog: the memories in use with the file
// operations on one of them (the program's file-operation dialog), the
// lowest similarity the pane lists, the lowest the translation run takes,
// and how many rows the pane lists.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>

#include <functional>
#include <vector>

#include "components/pellum400/engine/tmEngine.h"
#include "platform/wx/dialogWx.h"

namespace pellum {

class CtmPreferenceDialog : public platwx::Dialog {
  public:
    // fileOperation runs the file-operation dialog on a memory and answers
    // the memories in use afterwards.
    using FileOperation = std::function<std::vector<TmMemoryInfo>(const TmMemoryInfo&)>;

    CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences,
                        std::vector<TmMemoryInfo> memories, FileOperation fileOperation);

    TmPreferences Values() const;
    wxSpinCtrl* PaneMinScore() const { return paneMinScore_; }
    wxSpinCtrl* RunMinScore() const { return runMinScore_; }
    wxSpinCtrl* PaneRows() const { return paneRows_; }
    wxListCtrl* Memories() const { return list_; }
    wxButton* FileOperationButton() const { return operation_; }

  private:
    void FillMemories();
    void OnFileOperation();
    long SelectedRow() const;

    std::vector<TmMemoryInfo> memories_;
    FileOperation fileOperation_;
    wxListCtrl* list_;
    wxButton* operation_;
    wxSpinCtrl* paneMinScore_;
    wxSpinCtrl* runMinScore_;
    wxSpinCtrl* paneRows_;
};

}  // namespace pellum
