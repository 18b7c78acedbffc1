#include "components/pellum400/wx/tmResultPane.h"

#include <wx/sizer.h>

#include "platform/codePage.h"

namespace pellum {

namespace {

wxString Shown(const std::string& sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(sjis));
}

}  // namespace

// The grid itself: answers each cell from the pane's rows.
class CtmResultList : public wxListCtrl {
  public:
    CtmResultList(wxWindow* parent, const std::vector<TmResultRow>& rows)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
          rows_(rows) {
        AppendColumn(Shown(plat::Sjis("類似度")), wxLIST_FORMAT_RIGHT, 60);
        AppendColumn(Shown(plat::Sjis("原文")), wxLIST_FORMAT_LEFT, 300);
        AppendColumn(Shown(plat::Sjis("訳文")), wxLIST_FORMAT_LEFT, 300);
        AppendColumn(Shown(plat::Sjis("メモリ名")), wxLIST_FORMAT_LEFT, 120);
    }

  private:
    wxString OnGetItemText(long item, long column) const override {
        if (item < 0 || static_cast<size_t>(item) >= rows_.size()) {
            return wxString();
        }
        const TmResultRow& row = rows_[static_cast<size_t>(item)];
        switch (column) {
            case 0:
                return wxString::Format("%d%%", row.score);
            case 1:
                return Shown(row.source);
            case 2:
                return Shown(row.target);
            default:
                return Shown(row.memory);
        }
    }

    const std::vector<TmResultRow>& rows_;
};

CtmResultPane::CtmResultPane(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id), list_(new CtmResultList(this, rows_)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);
}

void CtmResultPane::SetRows(std::vector<TmResultRow> rows) {
    rows_ = std::move(rows);
    list_->SetItemCount(static_cast<long>(rows_.size()));
    list_->Refresh();
}

}  // namespace pellum
