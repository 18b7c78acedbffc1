// The translation-memory commands: the pair to the pane and back, single and
// bulk registration with its counts, conditions and cancel, and the
// shared-file steps around a bulk registration.
#include <gtest/gtest.h>

#include "client/seams/quorinCommandIds.h"
#include "components/pellum400/pellumApi.h"
#include "trmFixture.h"

namespace {

using CmdTrm = TrmTest;

TEST_F(CmdTrm, ConfirmPanePairCombinesTheStatusWordBitByBit) {
    // The translation sets the translated bit (0x01); the low byte is kept
    // and origin 1 with the translation lock is or-ed in, never added.
    struct Case {
        uint16_t before;
        int after;
    };
    // 0x0310 gives 0x0113: the low byte 0x10 stays, 0x01 and 0x02 are or-ed in to make 0x13, and
    // origin 3 in the high byte gives way to 1. 0x0103 comes out unchanged, where adding would
    // have given 0x0206.
    const Case cases[] = {{0x0000, 0x0103}, {0x0001, 0x0103}, {0x0002, 0x0103},
                          {0x0012, 0x0113}, {0x0310, 0x0113}, {0x0103, 0x0103}};
    for (const Case& c : cases) {
        Add("own source", "", c.before);
    }
    memory.paneSource = "pane source";
    memory.paneTranslation = J("訳文");
    for (int s = 1; s <= static_cast<int>(std::size(cases)); ++s) {
        Caret(s);
        EXPECT_EQ(Run(kCmdTmConfirmPair), kCmdDone);
        EXPECT_EQ(store()->GetStatus(s, nstore::ListMode::kSentences), cases[s - 1].after)
            << "before " << cases[s - 1].before;
        EXPECT_EQ(Visible(s, 0), "own source");
        EXPECT_EQ(Visible(s, 1), J("訳文"));
    }
    const nstore::Position caret = pane->Caret();
    EXPECT_EQ(caret.side, nstore::Side::kTarget);
    EXPECT_EQ(caret.offset, 4);  // after the translation's four bytes
    EXPECT_EQ(pane->GetHighlightSent(), caret.sentence);
}

TEST_F(CmdTrm, ConfirmPanePairFillsAnEmptySourceAndActsOnlyOnAPair) {
    Add("", "", 0);
    Add("kept", "old", 0x10);
    memory.paneSource = "from pane";
    memory.paneTranslation = "translation";
    Caret(1);
    Run(kCmdTmConfirmPair);
    EXPECT_EQ(Visible(1, 0), "from pane");
    EXPECT_EQ(Visible(1, 1), "translation");

    // No translation offered, or no memory: the sentence stays as it was.
    memory.paneTranslation.clear();
    Caret(2);
    Run(kCmdTmConfirmPair);
    // The translation is offered again before the memory is taken away, so the null memory is the
    // one reason left for the second refusal. One check after both runs is enough, since either
    // run could have replaced "old".
    memory.paneTranslation = "translation";
    host.memory = nullptr;
    Run(kCmdTmConfirmPair);
    EXPECT_EQ(Visible(2, 1), "old");
    EXPECT_EQ(store()->GetStatus(2, nstore::ListMode::kSentences), 0x10);
}

// The last field of Set is 0 for a sentence of origin 1 (0x0100) that has a translation, and 1 for
// the others. Origin 1 without a translation therefore gives 1, as do origin 3 and a plain 0x0001.
// The fifth sentence has no text and causes no Set.
TEST_F(CmdTrm, SelectToPaneFlagsOnlyMachineTranslationsAndShowsTheBar) {
    Add("machine", "mt", 0x0100);
    Add("machine untranslated", "", 0x0100);
    Add("other origin", "tm", 0x0300);
    Add("user", "typed", 0x0001);
    Add("", "", 0);
    for (int s = 1; s <= 5; ++s) {
        Caret(s);
        Run(kCmdTmSelectToPane);
    }
    EXPECT_EQ(memory.calls,
              (std::vector<std::string>{"Set(machine|mt|0)", "Set(machine untranslated||1)",
                                        "Set(other origin|tm|1)", "Set(user|typed|1)"}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowTmBar"});
}

TEST_F(CmdTrm, RegisterCurrentRegistersOnlyAPairItSetAndRefusesReentry) {
    Add("source", "translation");
    Add("", "");
    Caret(2);
    Run(kCmdTmRegisterCurrent);
    EXPECT_EQ(memory.Count("Add"), 0);

    Caret(1);
    // The callback runs the same command from inside Add. The nested run must return before it
    // sets or adds anything, or Add would call back into itself without end; the list below thus
    // holds one Set and one Add.
    memory.onAdd = [this] { Run(kCmdTmRegisterCurrent); };
    Run(kCmdTmRegisterCurrent);
    EXPECT_EQ(memory.calls, (std::vector<std::string>{"Set(source|translation|1)", "Add"}));
    memory.onAdd = nullptr;
    Run(kCmdTmRegisterCurrent);
    EXPECT_EQ(memory.Count("Add"), 2);
}

TEST_F(CmdTrm, RegisterCurrentSaysHowTheRegistrationWent) {
    Add("source", "translation");
    Caret(1);
    const std::pair<int, const char*> cases[] = {
        {0, "この文を翻訳メモリに登録しました。"},
        {1, "この文の対訳は翻訳メモリに登録済みです。"},
        {-1,
         "この文を翻訳メモリに登録できませんでした。[翻訳メモリの設定] で、登録先のメモリが"
         "書き込めるか確かめてください。"}};
    for (const auto& [answer, text] : cases) {
        messages.Clear();
        memory.addAnswer = answer;
        Run(kCmdTmRegisterCurrent);
        EXPECT_EQ(Texts(), std::vector<std::string>{J(text)}) << answer;
    }
}

TEST_F(CmdTrm, CollectCountsByScopeAndLockClass) {
    Add("a", "A", 0x00);
    Add("b", "B", 0x02);
    ASSERT_EQ(store()->InsertSent(store()->GetElementCount(), "c", "C", 0x10, 0,
                                  nstore::ListMode::kElements, nullptr, 1, 0b101),
              0);
    Add("d", "", 0x00);  // not counted: one side is empty
    ASSERT_EQ(store()->InsertSent(store()->GetElementCount(), "e", "E", 0x12, 0,
                                  nstore::ListMode::kElements, nullptr, 1, 0b10),
              0);
    Show();
    pane->SelectSentences(2, 3, 0);
    // kKeep moves the caret to sentence 3 without giving up the selection of 2 and 3, so both
    // scopes are counted in the same pass.
    pane->SetCaretPos({.sentence = 3}, nstore::ListMode::kSentences, CdataNPaneApi::Anchor::kKeep);
    CcmdTrm command(Context());
    ASSERT_TRUE(command.CollectCounts());
    const DtrmCollectEntry& e = command.GetEntry();
    using Counts = std::array<int, kTrmConditions>;
    // "a" has no lock, "b" (0x02) and "e" (0x12) count as translation-locked, and "c" (0x10) falls
    // in the third class: 0x02 decides before 0x10. The fourth figure counts bookmarked sentences
    // in addition to their lock class, here "c" and "e". That makes 1, 2, 1, 2.
    EXPECT_EQ(e.CountsOf(kTrmScopeAll).count, (Counts{1, 2, 1, 2}));
    EXPECT_EQ(e.CountsOf(kTrmScopeSelection).count, (Counts{0, 1, 1, 1}));
    EXPECT_EQ(e.CountsOf(kTrmScopeCaret).count, (Counts{0, 0, 1, 1}));
    // The mask joins the bookmarks in the scope: 0b101 from "c" and 0b10 from "e" give 0b111. The
    // selection lacks "e", so 0b101 remains.
    EXPECT_EQ(e.MaskOf(kTrmScopeAll), 0b111u);
    EXPECT_EQ(e.MaskOf(kTrmScopeSelection), 0b101u);
}

TEST_F(CmdTrm, BulkRegisterStopsWhenNoSentenceHasBothTexts) {
    Add("only source", "");
    Add("", "only translation");
    Run(kCmdTmBulkRegister);
    EXPECT_EQ(Texts(), std::vector<std::string>{J("登録できる文がないため処理を中断します。")});
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(CmdTrm, BulkRegisterCountsEveryOutcomeAndRegistersEachSentenceOnce) {
    Add("free", "F", 0x00);
    Add("locked", "L", 0x02);
    ASSERT_EQ(store()->InsertSent(store()->GetElementCount(), "locked marked", "LM", 0x02, 0,
                                  nstore::ListMode::kElements, nullptr, 1, 0b1),
              0);
    Add("known", "K", 0x0102);
    Add("refused", "R", 0x02);
    Add("empty", "", 0x02);
    memory.answers = {{"known", 1}, {"refused", -5}};
    dialogs.answer = [](CtrmCollectEntryDlgCore& core) {
        // Translation lock and the bookmark, not the unlocked sentence.
        core.SetConditionChecked(kTrmNoLock, false);
        int focus = 0;
        return core.Ok(&focus);
    };
    Run(kCmdTmBulkRegister);
    // Five sentences match once the unlocked one is left out. "empty" is counted without asking
    // the memory, which leaves four Direct calls: "locked" and "locked marked" are registered,
    // "known" answers 1 and is skipped, "refused" answers -5 and has failed. With the empty one, 2
    // + 1 + 1 + 1 = 5.
    EXPECT_EQ(memory.Count("Direct"), 4);
    EXPECT_EQ(memory.Count("Direct(locked marked|"), 1);
    EXPECT_EQ(memory.Count("Direct(known|K|0)"), 1);
    EXPECT_EQ(memory.Count("DocName(shared title)"), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Modal", "Modeless"}));
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], J("2 文が翻訳メモリに登録されました。"));
    EXPECT_NE(texts[1].find(J("マッチした文数 ： 5 文")), std::string::npos);
    EXPECT_NE(texts[1].find(J("登録に失敗した ： 1 文")), std::string::npos);
    EXPECT_NE(texts[1].find(J("スキップした ： 1 文")), std::string::npos);
    EXPECT_NE(texts[1].find(J("空だった ： 1 文")), std::string::npos);
}

TEST_F(CmdTrm, CancellingCountsEveryRemainingSentence) {
    for (int i = 0; i < 5; ++i) {
        Add("s" + std::to_string(i), "t");
    }
    // The cancel comes after two sentences. The three left are counted as cancelled, so the
    // figures still add up to five, and RegisterPairs returns true because a cancelled run is not
    // a refused one.
    dialogs.cancelAfter = 2;
    CcmdTrm command(Context());
    command.Execute(kCmdTmSelectToPane);  // takes the memory
    ASSERT_TRUE(command.RegisterPairs(kTrmScopeAll, true, false, false, 0));
    EXPECT_EQ(command.GetEntry().registered, 2);
    EXPECT_EQ(command.GetEntry().cancelled, 3);
    EXPECT_EQ(dialogs.calls.front(), "Progress(1,5)");
    EXPECT_EQ(dialogs.calls.back(), "ProgressClosed");
}

// A memory another program holds makes each registration wait: the first
// pair that meets it ends the run, the rest counted as cancelled, and the
// user is told once, with the sentence and the file.
TEST_F(CmdTrm, AMemoryInUseEndsTheBulkRegistrationAndIsToldOnce) {
    for (int i = 0; i < 5; ++i) {
        Add("s" + std::to_string(i), "t");
    }
    memory.path = "/tm/user";
    // "s2" would answer the same as "s1". If the run went on, Direct would be called more than
    // twice and the message would come again. Stopping at "s1" leaves one registered, one failed
    // and three not tried.
    memory.answers = {{"s1", pellum400::kMemoryInUse}, {"s2", pellum400::kMemoryInUse}};
    dialogs.answer = [](CtrmCollectEntryDlgCore& core) {
        int focus = 0;
        return core.Ok(&focus);
    };
    Run(kCmdTmBulkRegister);
    EXPECT_EQ(memory.Count("Direct"), 2);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], J("翻訳メモリのファイルがほかのプログラムで使用中のため、2 文目から後の"
                          "登録を中断しました。ほかのプログラムが使い終わってから、もう一度登録"
                          "してください。\n/tm/user.tmdb"));
    EXPECT_EQ(texts[1], J("1 文が翻訳メモリに登録されました。"));
    EXPECT_NE(texts[2].find(J("登録に失敗した ： 1 文")), std::string::npos);
}

// ---- The shared-file steps ----

class CmdTrmShared : public TrmTest {
  public:
    // The record's local path equals the memory's own path, /download/tm, which makes this memory
    // a shared one; /net/tm is its place on the network. Tests that clear the records take that
    // link away.
    void SetUp() override {
        TrmTest::SetUp();
        Add("source", "translation");
        memory.path = "/download/tm";
        shared.records.push_back(
            {CsharedFileMgr::kTypeTransMem, "/net/tm", "/download/tm", "team memory", {}});
    }
    // Selecting to the pane first gives the command its memory. The Set this records is then
    // cleared, so memory.calls holds just what RegisterPairs did.
    bool Register() {
        CcmdTrm command(Context());
        command.Execute(kCmdTmSelectToPane);
        memory.calls.clear();
        return command.RegisterPairs(kTrmScopeAll, true, true, true, 0);
    }
    // Keeps the calls on the shared element and the open lock, in the order they came; rfind at
    // position 0 is a starts-with test. Broadcasts are left out.
    std::vector<std::string> ElementCalls() const {
        std::vector<std::string> out;
        for (const std::string& call : shared.calls) {
            if (call.rfind("Element.", 0) == 0 || call.rfind("CreateOpenLocker", 0) == 0) {
                out.push_back(call);
            }
        }
        return out;
    }

