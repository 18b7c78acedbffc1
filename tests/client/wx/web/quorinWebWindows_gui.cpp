// The web windows under a display (the test starts Xvfb) on local pages in
// a temporary folder, with a real settings object, the document area and
// its hidden web documents: a page loads and its address is shown and kept,
// a selection is translated into the web document of its language without
// touching the clipboard, and the find in the page selects each match in
// turn and wraps around, also from the view's F3 key. The window list
// shows the web windows in their place by kind, a hidden web window closes
// its find dialog, and a web search for the page's selection loads in the
// visible web window. A page's own script opens no context menu, the user's
// right click does; and a page's download waits for the user to choose where
// it goes. A picture of the window is written for a person to look at.
//
// usage: gui_quorinWebWindows [<out.png>]
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/doc/fakeDocHost.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFileWebApi.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/find/findTextDlgCore.h"
#include "client/modules/find/wx/findTextDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinWebWindows.h"
#include "client/wx/app/quorinWindowList.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/clipboardMemory.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/wx/openMenusWx.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/fakeViewEnv.h"
#include "support/recordingFindDialogHost.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

std::string g_picture;

const char* const kPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Tolvane test page</title>
<style>body { font-family: sans-serif; font-size: 18px; margin: 24px; }</style></head>
<body><h1>Tolvane web view</h1>
<p id="en">The first sentence is here. The second sentence follows.</p>
<p id="ja">これは日本語の文章です。二番目の文です。</p>
<p><a href="https://example.com/">A link to the web</a></p>
</body></html>
)";

class WebWindowsTest : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        OpenDocumentSettings(app, link);
        // The web view's library is the program's, in the staged program
        // folder.
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
        app->WebSearch().historyWebPage = 1;
        mainFrame.msgApi = &msgApi;
        frame =
            new wxFrame(nullptr, wxID_ANY, "Tolvane web view", wxDefaultPosition, wxSize(900, 600));
        book = new CexpWorkbook(frame);
        frame->Show();
        DquorinDocWindowServices services;
        services.app = app.get();
        services.docLink = link.get();
        services.env = &env;
        services.docHost = &host;
        documents = std::make_unique<CquorinDocuments>(services, poster);
        documents->SetWorkbook(book);
        clipboard.Open();
        clipboard.SetText("kept on the clipboard");
        clipboard.Close();
        DquorinWebWindowServices webServices;
        webServices.app = app.get();
        webServices.clipboard = &clipboard;
        webServices.viewEnv = &env;
        webServices.commands = &env.commands;
        web = std::make_unique<CquorinWebWindows>(webServices, *documents);
        web->SetWorkbook(book);
        pagePath = root + "page.html";
        ASSERT_EQ(plat::ReplaceFileContents(pagePath, kPage), 0);
        savedStrings = WebFindHistory();
        savedFlags = CfindTextDlgCore::WebFlags();
    }
    void TearDown() override {
        // A test's own stand-ins are gone by now.
        env.commands = DcmdServices{};
        WebFindHistory() = savedStrings;
        CfindTextDlgCore::WebFlags() = savedFlags;
        for (CquorinWebWindow* window : web->Windows()) {
            web->Close(*window);
        }
        host.answers.assign(8, EquorinSaveAnswer::kNo);
        EXPECT_TRUE(documents->CloseAll());
        Settle();
        web.reset();
        documents.reset();
        frame->Destroy();
        Settle();
    }

    static void Settle() {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    // Runs the event loop until done answers true; false after the time.
    static bool WaitFor(const std::function<bool()>& done, int seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            while (loop->Pending()) {
                loop->Dispatch();
            }
            Settle();
            wxMilliSleep(10);
        }
        return true;
    }

    // A view of the engine's own, reporting to listener; null (and failed)
    // when there is none.
    std::unique_ptr<CquorinWebEngine> BareView(CquorinWebEngineListener& listener) {
        std::string problem;
        std::unique_ptr<CquorinWebEngine> view =
            CreateQuorinWebEngine(frame, DquorinWebEngineSetup{}, listener, &problem);
        EXPECT_NE(view, nullptr) << problem;
        return view;
    }
    // A web window showing the test page, loaded.
    CquorinWebWindow* OpenPage() {
        EXPECT_TRUE(web->OpenWebWindow());
        CquorinWebWindow* window = web->Active();
        if (window == nullptr) {
            return nullptr;
        }
        web->NavigateActive(pagePath, "", 65001);
        EXPECT_TRUE(WaitFor([window] {
            return window->Core().GetState().pageComplete &&
                   window->GetStatusText().rfind("file://", 0) == 0;
        })) << "the page loads";
        return window;
    }
    std::string Script(CquorinWebWindow* window, const std::string& script) {
        wxString result;
        EXPECT_TRUE(window->Browser().RunScript(wxString::FromUTF8(script), &result)) << script;
        return result.utf8_string();
    }
    void SelectParagraph(CquorinWebWindow* window, const char* id) {
        Script(window, std::string("(function(){var r=document.createRange();"
                                   "r.selectNodeContents(document.getElementById('") +
                           id +
                           "'));var s=window.getSelection();s.removeAllRanges();"
                           "s.addRange(r);return s.toString();})()");
    }
    std::string Selection(CquorinWebWindow* window) {
        return Script(window, "window.getSelection().toString()");
    }
    std::string Clipboard() {
        clipboard.Open();
        std::string text = clipboard.GetText().value_or("");
        clipboard.Close();
        return text;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CmsgMessage& m : messages.Messages()) {
            texts.push_back(m.text);
        }
        return texts;
    }
    // The messages shown in boxes: progress and notes go to the status line.
    size_t Boxes() const {
        const std::vector<CmsgMessage> all = messages.Messages();
        return std::count_if(all.begin(), all.end(),
                             [](const CmsgMessage& m) { return m.style != kMsgStyleStatus; });
    }
    static std::string SourceOf(CquorinDoc* document) {
        std::string text;
        char buffer[1024];
        CdataNBase* store = document->GetStore();
        for (int s = 1; s <= store->GetSentCount(); ++s) {
            if (store->GetVisibleText(s, nstore::Side::kSource, buffer, sizeof buffer,
                                      nstore::ListMode::kSentences) >= 0) {
                text += std::string(buffer) + "|";
            }
        }
        return text;
    }

    // The find dialogs that are open.
    static int FindDialogs() {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows) {
            count += dynamic_cast<CfindTextDlg*>(window) != nullptr ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<CdataAppParam> app;
    std::unique_ptr<CdataAppParamDocLink> link;
    testsupport::FakeQuorinMainFrameServices mainFrame;
    testsupport::ScopedQuorinMainFrameServices scopedMainFrame{mainFrame};
    FakeViewEnv env;
    FakeDocHost host;
    CquorinCommandPosterWx poster;
    plat::ClipboardMemory clipboard;
    wxFrame* frame = nullptr;
    CexpWorkbook* book = nullptr;
    std::unique_ptr<CquorinDocuments> documents;
    std::unique_ptr<CquorinWebWindows> web;
    std::string pagePath;
    std::vector<std::string> savedStrings;
    uint16_t savedFlags = 0;
};

