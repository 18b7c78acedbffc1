/*
 * Lets the user pick one of several texts from a list that measures and draws its own rows.
 * WrapLines cuts the text for both jobs with the same font and width, so the measured height
 * matches the lines drawn later. A change of selection rewrites the title, and a double click or
 * the OK button ends the dialog. GetChoice then reads the list's selection, which is an index into
 * the solutions given to the constructor.
 */
#include "client/modules/cmd/wx/cmdEditOtherUnderstandDlg.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/vlbox.h>

#include <algorithm>

#include "platform/wx/sjisWxText.h"

namespace {

// The margin in pixels around an item's text: taken twice from the width for wrapping and added
// twice to the height.
constexpr int kInset = 4;
constexpr int kMaxItemHeight = 255;

// The text cut into lines no wider than width: at the last blank that
// fits, or, in text without blanks (Japanese), at any character.
std::vector<wxString> WrapLines(wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> lines;
    wxString line;
    for (wxUniChar c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            continue;
        }
        const wxString wider = line + c;
        // The test for an empty line lets a single character wider than the width stand on its own
        // line; without it an empty line would be pushed first.
        if (!line.empty() && dc.GetTextExtent(wider).GetWidth() > width) {
            const size_t blank = line.find_last_of(' ');
            // With room for 8 equally wide characters, "the quick fox" overflows at "the quick":
            // "the" is pushed and "quick" goes on. It overflows again at "quick fox", which gives
            // "quick" and then "fox". A blank at index 0 is no place to cut, as the line before it
            // would be empty.
            if (blank != wxString::npos && blank > 0 && c != ' ') {
                lines.push_back(line.substr(0, blank));
                line = line.substr(blank + 1) + c;
            } else {
                lines.push_back(line);
                // When the overflowing character is itself a blank, the line before it is
                // complete, and the blank is dropped so that the next line does not begin with it.
                line = c == ' ' ? wxString() : wxString(c);
            }
        } else {
            line = wider;
        }
    }
    // The rest is pushed even when empty, so an empty text still gives one line and its row keeps
    // a height.
    lines.push_back(line);
    return lines;
}

}  // namespace

class CeditOtherUnderstandList : public wxVListBox {
  public:
    CeditOtherUnderstandList(wxWindow* parent, const std::vector<std::string>& solutions)
        : wxVListBox(parent, CeditOtherUnderstandDlg::kIdList, wxDefaultPosition,
                     parent->FromDIP(wxSize(460, 260)), wxBORDER_SUNKEN) {
        for (const std::string& solution : solutions) {
            items_.push_back(plat::WxFromSjis(solution));
        }
        // The items are stored before the count is announced, because the list measures and draws
        // by reading items_[n] for rows below that count.
        SetItemCount(items_.size());
        if (!items_.empty()) {
            SetSelection(0);
        }
    }

  private:
    // The floor of 16 keeps the wrapping width positive when the window is made very narrow.
    int TextWidth() const { return std::max(GetClientSize().GetWidth() - 2 * kInset, 16); }

    wxCoord OnMeasureItem(size_t n) const override {
        // Measuring is const but wxClientDC wants a non-const window, hence the cast. The font is
        // set explicitly so that the widths are those of the drawing.
        wxClientDC dc(const_cast<CeditOtherUnderstandList*>(this));
        dc.SetFont(GetFont());
        const auto lines = WrapLines(dc, items_[n], TextWidth());
        const int height = static_cast<int>(lines.size()) * dc.GetCharHeight() + 2 * kInset;
        // With 16-pixel lines, 3 lines give 3 * 16 + 2 * 4 = 56, while 20 lines would need 328 and
        // are held to 255.
        return std::min(height, kMaxItemHeight);
    }

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
        const bool selected = IsSelected(n);
        dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                  : wxSYS_COLOUR_WINDOWTEXT));
        dc.SetFont(GetFont());
        int y = rect.y + kInset;
        for (const wxString& line : WrapLines(dc, items_[n], TextWidth())) {
            dc.DrawText(line, rect.x + kInset, y);
            y += dc.GetCharHeight();
        }
    }

    void OnDrawSeparator(wxDC& dc, wxRect& rect, size_t) const override {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)));
        // DrawLine leaves out its end point, so 1 is added to reach the right edge.
        dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
    }

    std::vector<wxString> items_;
};

CeditOtherUnderstandDlg::CeditOtherUnderstandDlg(wxWindow* parent,
                                                 const std::vector<std::string>& solutions)
    : platwx::Dialog(parent, wxEmptyString, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      count_(static_cast<int>(solutions.size())) {
    list_ = new CeditOtherUnderstandList(this, solutions);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, kIdListLabel, plat::WxLiteral("訳文を選んでください(&L):")),
                 0, wxBOTTOM, Gap());
    content->Add(list_, 1, wxEXPAND);
    SetContent(content,
               ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("選択(&S)")));
    ShowPosition();

    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowPosition(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    // OK without a selection puts the focus in the list and does not skip the event, so the
    // default handling that would close the dialog never runs. Skip lets a valid choice through to
    // it.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            if (list_->GetSelection() == wxNOT_FOUND) {
                list_->SetFocus();
                return;
            }
            event.Skip();
        },
        wxID_OK);
    list_->SetFocus();
}

int CeditOtherUnderstandDlg::GetChoice() const {
    return list_->GetSelection();
}

void CeditOtherUnderstandDlg::ShowPosition() {
    const int selected = list_->GetSelection();
    // The list counts from 0 and the title from 1: the third of 5 shows "(3 / 5)". With nothing
    // selected the title shows position 1.
    SetTitle(wxString::Format(plat::WxLiteral("別解釈 (%d / %d)"),
                              selected == wxNOT_FOUND ? 1 : selected + 1, count_));
}
