// The library's preference dialog: the memories in use, with making a new
// one, choosing the one new pairs go to and the file operations on one of
// them (the program's file-operation dialog), the
// lowest similarity the pane lists, the lowest the translation run takes,
// and how many rows the pane lists. Making a memory and the file operations
// change the files at once; the choice of where new pairs go is shown in the
// list and made with OK, so Cancel leaves it as it was. Enter in the list
// presses OK.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "components/pellum400/engine/tmEngine.h"
#include "platform/wx/dialogWx.h"

namespace pellum {

class CtmPreferenceDialog : public platwx::Dialog {
  public:
    // fileOperation runs the file-operation dialog on a memory and answers
    // the memories in use afterwards.
    using FileOperation = std::function<std::vector<TmMemoryInfo>(const TmMemoryInfo&)>;
    // The memories' actions. fileOperation and create change the list at
    // once and answer the memories in use afterwards; create runs the
    // new-memory dialog (the path of the memory made, empty when none was,
    // and whether the user asked for new pairs to go to it). choose, run by
    // OK, makes new pairs of the memory's direction go to it; false when it
    // could not (the user has been told).
    struct MemoryActions {
        FileOperation fileOperation;
        std::function<std::vector<TmMemoryInfo>(std::string* made, bool* forRegistration)> create;
        std::function<bool(const TmMemoryInfo&)> choose;
    };

    CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences,
                        std::vector<TmMemoryInfo> memories, MemoryActions actions);

    // Actions may refer to the dialog: they can be given after it is made.
    void SetActions(MemoryActions actions) { actions_ = std::move(actions); }

    TmPreferences Values() const;
    wxSpinCtrl* PaneRows() const { return paneRows_; }
    wxListCtrl* Memories() const { return list_; }
    wxButton* FileOperationButton() const { return operation_; }
    wxButton* ChooseButton() const { return choose_; }

  private:
    // Lists the memories and selects the one at path; when it is empty or
    // not listed, the first that new pairs go to, or else the first.
    void FillMemories(const std::string& select = {});
    // Whether new pairs of the memory's direction go to it, with the choice
    // made here.
    bool Registered(const TmMemoryInfo& memory) const;
    bool TransferDataFromWindow() override;
    void EnableRowButtons();
    void OnFileOperation();
    void OnCreate();
    void OnChoose();
    long SelectedRow() const;

    std::vector<TmMemoryInfo> memories_;
    // Path of the memory chosen here for each source language, until OK.
    std::map<int, std::string> chosen_;
    MemoryActions actions_;
    wxListCtrl* list_;
    wxButton* create_;
    wxButton* choose_;
    wxButton* operation_;
    wxSpinCtrl* paneMinScore_;
    wxSpinCtrl* runMinScore_;
    wxSpinCtrl* paneRows_;
};

}  // namespace pellum
