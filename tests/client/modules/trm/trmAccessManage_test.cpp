/*
 * Drives CtrmAccessManage through its life: loading a library, initialising it, creating the pane,
 * searching and reading the database list. A FakeLibrary scripts what the library's entries answer
 * and logs the calls that reach them, while a FakeTrmHost supplies texts, paths and the
 * initialisation switch and records what the manager asks of it. A test scripts both, loads the
 * manager, then compares its answers with the two logs. Work that runs on a thread is waited for,
 * or polled, before its outcome is read, because the logs and the ready state change while it
 * runs.
 */
#include "client/modules/trm/trmAccessManage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/modules/trm/trmCallbacks.h"
#include "client/modules/trm/trmMessages.h"
#include "components/pellum400/pellumApi.h"
#include "fakePellumLibrary.h"
#include "fakeTrmHost.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

// The load test compares these names and folders literally with the logged TMSetNames call, so a
// change here has to be made there too.
int Load(CtrmAccessManage& manage, const std::string& library) {
    return manage.Load("Company", "/s/tolvane.ini", "/common/", "/user/", library);
}

TEST(TrmAccessManageLoad, BindsEveryEntryButOneOfTheVersionEntries) {
    // The results tell two refusals apart: -1 when the library is not opened at all, -2 when it is
    // opened but an entry the manager insists on is absent. The bare file name in the last row
    // gets -1 although a library of that name is built, because only a full path is accepted.
    struct Case {
        std::string library;
        int result;
        const char* versionCall;  // null: neither is called
    } cases[] = {
        {Library("full"), 0, "TMSetVersion2(0,0,0,,0)"},
        {Library("noversion2"), 0, "TMSetVersion(0,0,)"},
        {Library("noversion"), -2, nullptr},
        {Library("nostop"), -2, nullptr},
        {"/nowhere/fakePellum.so", -1, nullptr},
        {"fakePellum_full.so", -1, nullptr},  // never through the search path
    };
    for (const Case& c : cases) {
        // The variant is recognised by a substring of the path, so the longer "noversion2" has to
        // be tested before "noversion", which it contains. The two unopenable paths fall through
        // to "full", and the log of that variant must then stay empty.
        FakeLibrary library(c.library.find("noversion2") != std::string::npos  ? "noversion2"
                            : c.library.find("noversion") != std::string::npos ? "noversion"
                            : c.library.find("nostop") != std::string::npos    ? "nostop"
                                                                               : "full");
        FakeTrmHost host;
        CtrmAccessManage manage(host);
        EXPECT_EQ(Load(manage, c.library), c.result) << c.library;
        std::string calls = library.Calls();
        if (c.versionCall != nullptr) {
            // The whole log is compared, so exactly two calls may be made: the names first, then
            // one version call. TMSetVersion2 is preferred, and TMSetVersion with fewer arguments
            // is used where the newer entry is absent.
            EXPECT_EQ(calls, "TMSetNames(Company,/s/tolvane.ini," + plat::Sjis("無題") +
                                 ",/common/,/user/)\n" + c.versionCall + "\n");
            // The log was copied before this second load, so only its answer is checked: loading
            // again on a bound manager counts as success.
            EXPECT_EQ(Load(manage, c.library), 0);  // already loaded
        } else {
            EXPECT_EQ(calls, "") << c.library;
            // A refused library leaves every wrapper unbound.
            EXPECT_EQ(manage.TMGetTranType(), -1);
        }
    }
}

TEST(TrmAccessManageLoad, InTheBackgroundEveryMemberWaitsForTheLoad) {
    FakeLibrary library;
    // The second path can never load, which shows that the wait also ends when the background load
    // fails.
    for (const std::string& path : {Library("full"), std::string("/nowhere/fakePellum.so")}) {
        const bool found = path == Library("full");
        {
            FakeTrmHost host;
            CtrmAccessManage manage(host);
            // No other member is asked before TMGetTranType. A wrapper that did not wait would
            // find nothing bound and give -1, so the 2 from the full library proves the wait.
            manage.LoadInBackground("Company", "/s/tolvane.ini", "/common/", "/user/", path);
            // A wrapper called at once answers from the library once it is there.
            EXPECT_EQ(manage.TMGetTranType(), found ? 2 : -1) << path;
            EXPECT_EQ(manage.IsLoaded(), found);
            EXPECT_EQ(manage.LoadResult(), found ? 0 : -1);
        }
        {
            FakeTrmHost host;
            CtrmAccessManage manage(host);
            manage.LoadInBackground("Company", "/s/tolvane.ini", "/common/", "/user/", path);
            // Here LoadResult is the first to ask, so it has to wait by itself instead of
            // profiting from an earlier wrapper's wait.
            EXPECT_EQ(manage.LoadResult(), found ? 0 : -1) << path;
            // Gone before anything else asked: the load is waited for.
        }
    }
}

