// The dictionary list with its sharing-state icons, and the dictionary
// dialogs: what they refuse, what they ask of the sheet and what they hand
// back. Pictures go to OPT_SHOTS for a person to look at.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/opt/dict/optDictPropData.h"
#include "client/modules/opt/optDictData.h"
#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/wx/optDictCreateDlg.h"
#include "client/modules/opt/wx/optDictList.h"
#include "client/modules/opt/wx/optDictPropertyPages.h"
#include "client/modules/opt/wx/optDictPropertySheet.h"
#include "client/modules/opt/wx/optDictRenameDlg.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"

namespace {

using plat::Sjis;

// Without OPT_SHOTS the pictures land in the directory the test was started from, since the folder
// falls back to ".".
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
        // Destroy() only queues a top-level window for deletion, so the dialog and its children
        // live on until the event loop gets to them. From here on wx owns the object.
        dialog->Destroy();
        // Letting go of the pointer keeps the unique_ptr from deleting a window that wx is going
        // to delete as well.
        dialog.release();
        // Gives the event loop a turn, so that pending work of this test's windows doesn't run
        // into the next test.
        wxYield();
    }
    std::unique_ptr<wxDialog> dialog;
};

class DictListTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The dialog is the list's parent and deletes it, which is why the fixture keeps only a
        // plain pointer.
        list = new CoptDictList(dialog.get(), 6238, wxSize(320, 180));
        list->SetupImageList();
        // Column 2 is the third one appended below, the sharing column. It is the only one meant
        // to show icons.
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
            // The item data is the row plus 10, so a test can tell it from the row index: row 3
            // carries 13.
            list->InsertDictRow(row, Sjis(r.name), row + 10);
            list->SetCell(row, 1, Sjis(r.kind));
            // A cell gets either a text or an icon. A negative share gives "--" with image -1,
            // while 0 to 3 give an empty text with that number as the icon index.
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
    // Rows 1 to 4 were filled with shares 0 to 3, so the expected icon is the row less one. Row 0
    // is the unshared one, checked above.
    for (long row = 1; row < 5; ++row) {
        EXPECT_EQ(list->GetCellImage(row, 2), row - 1) << row;
        EXPECT_EQ(list->GetCellText(row, 2), "");
    }
    // A text wins over the icon; other columns never show one.
    list->SetCell(2, 2, "--", 1);
    // The call passed icon 1 together with the text, yet the cell reports no icon.
    EXPECT_EQ(list->GetCellImage(2, 2), -1);
    list->SetCell(2, 1, "", 1);
    EXPECT_EQ(list->GetCellImage(2, 1), -1);
    list->SetCell(2, 2, "", 4);  // no such icon
    // An index outside the image list reads back as -1, the same as a cell without an icon.
    EXPECT_EQ(list->GetCellImage(2, 2), -1);
    EXPECT_EQ(list->GetCellText(2, 0), Sjis("共有A"));
}

TEST_F(DictListTest, SelectionMovesAndSharingIconsAreDrawn) {
    EXPECT_EQ(list->GetSelectedRow(), -1);
    list->SelectRow(2);
    list->SelectRow(3);
    // There are only five rows, so selecting row 9 must leave the selection where it was, on row
    // 3.
    list->SelectRow(9);
    EXPECT_EQ(list->GetSelectedRow(), 3);
    // A count of one shows that choosing row 3 took the selection away from row 2.
    EXPECT_EQ(list->GetSelectedItemCount(), 1);

    list->SetFocus();
    const std::string shot = ShotPath("optDictList.png");
    // The picture has to exist before the lines below can load it, so a failure here ends the
    // test.
    ASSERT_GT(testsupport::SettledWindowPicture(dialog.get(), shot), 0);
    wxImage picture(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(picture.IsOk());
    // The picture shows the whole dialog, but GetSubItemRect answers in the list's own
    // coordinates. Adding the list's position turns a cell rectangle into picture coordinates.
    const wxPoint origin = list->GetPosition();
    for (long row = 1; row < 5; ++row) {
        wxRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, 2, cell));
        cell.Offset(origin);
        // The two pixels left out on each side keep cell borders from counting as ink. More than
        // 20 inked pixels must remain, which an empty cell would not reach.
        EXPECT_GT(testsupport::InkIn(picture, cell.x + 2, cell.y + 2, cell.GetRight() - 2,
                                     cell.GetBottom() - 2),
                  20)
            << row;
    }
}

