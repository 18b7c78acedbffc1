// The binding over the real translation-memory library of the build.
#include <dlfcn.h>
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
    // No result row to delete, copy or take into the sentence yet; cut,
    // paste, select all and undo never apply to the result list; the rest is
    // allowed once the memories are open.
    for (int state : {3003, 3019, 57634, 57635, 57637, 57642, 57643}) {
        EXPECT_EQ(manage.TMEnableUpdateCmdUI(state), 0) << state;
    }
    for (int state : {3002, 3008, 3041, 3042, 3048}) {
        EXPECT_EQ(manage.TMEnableUpdateCmdUI(state), 1) << state;
    }
    EXPECT_EQ(manage.TMExecCommand(57634), -1);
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
    EXPECT_EQ(path, dir.File("dic/user"));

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

TEST(TrmRealLibrary, PatternEntriesTagTheWholeTextAndRemoveMarks) {
    void* library = dlopen((std::string(TOLVANE_STAGE_DIR) + "/bin/pellum400.so").c_str(),
                           RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    using Convert = int (*)(const char*, char*, int);
    auto tag = reinterpret_cast<Convert>(dlsym(library, "TMPatternTag"));
    auto detag = reinterpret_cast<Convert>(dlsym(library, "TMPatternDetag"));
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(detag, nullptr);
    struct Case {
        Convert convert;
        const char* in;
        int size;
        int answer;
        const char* out;
    } cases[] = {
        {tag, "3 keys", 64, 0, "<v>3 keys</v>"},
        {tag, "<v>3</v> keys", 64, 0, "<v>3</v> keys"},  // marked already: as it is
        {tag, "", 64, 0, ""},
        {tag, "3 keys", 8, -1, "<v>3 ke"},  // too small: cut, and said so
        {detag, "Press <v>3</v> keys <v>now</v>.", 64, 0, "Press 3 keys now."},
        {detag, "Press 3 keys.", 64, 0, "Press 3 keys."},
        {detag, nullptr, 64, 0, ""},
    };
    for (const Case& c : cases) {
        char out[64] = "?";
        EXPECT_EQ(c.convert(c.in, out, c.size), c.answer) << (c.in ? c.in : "(null)");
        EXPECT_STREQ(out, c.out);
    }
    dlclose(library);
}

}  // namespace
