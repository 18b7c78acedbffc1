/*
 * Sends command ids to CtrmFrameCommands and follows each one to where it takes effect. The
 * commands know only the FakeFrame, which lends them a real manager that is bound to the fake
 * library and works on a FakeTrmHost. Effects are therefore read from three logs: the frame's for
 * posted commands, the library's for dialogs and deletions, the host's for replaced text. The
 * frame's ready flag decides whether a command that needs a working memory gets the manager at
 * all.
 */
#include "client/modules/trm/trmFrameCommands.h"

#include <gtest/gtest.h>

#include "client/modules/trm/trmAccessManage.h"
#include "fakePellumLibrary.h"
#include "fakeTrmHost.h"
#include "fakeTrmSearchFrame.h"

namespace {

class TrmFrameCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(manage_.Load("C", "/s/t.ini", "/c/", "/u/", Library("full")), 0);
        ASSERT_EQ(manage_.Create(nullptr, nullptr, "tmem"), 0);
        frame_.manage = &manage_;
        // Clears what loading and creating logged, so the tests can compare against an empty log.
        library_.Reset();
    }

    // The library's calls after the set-up, without the initialisation's.
    std::string LibraryCalls() { return library_.Calls(); }

    // The commands hold on to the frame and the manager to the host, so each is declared after
    // what it uses.
    FakeLibrary library_;
    FakeTrmHost host_;
    CtrmAccessManage manage_{host_};
    trmtest::FakeFrame frame_;
    CtrmFrameCommands commands_{frame_};
};

TEST_F(TrmFrameCommandsTest, OtherIdsAreNotTaken) {
    // A false answer leaves the id to others. 36130 has to be among these, because the register
    // button posts that very id on to the active pane.
    for (int id : {36016, 36018, 36020, 36115, 36130, 57600}) {
        EXPECT_FALSE(commands_.OnCommand(id)) << id;
    }
    EXPECT_TRUE(frame_.calls.empty());
    EXPECT_EQ(LibraryCalls(), "");
}

TEST_F(TrmFrameCommandsTest, RegisterButtonHandsTheCurrentPairToTheActivePane) {
    EXPECT_TRUE(commands_.OnCommand(CtrmFrameCommands::kCmdRegisterPair));
    EXPECT_EQ(frame_.calls, (std::vector<std::string>{"PostToActivePane(36130)"}));
}

TEST_F(TrmFrameCommandsTest, DialogsStartTheMemoryFirstAndOpenOnlyOnceItIsReady) {
    // With switch 1 the initialisation finishes on the calling thread, so the memory is ready by
    // the time the same command wants to open its dialog.
    host_.initSwitch = 1;
    struct Case {
        int id;
        const char* entry;
    } cases[] = {{CtrmFrameCommands::kCmdPreference, "TMPreferenceDialog"},
                 {CtrmFrameCommands::kCmdImport, "TMImportDialog"},
                 {CtrmFrameCommands::kCmdExport, "TMExportDialog"}};
    for (const Case& c : cases) {
        library_.Reset();
        frame_.ready = true;
        host_.documentPath = "/docs/a.txt";
        EXPECT_TRUE(commands_.OnCommand(c.id));
        const std::string calls = LibraryCalls();
        // The document's name goes to the library before its dialog opens.
        EXPECT_NE(calls.find("TMSetDocName(/docs/a.txt)"), std::string::npos) << calls;
        EXPECT_NE(calls.find(c.entry), std::string::npos) << calls;
        EXPECT_LT(calls.find("TMSetDocName"), calls.find(c.entry)) << calls;

        library_.Reset();
        // The command is still taken, so nobody else handles it, but no dialog opens over a memory
        // the frame does not call ready.
        frame_.ready = false;
        EXPECT_TRUE(commands_.OnCommand(c.id));
        EXPECT_EQ(LibraryCalls().find(c.entry), std::string::npos) << c.entry;
    }
}

TEST_F(TrmFrameCommandsTest, DeleteAndTagsActOnAReadyMemoryOnly) {
    host_.hasPane = true;
    host_.source = "abc";
    host_.selStart = 0;
    host_.selEnd = 3;
    frame_.ready = false;
    // All three are taken and then do nothing, without a single call to the library.
    for (int id : {CtrmFrameCommands::kCmdDeletePair, CtrmFrameCommands::kCmdTag,
                   CtrmFrameCommands::kCmdDetag}) {
        EXPECT_TRUE(commands_.OnCommand(id));
    }
    EXPECT_EQ(LibraryCalls(), "");

    frame_.ready = true;
    EXPECT_TRUE(commands_.OnCommand(CtrmFrameCommands::kCmdDeletePair));
    EXPECT_NE(LibraryCalls().find("TMDeleteSentencePair"), std::string::npos);
    EXPECT_TRUE(commands_.OnCommand(CtrmFrameCommands::kCmdTag));
    EXPECT_NE(LibraryCalls().find("TMConvTaggedTextAndSel(abc,0,3)"), std::string::npos);
    // The 10 is the selection end 3 plus the seven characters that the two tags add.
    EXPECT_EQ(host_.calls.back(), "ReplaceCurrentSentence(<t>abc</t>,10)");
}

}  // namespace