// The options sheet as the dictionary dialogs see it: it records each
// request with the entry's values and the new name, and answers as told.
struct SeenRequest {
    int code = 0;
    int kind = 0;
    std::string path;
    std::string name;
    int entryKind = 0;
    // Stays empty when the request carries no new name, so a missing name and an empty one look
    // alike here.
    std::string newName;
};

class DictDialogTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The fixture's dialog plays the sheet. Dictionary dialogs reach this handler once
        // SetRequestWindow has been given that dialog.
        dialog->Bind(EVT_OPT_SHEET_REQUEST, [this](CoptSheetRequestEvent& event) {
            auto* request = event.ArgumentAs<CoptDictRequest>();
            // The values are copied now, because the entry belongs to the sender and may change
            // after the request, as it does a few lines below.
            requests.push_back({event.Code(), request->kind, request->entry->m_strPath,
                                request->entry->m_strName, request->entry->m_nKind,
                                request->newName != nullptr ? *request->newName : ""});
            // An accepted create request has to leave an id in the caller's entry. The value 77
            // lets a test see that its own entry object was the one filled.
            if (answer == 0 && event.Code() == kOptRequestCreateSharedDict) {
                request->entry->m_nID = 77;
            }
            // The dialogs take 0 as consent, and the tests use -1 for a refusal.
            event.SetResult(answer);
        });
        data.Add(1, Sjis("基本辞書"), "/sys/basic", 1, 0, 1, 0);
        data.Add(3, "Terms", dir.Folder() + "terms", 0, 0, 10, 0);
    }
    void Watch(CoptDictDlgBase& d) {
        // Replaces the real message box, which would wait for a user and block the test. Each
        // message is kept as caption, "|" and text, in Shift-JIS.
        d.SetMessageBox([this](const wxString& text, const wxString& caption) {
            boxes.push_back(plat::SjisFromWx(caption) + "|" + plat::SjisFromWx(text));
        });
    }
    // The page's rename of "Terms", as the page sets the dialog up.
    void RenamingTerms(CoptDictRenameDlg& rename) {
        Watch(rename);
        rename.SetDictData(&data);
        rename.SetCheckNames(true);
        // Index 1 is the second entry added in SetUp, "Terms". The record goes on owning it and
        // the dialog gets just a pointer.
        rename.SetEntry(data.m_entries[1].get());
        rename.SetRequestWindow(dialog.get());
    }
    // Sends the click straight to the OK button and returns when its handlers are done, so the
    // return code, boxes and requests can be checked on the next line. The dialog need not be
    // modal or even shown.
    static void PressOK(wxDialog& d) {
        wxWindow* ok = d.FindWindow(wxID_OK);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->ProcessWindowEvent(click);
    }

    testsupport::TempDir dir;
    CoptDictData data;
    std::vector<SeenRequest> requests;
    std::vector<std::string> boxes;
    long answer = 0;
};

TEST_F(DictDialogTest, RenameRefusesEmptyAndTakenNames) {
    CoptDictRenameDlg rename(dialog.get());
    RenamingTerms(rename);
    const std::string caption = Sjis("辞書名称の変更") + "|";
    // Both names need trimming before the check. The first is a full-width and a plain space,
    // which leaves nothing; the second becomes the basic dictionary's name once its blanks are
    // gone.
    const std::pair<const char*, const char*> refused[] = {
        {"　 ", "辞書名を入力してください。"},
        {" 基本辞書 ", "すでに同じ名称の辞書があります。別の名称を入力してください。"},
    };
    for (const auto& [typed, message] : refused) {
        rename.NameEdit()->ChangeValue(plat::WxLiteral(typed));
        PressOK(rename);
        ASSERT_EQ(boxes.size(), 1u) << typed;
        EXPECT_EQ(boxes[0], caption + Sjis(message));
        boxes.clear();
        // The return code is still 0, which means that OK didn't close the dialog.
        EXPECT_EQ(rename.GetReturnCode(), 0);
    }
    EXPECT_TRUE(requests.empty());
}