// The window's area of the screen, where the browser draws.
int SaveScreenPicture(wxWindow* window, const std::string& path) {
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) {
        return -1;
    }
    return testsupport::InkIn(image, 0, 0, image.GetWidth(), image.GetHeight());
}

TEST_F(WebWindowsTest, APageLoadsWithItsAddressShownAndKept) {
    CquorinWebWindow* window = OpenPage();
    ASSERT_NE(window, nullptr);
    const std::string url = window->GetStatusText();
    EXPECT_NE(url.find("page.html"), std::string::npos);
    EXPECT_EQ(window->GetTitleText(), "Tolvane test page");
    ASSERT_FALSE(app->WebSearch().pageUrls.empty());
    EXPECT_EQ(app->WebSearch().pageUrls.front(), url);
    EXPECT_EQ(app->WebSearch().pageNames.front(), "Tolvane test page");
    EXPECT_TRUE(window->Core().GetState().hasText);
    // The hidden web documents were made beside the first web window.
    EXPECT_TRUE(web->WebDocuments().HasWebDocument(0));
    EXPECT_TRUE(web->WebDocuments().HasWebDocument(1));
    EXPECT_EQ(web->WebDocuments().GetWebDocument(1, false)->GetTitle(), "WEB-JE");
    EXPECT_EQ(web->Active(), window);
    EXPECT_EQ(documents->Active(), nullptr) << "the web documents stay out of sight";

    WaitFor([] { return false; }, 1);
    if (!g_picture.empty()) {
        const int ink = SaveScreenPicture(window, g_picture);
        std::printf("wrote %s, ink %d\n", g_picture.c_str(), ink);
        EXPECT_GT(ink, 1000) << "the page is drawn";
    }
}

