// The dictionary list with its sharing-state icons, and the dictionary
// dialogs: what they refuse, what they ask of the sheet and what they hand
// back. Pictures go to OPT_SHOTS for a person to look at.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/modules/opt/wx/optDictList.h"
#include "platform/codePage.h"
#include "support/windowPicture.h"

namespace {

using plat::Sjis;

std::string ShotPath(const std::string& name) {
    const char* folder = std::getenv("OPT_SHOTS");
    return (folder != nullptr ? std::string(folder) : std::string(".")) + "/" + name;
}

// A dialog that owns its window tree and goes away with the test.
class DialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = std::make_unique<wxDialog>(nullptr, wxID_ANY, "dictionaries");
    }
    void TearDown() override {
        dialog->Destroy();
        dialog.release();
        wxYield();
    }
    std::unique_ptr<wxDialog> dialog;
};

class DictListTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        list = new CoptDictList(dialog.get(), 6238, wxSize(320, 180));
        list->SetupImageList();
        list->AddImageColumn(2);
        list->AppendDictColumn(Sjis("辞書名"), 130);
        list->AppendDictColumn(Sjis("種別"), 110);
        list->AppendDictColumn(Sjis("共有"), 60, wxLIST_FORMAT_CENTRE);
        const struct {
            const char* name;
            const char* kind;
            int share;
        } rows[] = {
            {"基本辞書", "基本語", -1},  // not shared: "--"
            {"用語集", "ユーザー(書込)", 0}, {"共有A", "ユーザー(読込)", 1},
            {"共有B", "ユーザー(読込)", 2},  {"共有C", "ユーザー(読込)", 3},
        };
        long row = 0;
        for (const auto& r : rows) {
            list->InsertDictRow(row, Sjis(r.name), row + 10);
            list->SetCell(row, 1, Sjis(r.kind));
            list->SetCell(row, 2, r.share < 0 ? "--" : "", r.share);
            ++row;
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND | wxALL, 8);
        dialog->SetSizerAndFit(sizer);
        dialog->Show();
    }
    CoptDictList* list = nullptr;
};

TEST_F(DictListTest, ImageColumnShowsIconsOnlyInCellsWithoutText) {
    EXPECT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetItemData(3), 13);
    EXPECT_EQ(list->GetCellText(0, 2), "--");
    EXPECT_EQ(list->GetCellImage(0, 2), -1);
    for (long row = 1; row < 5; ++row) {
        EXPECT_EQ(list->GetCellImage(row, 2), row - 1) << row;
        EXPECT_EQ(list->GetCellText(row, 2), "");
    }
    // A text wins over the icon; other columns never show one.
    list->SetCell(2, 2, "--", 1);
    EXPECT_EQ(list->GetCellImage(2, 2), -1);
    list->SetCell(2, 1, "", 1);
    EXPECT_EQ(list->GetCellImage(2, 1), -1);
    list->SetCell(2, 2, "", 4);  // no such icon
    EXPECT_EQ(list->GetCellImage(2, 2), -1);
    EXPECT_EQ(list->GetCellText(2, 0), Sjis("共有A"));
}

TEST_F(DictListTest, SelectionMovesAndSharingIconsAreDrawn) {
    EXPECT_EQ(list->GetSelectedRow(), -1);
    list->SelectRow(2);
    list->SelectRow(3);
    list->SelectRow(9);
    EXPECT_EQ(list->GetSelectedRow(), 3);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);

    list->SetFocus();
    const std::string shot = ShotPath("optDictList.png");
    ASSERT_GT(testsupport::SettledWindowPicture(dialog.get(), shot), 0);
    wxImage picture(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(picture.IsOk());
    const wxPoint origin = list->GetPosition();
    for (long row = 1; row < 5; ++row) {
        wxRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, 2, cell));
        cell.Offset(origin);
        EXPECT_GT(testsupport::InkIn(picture, cell.x + 2, cell.y + 2, cell.GetRight() - 2,
                                     cell.GetBottom() - 2),
                  20)
            << row;
    }
}

}  // namespace
