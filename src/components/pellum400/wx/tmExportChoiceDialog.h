// The list of memories to choose from before a TMX export, with the
// program's own OK and キャンセル and wide enough for its title: the toolkit's
// choice box named its button "Cancel" and was too narrow for the title.
#pragma once

#include <wx/arrstr.h>
#include <wx/listbox.h>

#include "platform/wx/dialogWx.h"

namespace pellum {

class CtmExportChoiceDialog : public platwx::Dialog {
  public:
    // names: the memories, the first one selected.
    CtmExportChoiceDialog(wxWindow* parent, const wxArrayString& names);

    int Selection() const { return list_->GetSelection(); }
    wxListBox* List() const { return list_; }

  private:
    wxListBox* list_;
};

}  // namespace pellum