TEST_F(WebWindowsTest, TheSelectionIsTranslatedInTheWebDocumentOfItsLanguage) {
    CquorinWebWindow* window = OpenPage();
    ASSERT_NE(window, nullptr);
    SelectParagraph(window, "en");
    window->Core().OnCommand(kCmdWebTranslateSelection);
    CquorinDoc* ej = web->WebDocuments().GetWebDocument(0, false);
    ASSERT_NE(ej, nullptr);
    EXPECT_EQ(SourceOf(ej), "The first sentence is here.|The second sentence follows.|");
    EXPECT_EQ(host.mainCommands.back(), kCmdTranslateAll);

    SelectParagraph(window, "ja");
    window->Core().OnCommand(kCmdWebTranslateSelection);
    CquorinDoc* je = web->WebDocuments().GetWebDocument(1, false);
    ASSERT_NE(je, nullptr);
    EXPECT_EQ(SourceOf(je), plat::Sjis("これは日本語の文章です。|二番目の文です。|"));
    EXPECT_EQ(Clipboard(), "kept on the clipboard");
    EXPECT_EQ(Boxes(), 0u);

    // Closing everything while the web window is visible still asks about
    // both translated documents.
    web->Activate(*window);
    host.answers = {EquorinSaveAnswer::kNo, EquorinSaveAnswer::kNo};
    EXPECT_TRUE(documents->CloseAll());
    Settle();
    EXPECT_TRUE(documents->Windows().empty());
    EXPECT_EQ(host.askedTitles, (std::vector<std::string>{"WEB-EJ1.txt", "WEB-JE1.txt"}))
        << "each document is named after the text it translates";
}

TEST_F(WebWindowsTest, FindSelectsEachMatchInTurnAndWraps) {
    CquorinWebWindow* window = OpenPage();
    ASSERT_NE(window, nullptr);
    WebFindHistory() = {"sentence", plat::Sjis("日本語")};
    CfindTextDlgCore::WebFlags() = 0x02;
    EXPECT_EQ(window->Core().FindText(), 1);
    EXPECT_EQ(Selection(window), "sentence");
    const std::string first = Script(window, "String(window.getSelection().anchorOffset)");
    EXPECT_EQ(window->Core().FindText(), 1);
    EXPECT_EQ(Selection(window), "sentence");
    EXPECT_NE(Script(window, "String(window.getSelection().anchorOffset)"), first);
    EXPECT_EQ(window->Core().FindText(), 1);
    EXPECT_EQ(Selection(window), "日本語") << "the nearest of the strings comes next";

    // F3 in the page finds on and wraps to the first match.
    const size_t shown = messages.Messages().size();
    // The key arrives as a user's would: after the script that sends it.
    Script(window,
           "setTimeout(function () {"
           " document.dispatchEvent(new KeyboardEvent('keydown', {key: 'F3'})); }, 0); 'sent'");
    EXPECT_TRUE(WaitFor([&] { return messages.Messages().size() > shown; })) << "F3 finds";
    EXPECT_EQ(Selection(window), "sentence");
    EXPECT_EQ(Script(window, "String(window.getSelection().anchorOffset)"), first)
        << "F3 after the last match finds the first again";

    WebFindHistory() = {"absent words"};
    EXPECT_EQ(window->Core().FindText(), 0);
    EXPECT_EQ(Texts().back(), plat::Sjis("見つかりませんでした。"));
}

TEST_F(WebWindowsTest, TheWindowListShowsWebWindowsInTheirPlaceAndHidingClosesTheFindDialog) {
    CquorinWebWindow* window = OpenPage();
    ASSERT_NE(window, nullptr);
    CquorinDoc* text = documents->Open(0, nullptr, true);
    ASSERT_NE(text, nullptr);
    // Each window stands behind the last of its kind: the web window opened
    // first keeps its place, the new text stands behind its web document,
    // and the web documents, out of sight, are not listed.
    const std::vector<std::string> titles = quorin::WindowListTitles(book);
    EXPECT_EQ(titles, (std::vector<std::string>{"Tolvane test page", text->GetTitle()}));
    EXPECT_EQ(quorin::ActiveWindowIndex(book), 1);

    quorin::ActivateListedWindow(book, 0);
    EXPECT_EQ(web->Active(), window);
    EXPECT_EQ(quorin::ActiveWindowTitle(book), "Tolvane test page");
    window->Core().OnCommand(kCmdFind);
    EXPECT_EQ(FindDialogs(), 1);
    quorin::ActivateListedWindow(book, 1);
    Settle();
    EXPECT_EQ(FindDialogs(), 0) << "the web window's find dialog went when it was hidden";
    EXPECT_EQ(quorin::ActiveWindowTitle(book), text->GetTitle());
    quorin::ActivateListedWindow(book, 9);
    EXPECT_EQ(quorin::ActiveWindowIndex(book), 1) << "a place outside the list changes nothing";
}