TEST_F(DictDialogTest, RenameAsksTheSheetWithTheTrimmedName) {
    CoptDictRenameDlg rename(dialog.get());
    RenamingTerms(rename);
    rename.SetName(std::string("Terms"));
    EXPECT_EQ(rename.NameEdit()->GetValue(), "Terms");
    rename.Show();
    EXPECT_GT(testsupport::SettledWindowPicture(&rename, ShotPath("optDictRenameDlg.png")), 0);

    answer = -1;  // the data manager refuses and has said why
    // Only the case differs from the entry's present name. Names are compared without regard to
    // case, as the create test's "terms" shows, so the check must leave out the entry being
    // renamed or this would be refused as taken.
    rename.NameEdit()->ChangeValue(" TERMS ");
    PressOK(rename);
    EXPECT_EQ(rename.GetReturnCode(), 0);
    // The trimmed name is put back into the field even when the sheet refuses, so the second press
    // below starts from "TERMS".
    EXPECT_EQ(rename.NameEdit()->GetValue(), "TERMS");

    answer = 0;
    PressOK(rename);
    EXPECT_EQ(rename.GetReturnCode(), wxID_OK);
    std::string name;
    rename.GetName(name);
    EXPECT_EQ(name, "TERMS");
    // One request was refused and one accepted. The second is the one examined.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].code, kOptRequestRenameDict);
    EXPECT_EQ(requests[1].kind, kOptDictRequestChange);
    // The entry still has its old path at the time of the request; the new name travels separately
    // in newName.
    EXPECT_EQ(requests[1].path, dir.Folder() + "terms");
    EXPECT_EQ(requests[1].newName, "TERMS");
    // The dialog adds no message of its own after a refusal by the sheet.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DictDialogTest, RenameWithoutSheetOnlyAsksForAName) {
    CoptDictRenameDlg rename(dialog.get());
    Watch(rename);
    // With neither a request window nor a record there is nobody to ask and nothing to compare
    // with, so a name that isn't empty after trimming is enough for OK.
    rename.NameEdit()->ChangeValue(plat::WxLiteral("　Terms "));
    PressOK(rename);
    std::string name;
    rename.GetName(name);
    EXPECT_EQ(name, "Terms");
    EXPECT_EQ(rename.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(requests.empty());
}

class DictCreateTest : public DictDialogTest {
  protected:
    void SetUp() override {
        DictDialogTest::SetUp();
        create = std::make_unique<CoptDictCreateDlg>(dialog.get());
        Watch(*create);
        create->SetExtension(".udc");
        // The dialog writes into this entry, which is the fixture's own, so the tests can read the
        // result there after OK.
        create->SetEntry(&entry);
        create->SetRequestWindow(dialog.get());
        create->SetDictData(&data);
        create->SetCheckNames(true);
        create->SetFolder(dir.Folder());
    }
    void TearDown() override {
        // This dialog is a child of the fixture's dialog, so it has to go before the base class
        // destroys the parent. As there, release() follows Destroy() to avoid a second deletion.
        create->Destroy();
        create.release();
        DictDialogTest::TearDown();
    }
    void Type(const char* name, const std::string& file) {
        create->NameEdit()->ChangeValue(plat::WxLiteral(name));
        // The file name is converted from Shift-JIS, unlike the display name, because paths are
        // kept in that encoding.
        create->FileEdit()->ChangeValue(plat::WxFromSjis(file));
    }
    CoptDictParam entry;
    std::unique_ptr<CoptDictCreateDlg> create;
};

TEST_F(DictCreateTest, RefusalsKeepTheDialogOpen) {
    const std::string caption = Sjis("辞書の新規作成") + "|";
    // The rows follow the order of the checks, name before file. "terms" matches "Terms" without
    // regard to case, "nowhere/x" points into a folder the test never made, and "TERMS" completed
    // with the dictionary folder meets the registered path, again ignoring case.
    const struct {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        {" ", "x", "辞書名を入力してください。"},
        {"terms", "x", "すでに同じ名称の辞書があります。別の名称を入力してください。"},
        {"New", " ", "ファイル名を入力してください。"},
        {"New", "nowhere/x", "ファイル名が無効です。"},
        {"New", "TERMS",
         "すでに同じファイル名の辞書が登録されています。別のファイル名を入力してください。"},
    };
    for (const auto& c : cases) {
        Type(c.name, c.file);
        PressOK(*create);
        ASSERT_EQ(boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes[0], caption + Sjis(c.message));
        boxes.clear();
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(create->GetReturnCode(), 0);
}

TEST_F(DictCreateTest, CreatesThroughTheSheetAndHandsBackTheEntry) {
    Type(" New ", "new.txt");
    create->Show();
    EXPECT_GT(testsupport::SettledWindowPicture(create.get(), ShotPath("optDictCreateDlg.png")), 0);
    answer = -1;
    PressOK(*create);
    EXPECT_EQ(create->GetReturnCode(), 0);
    EXPECT_EQ(create->NameEdit()->GetValue(), "New");
    // The extension is added and doesn't replace one already typed: "new.txt" becomes
    // "new.txt.udc", with the folder put in front. The second press must accept this completed
    // path as it stands.
    EXPECT_EQ(plat::SjisFromWx(create->FileEdit()->GetValue()), dir.Folder() + "new.txt.udc");

    answer = 0;
    PressOK(*create);
    EXPECT_EQ(create->GetReturnCode(), wxID_OK);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].code, kOptRequestCreateSharedDict);
    EXPECT_EQ(requests[1].kind, kOptDictRequestCreate);
    // The request carries the path without ".udc", the form in which the record keeps its paths.
    // Comparing with the extension still on would miss duplicates.
    EXPECT_EQ(requests[1].path, dir.Folder() + "new.txt");
    EXPECT_EQ(requests[1].name, "New");
    EXPECT_EQ(requests[1].entryKind, 3);
    // The id given by the fixture's handler has arrived in the test's own entry.
    EXPECT_EQ(entry.m_nID, 77);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DictCreateTest, NothingHappensWithoutItsPartners) {
    create->SetRequestWindow(nullptr);
    // An empty name would normally bring up a message. No box appears, so the missing request
    // window is noticed before the fields are looked at. The rename dialog differs here: it closes
    // with OK.
    Type("", "");
    PressOK(*create);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(create->GetReturnCode(), 0);
}