    // Members are destroyed in reverse order, so sharedScope, which is built on shared, is
    // declared after it and ends while shared still exists.
    LockCountingSharedFileMgr shared;
    testsupport::ScopedSharedFileMgr sharedScope{shared};
};

TEST_F(CmdTrmShared, ASharedMemoryIsBroughtDownHeldAndSentBack) {
    shared.element.changedWithDB = true;
    ASSERT_TRUE(Register());
    EXPECT_EQ(memory.calls,
              (std::vector<std::string>{"Close", "Reopen", "Close", "Reopen",
                                        "DocName(shared title)", "Direct(source|translation|1)"}));
    // The network file is checked and brought down before the lock is created, and sent up
    // afterwards; UpdateModTime comes last, once the upload is done. The memory and the shared
    // element log separately, so the two lists do not show how their calls interleave.
    EXPECT_EQ(ElementCalls(),
              (std::vector<std::string>{"Element.IsExistNetFile", "Element.CheckWritePermission",
                                        "Element.IsChangedModTimeWithDB", "Element.DownSync(0)",
                                        "CreateOpenLocker(2,/net/tm,16)", "Element.UpSync",
                                        "Element.UpdateModTime"}));
    EXPECT_EQ(shared.calls.front(), "BroadcastCloseAllUserTMDB(-1,)");
    EXPECT_EQ(shared.liveLocks, 0);
}

TEST_F(CmdTrmShared, AFailedUploadIsRescuedAndTheUserIsTold) {
    shared.element.upSyncStatus = -7900;
    // The pair has been registered locally by the time the upload fails, so the result is still
    // true. The failure shows in the rescue call, which carries the status -7900, in the error log
    // and in the one message.
    ASSERT_TRUE(Register());
    EXPECT_EQ(shared.liveLocks, 0);
    const std::vector<std::string> calls = ElementCalls();
    EXPECT_EQ(calls.back(), "Element.RescueUpSync(-7900)");
    EXPECT_EQ(memory.calls.back(), "Reopen");
    EXPECT_FALSE(shared.errorLog.empty());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find(J("共有先には反映されていません")), std::string::npos);
}

