// The style manager (dialog 796) under a display (the test starts Xvfb) over
// a real settings object: the list, the buttons of each mode and the page of
// the selected style in the web view. A click on a category of the page
// reaches the dialog and the page follows, a refresh keeps the reader's
// place, the view refuses to leave its page, and the translation commands'
// dialogs open the manager modally. The picture of the dialog stays in the
// build folder for a person to look at.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "client/app/quorinHtmlPageFolder.h"
#include "client/modules/tool/style/styleFixture.h"
#include "client/modules/tool/style/toolTrsStylePage.h"
#include "client/modules/tool/wx/toolTrsDialogs.h"
#include "client/modules/tool/wx/toolTrsStyleDlg.h"
#include "client/modules/tool/wx/toolTrsStyleHtmlDlg.h"
#include "client/wx/html/quorinHtmlDlg.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

std::string g_picture;

// Runs the event loop until done() holds; false after the time-out.
bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

std::string Script(CquorinWebEngine* view, const char* script) {
    wxString out;
    return view->RunScript(script, &out) ? out.utf8_string() : std::string("<failed>");
}

// The page on show once it has loaded the file the view last wrote.
bool PageShows(CtoolTrsStyleHtmlDlg* html, const char* bold) {
    CquorinWebEngine* view = html->GetBrowser();
    const std::string shown =
        Script(view,
               "document.readyState + '|' + "
               "(document.querySelector('b.CATEGORY') || {textContent: ''}).textContent");
    return shown == std::string("complete|") + bold;
}

class StyleDialogTest : public styletest::TwoStyles {
  protected:
    void SetUp() override {
        TwoStyles::SetUp();
        // The web view's library is the program's, in the staged program
        // folder.
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
    }
};

TEST_F(StyleDialogTest, ThePageFollowsTheSelectionAndTheCategoryBar) {
    auto* dialog = new CtoolTrsStyleDlg(nullptr, Styles(), ej.get(), msgApi, 0, false);
    dialog->Show();
    CtoolTrsStyleHtmlDlg* html = dialog->GetHtmlView();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(dialog->GetTitle().utf8_string(), "スタイル(EJ)");
    wxListView* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(list->GetFirstSelected()).utf8_string(), "Alpha");
    EXPECT_EQ(list->GetItemText(1, 1).utf8_string(), "ユーザー");
    ASSERT_TRUE(WaitFor([&] { return PageShows(html, "すべて表示"); }));
    EXPECT_EQ(html->GetBrowser()->GetCurrentURL().utf8_string(),
              "file://" + plat::Utf8FromSjis(html->GetPagePath()));
    std::string file;
    ASSERT_EQ(plat::ReadWholeFile(html->GetPagePath(), &file), 0);
    EXPECT_NE(file.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(Script(html->GetBrowser(), "document.characterSet"), "UTF-8");

    // A click on a category: the dialog shows the dictionaries alone.
    Script(html->GetBrowser(), "document.getElementById('dict').click(); 1");
    ASSERT_TRUE(WaitFor([&] { return PageShows(html, "辞書"); }));
    EXPECT_EQ(dialog->Core().GetCategory(), kStyleCategoryDictionaries);
    EXPECT_EQ(Script(html->GetBrowser(), "String(document.getElementById('part') !== null)"),
              "true");

    // Back to everything, scrolled down: another style keeps the place.
    Script(html->GetBrowser(), "document.getElementById('all').click(); 1");
    ASSERT_TRUE(WaitFor([&] { return PageShows(html, "すべて表示"); }));
    Script(html->GetBrowser(), "window.scrollTo(0, 150); 1");
    ASSERT_TRUE(WaitFor([&] { return html->GetScrollTop() == 150; }));
    Script(html->GetBrowser(), "window.marker = 1; 1");
    list->Select(list->FindItem(-1, "Beta"));
    EXPECT_EQ(ej->GetStyleName(), "Beta");
    ASSERT_TRUE(WaitFor([&] {
        return Script(html->GetBrowser(), "String(window.marker)") == "undefined" &&
               PageShows(html, "すべて表示");
    }));
    EXPECT_EQ(Script(html->GetBrowser(), "String(Math.round(window.scrollY))"), "150");

    // The view stays on its page.
    Script(html->GetBrowser(), "window.location.href = 'file:///etc/hostname'; 1");
    for (int i = 0; i < 30; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_EQ(html->GetBrowser()->GetCurrentURL().utf8_string(),
              "file://" + plat::Utf8FromSjis(html->GetPagePath()));

    // The picture: list, buttons and the page with its tables drawn.
    wxTheApp->Yield(true);
    const wxRect area = dialog->GetScreenRect();
    wxBitmap bitmap(area.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(g_picture), wxBITMAP_TYPE_PNG));
    const wxRect page = html->GetScreenRect();
    const int x0 = page.x - area.x;
    const int y0 = page.y - area.y;
    EXPECT_GT(testsupport::InkIn(image, x0, y0, x0 + page.width, y0 + page.height), 3000);
    const wxRect rows = list->GetScreenRect();
    EXPECT_GT(testsupport::InkIn(image, rows.x - area.x + 2, rows.y - area.y + 2,
                                 rows.x - area.x + rows.width, rows.y - area.y + rows.height),
              300);

    dialog->Destroy();
    wxTheApp->Yield(true);
}