class DictPropSheetTest : public DialogFixture {
  protected:
    CoptDictPropData Data(int kind) {
        CoptDictPropData data;
        data.m_strName = Sjis("用語集");
        data.m_strKind = Sjis(kind == 1 ? "基本語" : "ユーザー(読込)");
        data.m_color = 0x0000C0;
        data.m_strColor = "(C00000)";
        data.m_strUse = Sjis("使用中");
        // Kind 1 gets no file details and is not a user dictionary; other kinds get both, which is
        // what brings up the details page.
        if (kind != 1) {
            data.m_strFileName = "terms.udc";
            data.m_strLocation = "/home/user/.local/share/Varnel/ej/";
            data.m_strSize = Sjis("2048 バイト");
            data.m_strModified = "2026/12/13 12:00:00";
            data.m_bUserDict = true;
            // Labels and values belong together by position, so the two lists must stay equally
            // long. Row 1 of the details page shows the second value, "340".
            data.m_detailLabels = {Sjis("見出し語数"), Sjis("訳語数")};
            data.m_detailValues = {"120", "340"};
        }
        return data;
    }
    static std::vector<wxString> Pages(CoptDictPropSheet& sheet) {
        std::vector<wxString> pages;
        for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount(); ++i) {
            pages.push_back(sheet.GetBookCtrl()->GetPageText(i));
        }
        return pages;
    }
};