TEST(TrmAccessManageUnbound, EveryWrapperGivesItsFixedAnswer) {
    FakeTrmHost host;
    CtrmAccessManage manage(host);
    std::string text = "stale";
    // The wrappers run while this table is being built, in the order of its rows, on a manager
    // that was never loaded. Their fixed answers differ: 0 where the caller reads "nothing done"
    // or "no text", -1 where it reads a failure.
    struct Case {
        const char* name;
        int answer;
        int expected;
    } cases[] = {
        {"TMResizeWindow", manage.TMResizeWindow(0, 0, 10, 10), 0},
        {"TMSetMessageAPI", manage.TMSetMessageAPI(nullptr), 0},
        {"TMEnableUpdateCmdUI", manage.TMEnableUpdateCmdUI(36016), 0},
        {"TMExecCommand", manage.TMExecCommand(36016), 0},
        {"TMSrch2", manage.TMSrch2(nullptr, "a", nullptr, 0, 1, nullptr, nullptr), -1},
        {"TMSetSentencePair", manage.TMSetSentencePair("a", "b", 0), 0},
        {"TMGetSrcText", manage.TMGetSrcText(&text), 0},
        {"TMGetTrnText", manage.TMGetTrnText(&text, 0), 0},
        {"TMGetTranType", manage.TMGetTranType(), -1},
        {"TMAddSentencePair", manage.TMAddSentencePair(), -1},
        {"TMAddSentencePairDirect", manage.TMAddSentencePairDirect("a", "b", 0), -1},
        {"TMSetDocName", manage.TMSetDocName("/d"), -1},
        {"TMReopenAllDB", manage.TMReopenAllDB(), -1},
        {"TMCloseAllDB", manage.TMCloseAllDB(), -1},
        {"TMReopenRegDB", manage.TMReopenRegDB(), -1},
        {"TMCloseRegDB", manage.TMCloseRegDB(), -1},
        {"TMReopenAllUserDB", manage.TMReopenAllUserDB(), -1},
        {"TMCloseAllUserDB", manage.TMCloseAllUserDB(), -1},
        {"TMReopenDBAtPath", manage.TMReopenDBAtPath("/p"), -1},
        {"TMCloseDBAtPath", manage.TMCloseDBAtPath("/p"), -1},
        {"TMSetDBNameAtPath", manage.TMSetDBNameAtPath("/p", "n", "c"), -1},
        {"TMGetWritableUserDBPath", manage.TMGetWritableUserDBPath(&text), -1},
        {"Init", manage.Init(), -1},
        {"Create", manage.Create(nullptr, nullptr, "tmem"), -1},
        {"IsReady", manage.IsReady(), 0},
    };
    // All calls have been made by now; the loop only compares, with the name telling which row
    // failed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer, c.expected) << c.name;
    }
    // The string started as "stale" and was passed to three text wrappers, so an empty string here
    // shows that old text is not left for a caller who ignores the answer.
    EXPECT_EQ(text, "");
    // The answerless wrappers do nothing.
    manage.TMStop();
    manage.TMDeleteSentencePair();
    manage.TMSetTranKind(1);
    manage.TMSetFont(0, LOGFONT{});
    manage.ImportDialog();
    manage.ExportDialog();
    manage.PreferenceDialog();
    manage.TagText();
    // The host must stay untouched as well. With a loaded library TagText ends in
    // ReplaceCurrentSentence, which would rewrite the user's sentence.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(manage.GetLookupFlag(), 1);
}

