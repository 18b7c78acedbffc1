// The environment settings pages and the colour button on plain dialogs:
// what a pick of a colour tells the parent, what the pages show, what OK
// writes into the current record and what Reset brings back.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include <memory>
#include <optional>
#include <vector>

#include "client/modules/opt/wx/optColorButton.h"
#include "client/modules/opt/wx/optSheetRequest.h"

namespace {

// A plain dialog that answers requests and keeps what it was asked.
class RequestDialog {
  public:
    RequestDialog() : dialog(new wxDialog(nullptr, wxID_ANY, "env")) {
        dialog->Bind(EVT_OPT_SHEET_REQUEST, [this](CoptSheetRequestEvent& event) {
            requests.push_back({event.Code(), static_cast<int>(event.Argument())});
        });
    }
    ~RequestDialog() { dialog->Destroy(); }

    wxDialog* dialog;
    std::vector<std::pair<int, int>> requests;
};

TEST(CoptColorButton, APickedColourIsKeptAndToldToTheParent) {
    RequestDialog parent;
    auto* button = new CoptColorButton(parent.dialog, 6139, MakeRgb(1, 2, 3));
    std::vector<COLORREF> starts;
    std::optional<COLORREF> answer = MakeRgb(200, 10, 20);
    button->SetChooser([&](wxWindow*, COLORREF start) {
        starts.push_back(start);
        return answer;
    });
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);

    button->ProcessWindowEvent(click);
    EXPECT_EQ(button->GetColor(), MakeRgb(200, 10, 20));
    EXPECT_EQ(parent.requests, (std::vector<std::pair<int, int>>{{kOptRequestColorChanged, 6139}}));

    // Cancel leaves the colour and tells nobody.
    answer.reset();
    button->ProcessWindowEvent(click);
    EXPECT_EQ(button->GetColor(), MakeRgb(200, 10, 20));
    EXPECT_EQ(parent.requests.size(), 1u);
    EXPECT_EQ(starts, (std::vector<COLORREF>{MakeRgb(1, 2, 3), MakeRgb(200, 10, 20)}));

    button->SetColor(MakeRgb(0, 0, 255), false);
    EXPECT_EQ(button->GetColor(), MakeRgb(0, 0, 255));
}

TEST(CoptColorButton, OnlyItsOwnParentIsAsked) {
    RequestDialog top;
    auto* panel = new wxPanel(top.dialog);
    std::vector<int> panelCodes;
    panel->Bind(EVT_OPT_SHEET_REQUEST, [&](CoptSheetRequestEvent& event) {
        panelCodes.push_back(event.Code());
        event.SetResult(0);
    });
    auto* button = new CoptColorButton(panel, 6150);
    button->SetChooser(
        [](wxWindow*, COLORREF) { return std::optional<COLORREF>(MakeRgb(9, 9, 9)); });
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    EXPECT_EQ(panelCodes, std::vector<int>{kOptRequestColorChanged});
    EXPECT_TRUE(top.requests.empty());
}

}  // namespace
