// The result pane of the translation memory: a list of similarity, source,
// translation and memory name, one row per result the engine found. The
// list is virtual: its rows are read from the rows the pane was given, and
// the pane holds no other copy. Texts arrive as program text (Shift-JIS) and
// are shown as UTF-8.
#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>

#include <vector>

#include "components/pellum400/engine/tmResultRow.h"

namespace pellum {

class CtmResultList;

class CtmResultPane : public wxPanel {
  public:
    CtmResultPane(wxWindow* parent, wxWindowID id = wxID_ANY);

    void SetRows(std::vector<TmResultRow> rows);
    const std::vector<TmResultRow>& Rows() const { return rows_; }

  private:
    std::vector<TmResultRow> rows_;
    CtmResultList* list_;
};

}  // namespace pellum
