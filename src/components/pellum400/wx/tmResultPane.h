// The result pane of the translation memory: a list of similarity, source,
// translation and memory name, one row per result the engine found, the
// words of a similar source that differ from the searched sentence shown on
// a coloured ground. The list is virtual: its cells are read from the rows
// the pane was given. Texts arrive as program text (Shift-JIS) and are shown
// as UTF-8.
#pragma once

#include <wx/dataview.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

#include "components/pellum400/engine/tmResultRow.h"

namespace pellum {

class CtmResultModel;

class CtmResultPane : public wxPanel {
  public:
    enum Column { kScore, kSource, kTarget, kMemory, kColumns };

    // A valid font is the pane's from the start: its list is measured once,
    // in that font, instead of once more by a SetFont that follows.
    explicit CtmResultPane(wxWindow* parent, const wxFont& font = wxNullFont,
                           wxWindowID id = wxID_ANY);

    // The list takes the font too, and the similarity column widens to show
    // its whole label in it. The memory name column fits its names, and the
    // source and translation share the rest of the pane's width.
    bool SetFont(const wxFont& font) override;

    void SetRows(std::vector<TmResultRow> rows);
    // A line above the list names the memory files (program text) the last
    // search left out because another program held them; none hides it.
    void ShowInUse(const std::vector<std::string>& files);
    wxString InUseNote() const;
    const std::vector<TmResultRow>& Rows() const { return rows_; }
    // The text of a cell as the list shows it (the source as markup).
    wxString CellText(size_t row, Column column) const;
    // Called with the row the user selects, and with the row activated
    // (double click, Enter).
    void OnSelect(std::function<void(size_t)> handler) { onSelect_ = std::move(handler); }
    void OnActivate(std::function<void(size_t)> handler) { onActivate_ = std::move(handler); }
    wxDataViewCtrl* List() const { return list_; }

  private:
    void FitScoreColumn();
    void FitTextColumns();

    std::vector<TmResultRow> rows_;
    wxObjectDataPtr<CtmResultModel> model_;
    wxStaticText* inUse_;
    wxDataViewCtrl* list_;
    std::function<void(size_t)> onSelect_;
    std::function<void(size_t)> onActivate_;
};

// The source with its differing byte ranges on a coloured ground, as markup
// (the rest escaped).
wxString TmMarkedSource(const TmResultRow& row);

}  // namespace pellum