TEST_F(WebWindowsTest, AWebSearchForTheSelectionLoadsInTheVisibleWebWindow) {
    CquorinWebWindow* window = OpenPage();
    ASSERT_NE(window, nullptr);
    testsupport::FakeQuorinAppServices services;
    services.appParam = app.get();
    testsupport::ScopedQuorinAppServices scopedServices{services};
    testsupport::RecordingFindDialogHost keywordBox;
    env.commands.app = &services;
    env.commands.findDialogs = &keywordBox;
    env.commands.web = web.get();
    // A local page stands for the search site.
    DdataWebSearchInfo& search = app->WebSearch();
    search.engineNames = {"local"};
    search.engineUrl1 = {"file://" + pagePath};
    search.engineUrl2 = {"file://" + pagePath + "?q="};
    search.engineEncodings = {0};
    search.engineIndex = 0;
    Script(window,
           "(function(){var t=document.getElementById('en').firstChild;"
           "var r=document.createRange();r.setStart(t,4);r.setEnd(t,9);"
           "var s=window.getSelection();s.removeAllRanges();s.addRange(r);return 'x';})()");
    window->Core().OnCommand(kCmdWebSearch);
    EXPECT_EQ(keywordBox.keyword, "first");
    EXPECT_TRUE(WaitFor([window] {
        return window->GetStatusText().find("?q=%66%69%72%73%74") != std::string::npos;
    })) << window->GetStatusText();
    EXPECT_EQ(web->Windows().size(), 1u) << "the visible web window takes the search";
}

TEST_F(WebWindowsTest, OnlyTheUsersRightClickOpensTheContextMenu) {
    CquorinWebWindow* window = OpenPage();
    ASSERT_NE(window, nullptr);
    // A menu runs a loop of its own: a timer looks for it and closes it.
    int menus = 0;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&menus](wxTimerEvent&) {
        if (platwx::CancelOpenMenus()) {
            ++menus;
        }
    });
    look.Start(50);
    Script(window,
           "for (var i = 0; i < 20; ++i) {"
           " window.webkit.messageHandlers.tolvane.postMessage('menu 0 '); } 'sent'");
    WaitFor([] { return false; }, 2);
    EXPECT_EQ(menus, 0) << "the page's own script opened menus";

    wxUIActionSimulator user;
    const wxRect page = window->Browser().Window()->GetScreenRect();
    user.MouseMove(page.GetPosition() + wxPoint(150, 150));
    user.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitFor([&menus] { return menus > 0; }, 20)) << "a right click opens the menu";
    WaitFor([] { return false; }, 1);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(platwx::IsMenuOpen());
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers a page's downloads as the test says and notes what was asked; a
// download the page starts by itself takes one of the user's gestures the
// test gives, as a click just before it.
class DownloadAnswers : public CquorinWebEngineListener {
  public:
    bool OnWebTakeGesture() override {
        if (gestures == 0) {
            return false;
        }
        --gestures;
        return true;
    }
    wxString OnWebDownload(const wxString& suggestedName) override {
        asked.push_back(suggestedName.utf8_string());
        return answer;
    }
    int gestures = 0;
    std::vector<std::string> asked;
    wxString answer;
};