TEST(TrmAccessManageWrappers, PassArgumentsAndAnswers) {
    FakeLibrary library;
    FakeTrmHost host;
    // Set before the dialog call further down, which passes this path on to the library.
    host.documentPath = "/docs/a.tdoc";
    CtrmAccessManage manage(host);
    ASSERT_EQ(Load(manage, Library("full")), 0);
    library.Set("TMSrch2", 0);
    char result[64] = "";
    EXPECT_EQ(manage.TMSrch2(nullptr, "abc", result, sizeof result, 3, nullptr, nullptr), 0);
    EXPECT_STREQ(result, "hit:abc");
    std::vector<std::string> targets;
    std::vector<int> found;
    // The two vectors run parallel to the sources, one target and one flag for each. A flag of 1
    // is a hit; the search test below shows -1 for a lookup that was not carried out.
    EXPECT_TRUE(manage.TMSrchExactMany({"a", "bc"}, &targets, &found));
    EXPECT_EQ(targets, (std::vector<std::string>{"hit:a", "hit:bc"}));
    EXPECT_EQ(found, (std::vector<int>{1, 1}));
    // Makes the fake report two databases in use, which come back as a list of their paths in the
    // library's order.
    library.Set("SrchInUse", 2);
    EXPECT_EQ(manage.TMTakeSrchInUse(), (std::vector<std::string>{"/tm/1.tmdb", "/tm/2.tmdb"}));
    EXPECT_EQ(manage.TMResizeWindow(1, 2, 3, 4), 7);
    EXPECT_EQ(manage.TMGetTranType(), 2);
    std::string text = "stale";
    // The wrappers give the entry's answer with the text it wrote.
    EXPECT_EQ(manage.TMGetSrcText(&text), 3);
    EXPECT_EQ(text, "source text");
    EXPECT_EQ(manage.TMGetTrnText(&text, 1), 4);
    EXPECT_EQ(text, "translation");
    manage.ImportDialog();
    // A selection inside "The source." The 9 passed on with the tagged sentence is the selection
    // end 2 moved by the seven characters of "<t>" and "</t>".
    host.selStart = 1;
    host.selEnd = 2;
    manage.TagText();
    EXPECT_EQ(host.calls.back(), "ReplaceCurrentSentence(<t>The source.</t>,9)");
    // The two names are searched for as adjacent lines, so the document's name must be sent
    // directly before the dialog opens, with no call in between.
    EXPECT_NE(library.Calls().find("TMSetDocName(/docs/a.tdoc)\nTMImportDialog\n"),
              std::string::npos);
}

TEST(TrmAccessManageInit, SwitchOneAndTwoInitialiseOnTheCallingThread) {
    // Switch 1 works silently. Switch 2 shows one message at the start and a second only on
    // success, hence 2 messages against 1. A library that refuses gives -2 under both.
    struct Case {
        int mode;
        int initAnswer;
        int result;
        size_t messages;
    } cases[] = {{1, 1, 0, 0}, {1, 0, -2, 0}, {2, 1, 0, 2}, {2, 0, -2, 1}};
    for (const Case& c : cases) {
        FakeLibrary library;
        FakeTrmHost host;
        host.initSwitch = c.mode;
        CtrmAccessManage manage(host);
        ASSERT_EQ(Load(manage, Library("full")), 0);
        // Scripted after Load and before Init, since Init is what calls the entry.
        library.Set("TransMemInit", c.initAnswer);
        EXPECT_EQ(manage.Init(), c.result);
        EXPECT_EQ(manage.IsReady(), c.result == 0 ? 1 : 0);
        EXPECT_EQ(host.display.Messages().size(), c.messages);
        // The full list is compared in the failing rows too: the wait cursor has to be ended on
        // every path, or it would stay on after a refusal.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"BeginWaitCursor", "EndWaitCursor"}));
        if (c.messages == 2) {
            EXPECT_EQ(host.display.Messages()[1].text,
                      plat::Sjis("翻訳メモリの使用が可能になりました。"));
        }
    }
}

// A library that already reports itself initialised is taken as it is. Init succeeds and the
// manager becomes ready without a second TransMemInit, which the log would show.
TEST(TrmAccessManageInit, AlreadyInitialisedLibrarySkipsTheWork) {
    FakeLibrary library;
    FakeTrmHost host;
    CtrmAccessManage manage(host);
    ASSERT_EQ(Load(manage, Library("full")), 0);
    library.Set("TMInitOK", 1);
    EXPECT_EQ(manage.Init(), 0);
    EXPECT_EQ(manage.IsReady(), 1);
    EXPECT_EQ(library.Calls().find("TransMemInit"), std::string::npos);
}