TEST_F(CmdTrmShared, RefusalsRegisterNothingHoldNothingAndReopenTheDatabase) {
    struct Case {
        const char* name;
        std::function<void(CmdTrmShared&)> setup;
        const char* message;  // part of the one message shown, "" for none of ours
    };
    const Case cases[] = {
        {"another client holds it", [](CmdTrmShared& t) { t.shared.accessFree = false; }, ""},
        {"the database does not reopen", [](CmdTrmShared& t) { t.memory.reopenStatus = -1; }, ""},
        {"read-only shared memory",
         [](CmdTrmShared& t) {
             t.shared.element.writePermission = CsharedFileMgr::kPermissionNoAdmin;
         },
         "読み取り専用"},
        {"no write permission", [](CmdTrmShared& t) { t.shared.element.writePermission = -7965; },
         "no write permission"},
        {"download fails",
         [](CmdTrmShared& t) {
             // The download is reached when the modification time has changed, so this case has to
             // set both values.
             t.shared.element.changedWithDB = true;
             t.shared.element.downSyncStatus = -7900;
         },
         "shared-file error"},
        {"open lock refused", [](CmdTrmShared& t) { t.shared.lockStatus = -7901; }, ""},
        {"unknown database",
         [](CmdTrmShared& t) {
             t.shared.records.clear();
             t.shared.missing.insert("/download/tm");
         },
         "翻訳メモリが見つからないため"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager drops the calls, codes and locks of the case before. It is assigned into
        // the same object, so sharedScope stays valid, and the record from SetUp has to be put
        // back by hand.
        shared = LockCountingSharedFileMgr();
        shared.records.push_back(
            {CsharedFileMgr::kTypeTransMem, "/net/tm", "/download/tm", "team memory", {}});
        // The memory is not rebuilt per case, so the -1 of the reopen case is undone here. The
        // case's own set-up runs after these resets, or they would wipe it out.
        memory.reopenStatus = 0;
        messages.Clear();
        c.setup(*this);
        EXPECT_FALSE(Register());
        EXPECT_EQ(memory.Count("Direct"), 0);
        // A refused run must not leave the database closed. In the reopen case the failed attempt
        // counts as a Reopen too.
        EXPECT_EQ(memory.Count("Close"), memory.Count("Reopen"));
        EXPECT_EQ(shared.liveLocks, 0);
        if (*c.message != '\0') {
            ASSERT_EQ(Texts().size(), 1u);
            EXPECT_NE(Texts()[0].find(J(c.message)), std::string::npos) << Texts()[0];
        }
    }
}

TEST_F(CmdTrmShared, AMissingNetworkFileIsDroppedOnYesAndKeptOnNo) {
    shared.element.netFileExists = false;
    // The two answers are used up in order, one per run. Yes removes the record from the database,
    // No just clears its modification time, and both runs refuse to register. The calls pile up
    // over the runs, so back() reads the latest.
    messages.ScriptAnswers({kMsgAnswerYes, kMsgAnswerNo});
    EXPECT_FALSE(Register());
    EXPECT_EQ(ElementCalls().back(), "Element.RemoveFromDB");
    EXPECT_FALSE(Register());
    EXPECT_EQ(ElementCalls().back(), "Element.ClearModTime");
    EXPECT_EQ(memory.Count("Direct"), 0);
}

TEST_F(CmdTrmShared, ALocalDatabaseIsWrittenWithoutHold) {
    shared.records.clear();
    // The missing permission is set on the local path, yet the pair is still registered: without a
    // shared record, the command goes through none of the element's checks and takes no open lock.
    shared.writePermission["/download/tm"] = CsharedFileMgr::kPermissionNoAdmin;
    ASSERT_TRUE(Register());
    EXPECT_EQ(memory.Count("Direct"), 1);
    EXPECT_TRUE(ElementCalls().empty());
}

}  // namespace