TEST_F(DictPropSheetTest, PagesFollowTheDictionary) {
    CoptDictPropSheet none(dialog.get());
    // Without SetData there is nothing to show, and SetupPages reports that by returning false.
    EXPECT_FALSE(none.SetupPages());

    // The sheet is given the address of this record, so it is declared first and outlives the
    // sheet.
    const CoptDictPropData basic = Data(1);
    CoptDictPropSheet basicSheet(dialog.get());
    basicSheet.SetData(&basic);
    ASSERT_TRUE(basicSheet.SetupPages());
    EXPECT_EQ(Pages(basicSheet), std::vector<wxString>{plat::WxLiteral("全般")});
    // The sheet only shows values, so there is nothing to cancel and OK is its single way out of
    // the two.
    EXPECT_EQ(basicSheet.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_NE(basicSheet.FindWindow(wxID_OK), nullptr);

    const CoptDictPropData user = Data(3);
    CoptDictPropSheet userSheet(dialog.get());
    userSheet.SetData(&user);
    ASSERT_TRUE(userSheet.SetupPages());
    EXPECT_EQ(Pages(userSheet),
              (std::vector<wxString>{plat::WxLiteral("全般"), plat::WxLiteral("詳細")}));
    auto* details = dynamic_cast<CoptDictPropDetailsPage*>(userSheet.GetBookCtrl()->GetPage(1));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->List()->GetItemCount(), 2);
    EXPECT_EQ(details->List()->GetItemText(1, 1), "340");
    auto* name = dynamic_cast<wxTextCtrl*>(userSheet.FindWindow(CoptDictPropGeneralPage::kIdName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue(), plat::WxLiteral("用語集"));

    userSheet.Show();
    EXPECT_GT(testsupport::SettledWindowPicture(&userSheet, ShotPath("optDictPropGeneral.png")), 0);
    // Only the selected page is visible, so the details page must be chosen before its picture is
    // taken.
    userSheet.GetBookCtrl()->SetSelection(1);
    EXPECT_GT(testsupport::SettledWindowPicture(&userSheet, ShotPath("optDictPropDetails.png")), 0);
}

TEST_F(DictPropSheetTest, SharedDictionaryShowsItsAdministrators) {
    testsupport::ScriptedSharedFileMgr shared;
    // Declared after the manager it refers to, so it is destroyed first and doesn't outlast it.
    testsupport::ScopedSharedFileMgr scope(shared);
    DsharedFileInfo info;
    info.m_nType = 0;
    info.m_strNetPath = "//server/dict/terms";
    info.m_strDownloadPath = "/download/terms";
    shared.records.push_back(info);
    // An administrator is one text with "@" in it; the page splits it into two columns, the part
    // before the sign and the part after.
    shared.admins["//server/dict/terms"] = {"anna@desk1", "ben@desk2"};
    shared.writePermission["//server/dict/terms"] = CsharedFolderMgr::kNoRightDict;
    CoptDictPropData data = Data(3);
    // With this folder the location and the file name less ".udc" spell the record's network path.
    // It has to be set before SetupPages, which decides whether there is a sharing page.
    data.m_strLocation = "//server/dict/";

    CoptDictPropSheet sheet(dialog.get());
    sheet.SetData(&data);
    ASSERT_TRUE(sheet.SetupPages());
    // Stops the test before index 2 is used on a shorter list.
    ASSERT_EQ(Pages(sheet).size(), 3u);
    EXPECT_EQ(Pages(sheet)[2], plat::WxLiteral("共有"));
    auto* share = dynamic_cast<CoptDictPropSharePage*>(sheet.GetBookCtrl()->GetPage(2));
    ASSERT_NE(share, nullptr);
    ASSERT_EQ(share->List()->GetItemCount(), 2);
    EXPECT_EQ(share->List()->GetItemText(1, 0), "ben");
    EXPECT_EQ(share->List()->GetItemText(1, 1), "desk2");
    // The missing write permission scripted above shows up as the read-only status text.
    EXPECT_EQ(share->Status()->GetLabel(), plat::WxLiteral("読み込みのみ"));

    sheet.Show();
    sheet.GetBookCtrl()->SetSelection(2);
    EXPECT_GT(testsupport::SettledWindowPicture(&sheet, ShotPath("optDictPropShare.png")), 0);
}

}  // namespace