// Polls for at least 2.5 seconds (500 rounds of 5 ms) and then gives up, so a thread that never
// finishes fails the test instead of hanging it. The condition is asked once more after the loop,
// which still counts a change during the last sleep. It is evaluated many times and must bear
// that.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(TrmAccessManageInit, SwitchZeroRunsOnAThreadAndNeverBlocks) {
    for (int answer : {1, 0}) {
        FakeLibrary library;
        FakeTrmHost host;
        host.initSwitch = 0;
        CtrmAccessManage manage(host);
        ASSERT_EQ(Load(manage, Library("full")), 0);
        library.Set("TransMemInit", answer);
        // Keeps the thread inside the library for 100 ms, long enough for the checks below to run
        // while the initialisation is under way.
        library.Set("InitDelayMs", 100);
        // The 0 means "started", not "succeeded": it is also given in the round where the library
        // is going to refuse.
        EXPECT_EQ(manage.Init(), 0);
        // Under way: not ready, and asking again neither waits nor starts a second thread.
        EXPECT_EQ(manage.IsReady(), 0);
        EXPECT_EQ(manage.Init(), 0);
        EXPECT_EQ(manage.IsReady(), 0);
        // No wait cursor in this mode, because the user goes on working while the thread runs.
        EXPECT_TRUE(host.calls.empty());
        // Both conditions are needed. When the library refuses, IsReady equals the expected 0 from
        // the beginning, so only the logged call shows that the thread got as far as the library.
        ASSERT_TRUE(WaitUntil([&] {
            return library.Calls().find("TransMemInit") != std::string::npos &&
                   manage.IsReady() == answer;
        }));
        if (answer == 0) {
            // The failed thread is gone; the memory stays unusable.
            EXPECT_EQ(manage.IsReady(), 0);
        }
        // Counts the entry in the log by searching on from one past the last match. Init was
        // called twice, and exactly one call may have reached the library.
        size_t inits = 0;
        std::string calls = library.Calls();
        for (size_t at = calls.find("TransMemInit"); at != std::string::npos;
             at = calls.find("TransMemInit", at + 1)) {
            ++inits;
        }
        EXPECT_EQ(inits, 1u);
    }
}

TEST(TrmAccessManageInit, FailedThreadFailsTheNextInitOnceThenItRetries) {
    FakeLibrary library;
    FakeTrmHost host;
    host.initSwitch = 0;
    CtrmAccessManage manage(host);
    ASSERT_EQ(Load(manage, Library("full")), 0);
    library.Set("TransMemInit", 0);
    library.Set("InitDelayMs", 30);
    ASSERT_EQ(manage.Init(), 0);
    // Joins the thread so that its failure is settled before the next Init. Otherwise that Init
    // could find the thread still running and answer 0.
    manage.WaitInitThread();
    EXPECT_EQ(manage.IsReady(), 0);
    // This call only delivers the earlier failure. Having reported it once, the manager is free to
    // try again, so the Init after it answers 0 and starts new work.
    EXPECT_EQ(manage.Init(), -2);
    // A new attempt starts another thread.
    library.Set("TransMemInit", 1);
    library.Set("InitDelayMs", 0);
    EXPECT_EQ(manage.Init(), 0);
    manage.WaitInitThread();
    EXPECT_EQ(manage.IsReady(), 1);
}

