#include "components/pellum400/wx/tmResultPane.h"

#include <wx/sizer.h>

#include <algorithm>

#include "lib/fileio/htmlEscape.h"
#include "platform/codePage.h"

namespace pellum {

namespace {

constexpr const char* kDifferingGround = "#FFE08A";

wxString Shown(std::string_view sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(sjis));
}

// Markup takes the same character references as HTML text.
wxString Escaped(std::string_view sjis) {
    return Shown(vellum::EscapeHtml(sjis));
}

}  // namespace

wxString TmMarkedSource(const TmResultRow& row) {
    std::string_view source = row.source;
    wxString out;
    size_t at = 0;
    for (auto [begin, end] : row.differing) {
        // Ranges come in order; a range that overlaps the last or leaves the
        // text is cut to what remains.
        begin = std::clamp(begin, at, source.size());
        end = std::clamp(end, begin, source.size());
        if (begin == end) {
            continue;
        }
        out += Escaped(source.substr(at, begin - at));
        out += wxString("<span background=\"") + kDifferingGround + "\">";
        out += Escaped(source.substr(begin, end - begin));
        out += "</span>";
        at = end;
    }
    out += Escaped(source.substr(at));
    return out;
}

// Answers each cell from the pane's rows.
class CtmResultModel : public wxDataViewVirtualListModel {
  public:
    explicit CtmResultModel(const CtmResultPane& pane) : pane_(pane) {}

    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override {
        value = pane_.CellText(row, static_cast<CtmResultPane::Column>(column));
    }
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

  private:
    const CtmResultPane& pane_;
};

CtmResultPane::CtmResultPane(wxWindow* parent, const wxFont& font, wxWindowID id)
    : wxPanel(parent, id),
      model_(new CtmResultModel(*this)),
      inUse_(new wxStaticText(this, wxID_ANY, wxString())),
      list_(new wxDataViewCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxDV_SINGLE | wxDV_ROW_LINES | wxDV_VERT_RULES)) {
    list_->AssociateModel(model_.get());
    auto* source = new wxDataViewTextRenderer();
    source->EnableMarkup();
    list_->AppendTextColumn(Shown(plat::Sjis("類似度")), kScore, wxDATAVIEW_CELL_INERT, 60,
                            wxALIGN_RIGHT);
    list_->AppendColumn(new wxDataViewColumn(Shown(plat::Sjis("原文")), source, kSource, 300,
                                             wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE));
    wxDataViewColumn* target =
        list_->AppendTextColumn(Shown(plat::Sjis("訳文")), kTarget, wxDATAVIEW_CELL_INERT, 300,
                                wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
    // A sentence longer than its column ends in "…", not in half a glyph.
    source->EnableEllipsize(wxELLIPSIZE_END);
    target->GetRenderer()->EnableEllipsize(wxELLIPSIZE_END);
    list_->AppendTextColumn(Shown(plat::Sjis("メモリ名")), kMemory, wxDATAVIEW_CELL_INERT, 120,
                            wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
    auto rowOf = [this](const wxDataViewEvent& event) {
        return event.GetItem().IsOk() ? model_->GetRow(event.GetItem()) : rows_.size();
    };
    list_->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this, rowOf](wxDataViewEvent& event) {
        size_t row = rowOf(event);
        if (row < rows_.size() && onSelect_) {
            onSelect_(row);
        }
    });
    list_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this, rowOf](wxDataViewEvent& event) {
        size_t row = rowOf(event);
        if (row < rows_.size() && onActivate_) {
            onActivate_(row);
        }
    });
    inUse_->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inUse_, 0, wxEXPAND | wxALL, FromDIP(2));
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);
    if (font.IsOk()) {
        wxPanel::SetFont(font);
        list_->SetFont(font);
    }
    FitScoreColumn();
    // The pane's own size: its list fills it, and a docked pane's list is
    // not always told of its new size.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        Layout();
        FitTextColumns();
    });
}

bool CtmResultPane::SetFont(const wxFont& font) {
    const bool changed = wxPanel::SetFont(font);
    list_->SetFont(font);
    FitScoreColumn();
    FitTextColumns();
    return changed;
}

void CtmResultPane::FitScoreColumn() {
    wxDataViewColumn* column = list_->GetColumn(kScore);
    const int text =
        std::max(list_->GetTextExtent(column->GetTitle()).x, list_->GetTextExtent("100%").x);
    // The header's padding on both sides of its label.
    column->SetWidth(std::max(column->GetWidth(), text + list_->FromDIP(24)));
}

void CtmResultPane::FitTextColumns() {
    wxDataViewColumn* memory = list_->GetColumn(kMemory);
    int names = list_->GetTextExtent(memory->GetTitle()).x;
    for (const TmResultRow& row : rows_) {
        names = std::max(names, list_->GetTextExtent(Shown(row.memory)).x);
    }
    // The last column is drawn to the list's end, so its width is what is
    // set here, not what the list reports.
    const int memoryWidth = names + list_->FromDIP(24);
    memory->SetWidth(memoryWidth);
    // The sentences share what is left, so that the pane's width shows as
    // much of them as it can; a narrow pane scrolls instead.
    const int rest = GetClientSize().GetWidth() - list_->GetColumn(kScore)->GetWidth() -
                     memoryWidth - list_->FromDIP(4);
    const int sentence = std::max(rest / 2, list_->FromDIP(120));
    list_->GetColumn(kSource)->SetWidth(sentence);
    list_->GetColumn(kTarget)->SetWidth(sentence);
}

wxString CtmResultPane::CellText(size_t row, Column column) const {
    if (row >= rows_.size()) {
        return wxString();
    }
    const TmResultRow& r = rows_[row];
    switch (column) {
        case kScore:
            return r.score == kTmNoScore ? wxString() : wxString::Format("%d%%", r.score);
        case kSource:
            return TmMarkedSource(r);
        case kTarget:
            return Shown(r.target);
        default:
            return Shown(r.memory);
    }
}

void CtmResultPane::SetRows(std::vector<TmResultRow> rows) {
    rows_ = std::move(rows);
    model_->Reset(static_cast<unsigned>(rows_.size()));
    FitTextColumns();
}

void CtmResultPane::ShowInUse(const std::vector<std::string>& files) {
    wxString note;
    if (!files.empty()) {
        note =
            Shown(plat::Sjis("翻訳メモリのファイルがほかのプログラムで使用中のため、今回は検索"
                             "しませんでした。\nほかのプログラムが使い終わってから、もう一度"
                             "検索してください。"));
        // A file a line: a narrow pane would otherwise cut the names off.
        for (const std::string& file : files) {
            note += "\n" + Shown(file);
        }
    }
    // Unchanged, the pane is left as it is: a search as the caret moves
    // must not make the list jump.
    if (note == inUse_->GetLabel() && inUse_->IsShown() == !note.empty()) {
        return;
    }
    inUse_->SetLabel(note);
    inUse_->SetToolTip(note);
    inUse_->Show(!note.empty());
    InvalidateBestSize();
    Layout();
}

wxString CtmResultPane::InUseNote() const {
    return inUse_->IsShown() ? inUse_->GetLabel() : wxString();
}

}  // namespace pellum
