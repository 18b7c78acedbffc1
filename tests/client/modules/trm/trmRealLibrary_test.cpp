// The binding over the real translation-memory library of the build.
#include <gtest/gtest.h>

#include "client/modules/trm/trmAccessManage.h"
#include "fakeTrmHost.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

TEST(TrmRealLibrary, RunLookupsFindWhatWasRegistered) {
    testsupport::TempDir dir;
    dir.Write("t.ini", "[TRANSMEM]\n");
    FakeTrmHost host;
    host.initSwitch = 1;
    CtrmAccessManage manage(host);
    ASSERT_EQ(manage.Load("Company", dir.File("t.ini"), "/common/", dir.Folder(),
                          std::string(TOLVANE_STAGE_DIR) + "/bin/pellum400.so"),
              0);
    ASSERT_EQ(manage.Init(), 0);
    EXPECT_EQ(manage.IsReady(), 1);
    manage.TMSetTranKind(0);
    // No result row to delete yet; the rest is allowed once the memories are open.
    EXPECT_EQ(manage.TMEnableUpdateCmdUI(3003), 0);
    for (int state : {3002, 3008, 3041, 3042, 3048}) {
        EXPECT_EQ(manage.TMEnableUpdateCmdUI(state), 1) << state;
    }
    std::string target = plat::Sjis("設定を保存します。");
    EXPECT_EQ(manage.TMAddSentencePairDirect("Save the settings.", target.c_str(), 0), 0);
    EXPECT_EQ(manage.TMAddSentencePairDirect("Save the settings.", target.c_str(), 0), 1);
    char result[4096] = "";
    EXPECT_EQ(manage.TMSrch2(nullptr, "save the settings.", result, sizeof result, 0x03, nullptr,
                             nullptr),
              0);
    EXPECT_EQ(result, target);
    EXPECT_EQ(manage.TMGetTranType(), 1);
    EXPECT_EQ(manage.TMSrch2(nullptr, "Something else entirely.", result, sizeof result, 0x03,
                             nullptr, nullptr),
              -1);
    std::string path;
    EXPECT_EQ(manage.TMGetWritableUserDBPath(&path), 0);
    EXPECT_EQ(path, dir.File("user"));

    // Tagging and untagging the editor's sentence come back as new texts.
    host.calls.clear();
    host.source = "Press 3 keys.";
    host.selStart = 6;
    host.selEnd = 7;
    manage.TagText();
    host.source = "Press <v>3</v> keys.";
    host.selStart = 0;
    host.selEnd = 20;
    manage.DetagText();
    host.source = "Press 3 keys.";
    manage.DetagText();  // nothing left to untag: the sentence is left alone
    host.selStart = host.selEnd = 6;
    manage.TagText();  // nothing selected
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"ReplaceCurrentSentence(Press <v>3</v> keys.,14)",
                                        "ReplaceCurrentSentence(Press 3 keys.,13)"}));
}

}  // namespace