TEST(TrmAccessManageCreate, MakesThePaneAndRegistersTheCallbacksInOrder) {
    FakeLibrary library;
    FakeTrmHost host;
    {
        CtrmAccessManage manage(host);
        ASSERT_EQ(Load(manage, Library("full")), 0);
        // A pane the library refuses to make must not leave the manager registered as the active
        // one, because callbacks would then reach a memory without a pane. The same manager may
        // try again afterwards.
        library.Set("TMCreate", 0);
        EXPECT_EQ(manage.Create(nullptr, nullptr, "tmem"), -1);
        EXPECT_EQ(CtrmAccessManage::Active(), nullptr);
        library.Set("TMCreate", 1);
        ASSERT_EQ(manage.Create(nullptr, nullptr, "tmem"), 0);
        EXPECT_EQ(CtrmAccessManage::Active(), &manage);
        std::string calls = library.Calls();
        // The log holds TMCreate twice, from the refused and the successful attempt, so the last
        // one is taken. The first callback registration must come after it, which also shows that
        // the refused attempt registered nothing. Showing the window comes after the callbacks, so
        // the pane never appears without them.
        size_t create = calls.rfind("TMCreate");
        EXPECT_EQ(calls.find("TMSetResultFont(IPAGothic,10)"), calls.find("TMSetResultFont"));
        size_t first = calls.find("TMSetCallBackForOperationDlg");
        size_t last = calls.find("TMSetCallBackForGetCurTextAndSel");
        EXPECT_LT(create, first);
        EXPECT_LT(last, calls.find("TMShowWindow(1)"));
        // Samples the slots at 0, 11 and 26. The library knows a callback only by its slot, so one
        // shifted entry would have it call a function with another's arguments.
        EXPECT_EQ(library.Callback(0), reinterpret_cast<void*>(&trm_callbacks::OperationDlg));
        EXPECT_EQ(library.Callback(11), reinterpret_cast<void*>(&trm_callbacks::PreRegDB));
        EXPECT_EQ(library.Callback(26), reinterpret_cast<void*>(&trm_callbacks::GetCurTextAndSel));
        EXPECT_EQ(host.calls.back(), "BringToFront");
        // The result record exists as soon as the pane does, and -1 marks that no file operation
        // has been chosen yet.
        ASSERT_NE(manage.GetFileOperationResult(), nullptr);
        EXPECT_EQ(manage.GetFileOperationResult()->m_nOperation, -1);
    }
    // The inner block has destroyed the manager while the library's log is still there to read.
    // Destruction must both withdraw the active pointer and send TMExit.
    EXPECT_EQ(CtrmAccessManage::Active(), nullptr);
    EXPECT_NE(library.Calls().find("TMExit"), std::string::npos);
}

TEST(TrmAccessManageSearch, SearchesSeeTheSnapshotAndKeepTheRunOut) {
    FakeLibrary library;
    FakeTrmHost host;
    CtrmAccessManage manage(host);
    ASSERT_EQ(Load(manage, Library("full")), 0);
    ASSERT_EQ(manage.Create(nullptr, nullptr, "tmem"), 0);
    host.source = "Sentence one.";
    host.keyword = "key";
    // Holds the search in the library for 150 ms, so the changes and lookups below meet it while
    // it is running.
    library.Set("SearchDelayMs", 150);
    ASSERT_EQ(manage.SearchFuzzy(), 0);
    // Changes after the start do not reach the running search.
    host.source = "Changed.";
    host.keyword = "other";
    EXPECT_EQ(manage.ActiveSearches(), 1);
    char result[64] = "";
    // A lookup does not queue behind a running search: it is turned away at once with -1, and the
    // batch form gives false with -1 for each source.
    EXPECT_EQ(manage.TMSrch2(nullptr, "x", result, sizeof result, 1, nullptr, nullptr), -1);
    std::vector<std::string> targets;
    std::vector<int> found;
    EXPECT_FALSE(manage.TMSrchExactMany({"x"}, &targets, &found));
    EXPECT_EQ(found, (std::vector<int>{-1}));
    // Shows that the refused lookups never entered the library. The running search does not
    // disturb the check, since its entries begin with "TMSearch", which does not contain "TMSrch".
    EXPECT_EQ(library.Calls().find("TMSrch"), std::string::npos);
    manage.WaitSearches();
    // The logged search carries the sentence and the keyword, parted by a bar, as they were when
    // it was started.
    EXPECT_EQ(library.LastSearch(), "TMSearchFuzzy:Sentence one.|key");
    EXPECT_EQ(manage.TMSrch2(nullptr, "x", result, sizeof result, 1, nullptr, nullptr), 0);
    library.Set("SearchDelayMs", 0);
    // Each search takes its own snapshot at its start, so this one sees the values that the first
    // did not.
    ASSERT_EQ(manage.SearchKeyword(), 0);
    manage.WaitSearches();
    EXPECT_EQ(library.LastSearch(), "TMSearchKeyword:Changed.|other");
    // With the caret on the translation the search still reads the source.
    host.caretSide = 1;
    ASSERT_EQ(manage.SearchFuzzy(), 0);
    manage.WaitSearches();
    EXPECT_EQ(library.LastSearch(), "TMSearchFuzzy:Changed.|other");
}

