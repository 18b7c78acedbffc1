// The file commands' web windows: which window a web command shows, what it
// loads there (the engine's site, a keyword search in the engine's code page,
// the support page) and the browser preview of a document.
#include "client/modules/cmd/file/cmdFileWebApi.h"
#include "client/modules/data/io/dataFileKind.h"
#include "fileCommandFixture.h"
#include "support/recordingWebWindows.h"

namespace {

class FileWeb : public FileCommandTest {
  protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        DdataWebSearchInfo& search = app->WebSearch();
        search.engineNames = {"utf", "euc"};
        search.engineUrl1 = {"https://site-utf/", "https://site-euc/"};
        search.engineUrl2 = {"https://utf/?q=", "https://euc/?q="};
        search.engineEncodings = {0, 2};
        commands.web = &web;
    }
    void WebCommand(const char* address) {
        DfileCommandArgs args;
        args.address = address;
        command.Execute(kCmdNewWebWindow, &args);
    }

    testsupport::RecordingWebWindows web;
};

TEST_F(FileWeb, TheAddressChoosesSiteSearchOrSupportPage) {
    WebCommand(nullptr);
    app->WebSearch().engineIndex = 1;
    WebCommand("keyword");
    WebCommand(app->GetSupportPage().c_str());
    EXPECT_EQ(web.loads,
              (std::vector<std::string>{"https://site-utf/||65001", "https://euc/?q=|keyword|51932",
                                        app->GetSupportPage() + "||65001"}));
    EXPECT_GE(windows.relayouts, 3);
}

TEST_F(FileWeb, WhichWindowAWebCommandShows) {
    // From a translation window without web windows: a new one.
    WebCommand("first");
    EXPECT_EQ(web.calls, (std::vector<std::string>{"activate", "open"}));
    // A visible web window takes an address itself, but no address opens a
    // new window.
    web.calls.clear();
    services.activeChildFrame = nullptr;
    WebCommand("again");
    WebCommand("");
    EXPECT_EQ(web.calls, std::vector<std::string>{"open"});
    // From a translation window the newest web window takes the address.
    web.calls.clear();
    web.active = false;
    services.activeChildFrame = &window->frame;
    WebCommand("from text");
    EXPECT_EQ(web.calls, std::vector<std::string>{"activate"});
    EXPECT_EQ(web.windows, 2);
}

TEST_F(FileWeb, AFixedWindowIsNeverDoubled) {
    app->WebSearch().fixedWindow = 1;
    WebCommand("");
    WebCommand("");
    services.activeChildFrame = nullptr;
    WebCommand("");
    EXPECT_EQ(web.windows, 1);
    EXPECT_EQ(web.loads.size(), 3u);
}

TEST_F(FileWeb, WithoutWebWindowsTheCommandSaysSo) {
    commands.web = nullptr;
    WebCommand("x");
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(FileWeb, BrowserPreviewShowsTheSavedPageAndKeepsTheModifiedState) {
    Write("page.txt", "One sentence here. Another one.\r\n");
    ASSERT_EQ(window->doc->OnOpenDocument(OpenOf(File("page.txt"), filekind::kText)), 1);
    window->doc->SetModifiedFlag(false);
    command.Execute(kCmdBrowserPreview, nullptr);
    ASSERT_EQ(web.loads.size(), 1u);
    const std::string path = web.loads[0].substr(0, web.loads[0].find('|'));
    EXPECT_NE(path.find("WEB-EJ-page"), std::string::npos);
    EXPECT_NE(Read(path).find("Another one."), std::string::npos);
    EXPECT_FALSE(window->doc->IsModified());
    EXPECT_EQ(web.calls, (std::vector<std::string>{"activate", "open"}));
}

}  // namespace