TEST_F(WebWindowsTest, APageDownloadsNothingUnlessTheUserChoosesWhere) {
    DownloadAnswers user;
    std::unique_ptr<CquorinWebEngine> view = BareView(user);
    ASSERT_NE(view, nullptr);
    // The page saves a file of its own as it loads, after a click.
    user.gestures = 1;
    const std::string page = root + "download.html";
    ASSERT_EQ(plat::ReplaceFileContents(
                  page,
                  "<!DOCTYPE html><html><body>"
                  "<a id='d' download='notes.txt' href='data:text/plain,from%20the%20page'>"
                  "notes</a><script>document.getElementById('d').click();</script>"
                  "</body></html>"),
              0);
    const std::string home = std::getenv("HOME");
    const std::string notes = root + "notes.txt";
    ASSERT_EQ(plat::ReplaceFileContents(notes, "the user's notes"), 0);

    view->LoadURL(wxString::FromUTF8("file://" + page));
    ASSERT_TRUE(WaitFor([&user] { return !user.asked.empty(); })) << "the user is asked";
    EXPECT_EQ(user.asked.front(), "notes.txt");
    WaitFor([] { return false; }, 2);
    for (const std::string& unasked : {home + "/notes.txt", home + "/Downloads/notes.txt"}) {
        EXPECT_FALSE(plat::IsRegularFile(unasked)) << unasked << " written without asking";
    }

    // Chosen (the chooser has asked about replacing it), the file is written.
    user.answer = wxString::FromUTF8(notes);
    user.gestures = 1;
    view->Reload();
    EXPECT_TRUE(WaitFor([&] { return FileText(notes) == "from the page"; })) << FileText(notes);
    EXPECT_EQ(user.asked.size(), 2u);
}

// Notes what a view reports of its page's navigations.
class NavigationReports : public DownloadAnswers {
  public:
    void OnWebLoaded(const wxString& url, const wxString& target) override {
        if (target.empty()) {
            loaded.push_back(url.utf8_string());
        }
    }
    void OnWebError(const wxString& url, int, bool, const wxString&) override {
        failed.push_back(url.utf8_string());
    }
    void OnWebNavigationStayed() override { ++stayed; }
    bool Loaded(const std::string& path) const {
        return std::ranges::find(loaded, "file://" + path) != loaded.end();
    }
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    int stayed = 0;
};

TEST_F(WebWindowsTest, ANavigationThatBecomesADownloadEndsWithThePageStillShown) {
    NavigationReports user;
    std::unique_ptr<CquorinWebEngine> view = BareView(user);
    ASSERT_NE(view, nullptr);
    // The page starts a download once it has loaded, as a click of the
    // user's just before it.
    user.gestures = 1;
    const std::string page = root + "links.html";
    ASSERT_EQ(plat::ReplaceFileContents(
                  page,
                  "<!DOCTYPE html><html><body>"
                  "<a id='d' download='notes.txt' href='data:text/plain,notes'>notes</a>"
                  "<script>setTimeout(function () {"
                  " document.getElementById('d').click(); }, 500);</script>"
                  "</body></html>"),
              0);
    view->LoadURL(wxString::FromUTF8("file://" + page));
    // The ask and the navigation's end come in either order on a busy
    // machine.
    ASSERT_TRUE(WaitFor([&user] { return user.stayed == 1 && !user.asked.empty(); }))
        << "the download ends the navigation";
    EXPECT_TRUE(user.Loaded(page));
    EXPECT_FALSE(view->IsBusy());
    EXPECT_EQ(user.asked, std::vector<std::string>{"notes.txt"});

    // An address the user asks for that the view cannot show is offered to
    // be saved, and the page stays, with no failure to report.
    const std::string data = root + "data.bin";
    ASSERT_EQ(plat::ReplaceFileContents(data, std::string("\x01\x02 binary", 9)), 0);
    view->LoadURL(wxString::FromUTF8("file://" + data));
    ASSERT_TRUE(WaitFor([&user] { return user.stayed == 2 && user.asked.size() == 2; }));
    EXPECT_EQ(user.asked, (std::vector<std::string>{"notes.txt", "data.bin"}));
    EXPECT_TRUE(user.failed.empty()) << user.failed.front();
    // The engine gives the page back after it has reported the download.
    EXPECT_TRUE(WaitFor([&] {
        return !view->IsBusy() && view->GetCurrentURL().utf8_string() == "file://" + page;
    })) << "busy: "
        << view->IsBusy() << ", shown: " << view->GetCurrentURL().utf8_string();

    // The next page loads as any.
    view->LoadURL(wxString::FromUTF8("file://" + pagePath));
    EXPECT_TRUE(WaitFor([&] { return user.Loaded(pagePath); }));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A page's download would go to the home folder: this run's own.
    testsupport::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    unsetenv("XDG_DOWNLOAD_DIR");
    if (argc > 1) {
        g_picture = argv[1];
    }
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        return RUN_ALL_TESTS();
    });
}