// A search that failed inside the library is shown, once its thread ended,
// on the user-interface thread (the poster's completion); a search that
// ran, or whose library answered an error of its own pane, shows nothing.
TEST(TrmAccessManageSearch, AFailureInsideTheLibraryIsShownToTheUser) {
    // Only kLibraryFailed leads to a message; the other negative answers are treated like a search
    // that ran.
    const struct {
        int answer;
        bool shown;
    } cases[] = {{0, false}, {-1, false}, {-7, false}, {pellum400::kLibraryFailed, true}};
    for (const auto& c : cases) {
        FakeLibrary library;
        FakeTrmHost host;
        CtrmAccessManage manage(host);
        ASSERT_EQ(Load(manage, Library("full")), 0);
        ASSERT_EQ(manage.Create(nullptr, nullptr, "tmem"), 0);
        library.Set("SearchAnswer", c.answer);
        ASSERT_EQ(manage.SearchFuzzy(), 0);
        manage.WaitSearches();
        // Nothing is shown from the search's thread.
        EXPECT_TRUE(host.display.Messages().empty()) << c.answer;
        // The test thread plays the user-interface thread here: it takes each posted completion
        // and runs it, and only then may the message appear.
        while (std::optional<QueuedCommandPoster::Posted> posted = host.poster.Take()) {
            ASSERT_TRUE(posted->IsCompletion());
            EXPECT_TRUE(posted->Complete());
        }
        const std::vector<CmsgMessage> shown = host.display.Messages();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << c.answer;
        if (c.shown) {
            // The shown text is in Shift-JIS and the constant in UTF-8, hence the conversion
            // before comparing.
            EXPECT_EQ(shown[0].style, unsigned{kMsgStyleFailure});
            EXPECT_EQ(plat::Utf8FromSjis(shown[0].text), kTrmMsgSearchFailed);
        }
    }
}

TEST(TrmAccessManageSearch, ConcurrentSearchesAndLookups) {
    FakeLibrary library;
    FakeTrmHost host;
    CtrmAccessManage manage(host);
    ASSERT_EQ(Load(manage, Library("full")), 0);
    ASSERT_EQ(manage.Create(nullptr, nullptr, "tmem"), 0);
    char result[64];
    for (int i = 0; i < 20; ++i) {
        // Takes the three kinds in turn, 7 exact, 7 keyword and 6 fuzzy over 20 rounds. Every
        // start has to succeed even if earlier searches are still running.
        ASSERT_EQ(i % 3 == 0   ? manage.SearchExact()
                  : i % 3 == 1 ? manage.SearchKeyword()
                               : manage.SearchFuzzy(),
                  0);
        // The answer is ignored because it depends on timing: -1 while a search is active, the
        // library's own answer otherwise.
        manage.TMSrch2(nullptr, "x", result, sizeof result, 1, nullptr, nullptr);
    }
    manage.WaitSearches();
    EXPECT_EQ(manage.ActiveSearches(), 0);
}

TEST(TrmAccessManageDBList, ListsSharedSlotsAndRenamesEverySlotOfAFile) {
    testsupport::TempDir dir;
    // Slot 01 is listed for its attribute 16, and slot 32 for 17, which is 16 + 1 and so still has
    // that bit. Slot 02 has attribute 0 and slot 03 an empty path, so both are left out. The gap
    // up to 32 shows that an empty slot does not end the scan.
    dir.Write("t.ini",
              "[TRANSMEM]\nDBFILE01=/net/a\nDBNAME01=A\nDBATTR01=16\n"
              "DBFILE02=/local/b\nDBNAME02=B\nDBATTR02=0\n"
              "DBFILE03=\nDBNAME03=Empty\nDBATTR03=16\n"
              "DBFILE32=/NET/A\nDBNAME32=A again\nDBATTR32=17\n");
    FakeLibrary library;
    FakeTrmHost host;
    CtrmAccessManage manage(host);
    ASSERT_EQ(manage.Load("Company", dir.File("t.ini"), "/c/", "/u/", Library("full")), 0);
    CtrmAccessManage::DBList list;
    manage.GetProfileDBList(&list);
    // The same path in another case stays an entry of its own, with its own name.
    EXPECT_EQ(list, (CtrmAccessManage::DBList{{"/net/a", "A"}, {"/NET/A", "A again"}}));
}

}  // namespace
