#include "client/modules/trm/trmSearchCommands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/modules/trm/trmAccessManage.h"
#include "fakePellumLibrary.h"
#include "fakeTrmHost.h"

namespace {

class FakeFrame : public CtrmSearchFrame {
  public:
    CtrmAccessManage* GetTrmAccessManage(bool always) override {
        return always || ready ? manage : nullptr;
    }
    std::string GetKeywordText() override { return keyword; }
    void AddKeywordToHistory(const std::string& text) override {
        calls.push_back("History(" + text + ")");
    }
    void SetTrmBusy(bool on) override { busy = on; }
    void Repaint() override { calls.push_back("Repaint"); }
    void RefreshCommandStates() override { calls.push_back("RefreshCommandStates"); }
    bool IsWindow(void* window) override { return window == &windowMark; }

    CtrmAccessManage* manage = nullptr;
    bool ready = true;
    std::string keyword;
    bool busy = false;
    int windowMark = 0;
    std::vector<std::string> calls;
};

class TrmSearchCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(manage_.Load("C", "/s/t.ini", "/c/", "/u/",
                               std::string(FAKE_PELLUM_DIR) + "/fakePellum_full.so"),
                  0);
        ASSERT_EQ(manage_.Create(nullptr, nullptr, "tmem"), 0);
        frame_.manage = &manage_;
    }

    FakeLibrary library_;
    FakeTrmHost host_;
    CtrmAccessManage manage_{host_};
    FakeFrame frame_;
    CtrmSearchCommands commands_{frame_};
};

TEST_F(TrmSearchCommandsTest, CommandsInitialiseThenSearchOnlyWhenReady) {
    EXPECT_FALSE(commands_.OnCommand(36017));
    frame_.ready = false;
    EXPECT_TRUE(commands_.OnCommand(CtrmSearchCommands::kCmdSearchExact));
    EXPECT_EQ(manage_.IsReady(), 1);  // initialisation ran
    EXPECT_EQ(manage_.ActiveSearches(), 0);
    frame_.ready = true;
    // An empty keyword searches without touching the history.
    EXPECT_TRUE(commands_.OnCommand(CtrmSearchCommands::kCmdSearchKeyword));
    manage_.WaitSearches();
    EXPECT_TRUE(frame_.calls.empty());
    frame_.keyword = "disk";
    EXPECT_TRUE(commands_.OnCommand(CtrmSearchCommands::kCmdSearchKeyword));
    manage_.WaitSearches();
    EXPECT_EQ(frame_.calls, (std::vector<std::string>{"History(disk)"}));
}

TEST_F(TrmSearchCommandsTest, NotificationsCountOverlappingSearches) {
    void* window = &frame_.windowMark;
    commands_.OnSearchNotify(1, nullptr);  // not a window: no busy state
    EXPECT_FALSE(frame_.busy);
    commands_.OnSearchNotify(0x101, window);
    commands_.OnSearchNotify(1, window);
    EXPECT_EQ(commands_.BusySearches(), 2);
    commands_.OnSearchNotify(2, window);
    EXPECT_TRUE(frame_.busy);
    commands_.OnSearchNotify(2, window);
    EXPECT_FALSE(frame_.busy);
    commands_.OnSearchNotify(2, window);
    EXPECT_EQ(commands_.BusySearches(), 0);
    EXPECT_EQ(std::count(frame_.calls.begin(), frame_.calls.end(), "Repaint"), 6);
}

TEST_F(TrmSearchCommandsTest, RerunNotificationPicksTheSearchByKind) {
    struct Case {
        uintptr_t wParam;
        const char* search;  // empty: none
    } cases[] = {{0x000A, "TMSearchExact"},
                 {0x010A, "TMSearchFuzzy"},
                 {0x020A, ""},
                 {0x030A, "TMSearchFuzzy"},
                 {0x040A, "TMSearchKeyword"},
                 {0x050A, ""},
                 {0xFF0A, ""}};
    for (const Case& c : cases) {
        frame_.calls.clear();
        library_.Reset();
        commands_.OnSearchNotify(c.wParam, &frame_.windowMark);
        manage_.WaitSearches();
        std::string seen = library_.LastSearch();
        EXPECT_EQ(seen.substr(0, seen.find(':')), c.search) << c.wParam;
        EXPECT_EQ(frame_.calls.back(), "Repaint");
        EXPECT_EQ(frame_.calls[frame_.calls.size() - 2], "RefreshCommandStates");
    }
}

}  // namespace