TEST_F(StyleDialogTest, ChoosingShowsNoPageAndOffersNoChanges) {
    auto* dialog = new CtoolTrsStyleDlg(nullptr, Styles(), je.get(), msgApi, 1, true);
    dialog->Show();
    EXPECT_EQ(dialog->GetHtmlView(), nullptr);
    EXPECT_EQ(dialog->GetTitle().utf8_string(), "スタイル選択(JE)");
    int enabled = 0;
    for (wxWindow* child : dialog->GetChildren()) {
        auto* button = dynamic_cast<wxButton*>(child);
        if (button != nullptr && button->GetId() != wxID_OK && button->GetId() != wxID_CANCEL) {
            enabled += button->IsEnabled() ? 1 : 0;
        }
    }
    EXPECT_EQ(enabled, 0);
    EXPECT_LT(dialog->GetSize().GetWidth(), 400);
    dialog->Destroy();
    wxTheApp->Yield(true);
}

// Answers the modal style manager while it runs: a timer looks for it, runs
// look(dialog) once it is shown modally, then its Cancel button ends it.
class StyleDialogAnswer {
  public:
    explicit StyleDialogAnswer(std::function<void(CtoolTrsStyleDlg&)> look)
        : look_(std::move(look)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* style = dynamic_cast<CtoolTrsStyleDlg*>(top);
                if (style != nullptr && style->IsModal()) {
                    timer_.Stop();
                    look_(*style);
                    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                    style->ProcessWindowEvent(cancel);
                    return;
                }
            }
        });
        timer_.Start(20);
    }

  private:
    std::function<void(CtoolTrsStyleDlg&)> look_;
    wxTimer timer_;
};

TEST_F(StyleDialogTest, TheCommandsOpenTheManagerForTheActiveDocument) {
    testsupport::FakeQuorinAppServices services;
    services.appParam = param.get();
    testsupport::ScopedQuorinAppServices appScope(services);
    testsupport::FakeQuorinMainFrameServices mainFrame;
    mainFrame.msgApi = &msgApi;
    testsupport::ScopedQuorinMainFrameServices mainFrameScope(mainFrame);
    testsupport::FakeChildFrame frame;
    param->SetDocParam(&frame, std::make_unique<CdataDocParamEJ>(*link, nullptr));
    param->SetActiveFrame(&frame);
    CdataDocParam* doc = param->GetDocParam(&frame);
    doc->SelectStyle("Beta", false);

    wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    CtoolTrsDialogs dialogs(owner);
    std::string title;
    std::string selected;
    bool canNew = true;
    {
        StyleDialogAnswer answer([&](CtoolTrsStyleDlg& style) {
            title = style.GetTitle().utf8_string();
            wxListView* list = style.GetList();
            selected = list->GetItemText(list->GetFirstSelected()).utf8_string();
            style.OnRowSelected(list->FindItem(-1, "Alpha"));
        });
        dialogs.RunStyleDialog(0, false);
    }
    EXPECT_EQ(title, "スタイル(EJ)");
    EXPECT_EQ(selected, "Beta");
    // Cancelled: the document keeps the style it had.
    EXPECT_EQ(doc->GetStyleName(), "Beta");

    // Asked for the other direction, the document is left alone and the
    // styles are only listed.
    {
        StyleDialogAnswer answer([&](CtoolTrsStyleDlg& style) {
            title = style.GetTitle().utf8_string();
            canNew = style.Core().CanNew();
        });
        dialogs.RunStyleDialog(1, false);
    }
    EXPECT_EQ(title, "スタイル選択(JE)");
    EXPECT_FALSE(canNew);
    EXPECT_EQ(doc->GetStyleName(), "Beta");

    param->SetActiveFrame(nullptr);
    param->RemoveDocParam(&frame);
    owner->Destroy();
    wxTheApp->Yield(true);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    g_picture = argv[1];
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) {
        const int result = RUN_ALL_TESTS();
        CquorinHtmlDlg::RemoveTempFolder();
        return result;
    });
}
