#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "support/fullDisk.h"
#include "trsFixture.h"

namespace trstest {
namespace {

class TrsRun : public TrsTest {};

TEST_F(TrsRun, TranslatesEverySentenceAndEndsClean) {
    Window& w = Open();
    w.Add("One.", "", 0x04);
    w.Add("Two.");
    w.Add("Three.");
    w.engine.ScriptTranslation("One.", J("一。"));
    w.engine.ScriptTranslation("Two.", J("二。"));
    w.engine.ScriptTranslation("Three.", J("三。"));
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    EXPECT_EQ(w.IsTranslating(), 1);
    EXPECT_EQ(ui.waitDepth, 1);
    DeliverAll();

    EXPECT_EQ(w.Translation(1), J("一。"));
    EXPECT_EQ(w.Translation(2), J("二。"));
    EXPECT_EQ(w.Translation(3), J("三。"));
    // An engine translation: 0x0100 and the old low bits but 0x01.
    EXPECT_EQ(w.Status(1), 0x0105);
    EXPECT_EQ(w.Status(2), 0x0101);
    EXPECT_TRUE(Shown(40202));
    EXPECT_EQ(LockBalance(w), 0);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_FALSE(host.animating);
    EXPECT_EQ(delivered.back(), 36018);
    ExpectIdle(w);
}

// A run stores one sentence after another without painting or scrolling
// for each: the document is shown when the run starts and when it ends
// (and a few times a second between), the progress line a few times a
// second, and the pane paints again for the user's edits afterwards.
TEST_F(TrsRun, ALongRunShowsTheDocumentAndItsProgressOnlyAFewTimes) {
    Window& w = Open();
    constexpr int kSentences = 80;
    for (int i = 1; i <= kSentences; ++i) {
        w.Add("Sentence " + std::to_string(i) + ".");
    }
    w.Caret(1);
    const int drawsBefore = w.paneHost.draws;
    w.Execute(kCmdTranslateAll);
    EXPECT_GT(w.paneHost.draws, drawsBefore) << "the run's range is shown at its start";
    DeliverAll();
    for (int i = 1; i <= kSentences; ++i) {
        EXPECT_EQ(w.Translation(i), "Sentence " + std::to_string(i) + ".");
    }
    ExpectIdle(w);
    EXPECT_LT(w.paneHost.draws - drawsBefore, kSentences / 4);
    EXPECT_LT(host.progress.size(), static_cast<size_t>(kSentences / 4));
    ASSERT_GE(host.progress.size(), 3u);
    EXPECT_EQ(host.progress[1].rfind("1/80", 0), 0u) << host.progress[1];
    EXPECT_EQ(host.progress.back(), "1/1 " + J("翻訳終了"));

    EXPECT_FALSE(w.pane->IsPaintingDeferred());
    const int drawsAfter = w.paneHost.draws;
    w.pane->RedrawRows(0, 1, -1, 0);
    EXPECT_GT(w.paneHost.draws, drawsAfter);
}

// Forwards to a window's scripted engine and notes, for every sentence sent
// to be translated, how many of the window's sentences held a translation
// (and tells atSend, when given).
class StoredAtSendEngine : public CmtBridgeBase {
  public:
    explicit StoredAtSendEngine(Window& w) : w_(w) {}
    int Request(int type, CmtBridgeParam* block) override {
        if (type == eRequestTypeTranslate) {
            int stored = 0;
            for (int i = 1; i <= w_.store()->GetSentCount(); ++i) {
                stored += w_.Translation(i).empty() ? 0 : 1;
            }
            storedAtSend.push_back(stored);
            if (atSend) {
                atSend(stored);
            }
        }
        return w_.engine.Request(type, block);
    }
    int GetResultCode() const override { return w_.engine.GetResultCode(); }
    int GetEngineType() const override { return w_.engine.GetEngineType(); }
    void HoldCompletion() override { w_.engine.HoldCompletion(); }
    void ReleaseCompletion() override { w_.engine.ReleaseCompletion(); }
    bool WaitForTranslation(std::chrono::microseconds wait) override {
        return w_.engine.WaitForTranslation(wait);
    }

    std::vector<int> storedAtSend;
    std::function<void(int)> atSend;

  private:
    Window& w_;
};

// The engine translates a sentence while the window stores the one before,
// the sentences are stored in order, and answers that are there already are
// taken in the same step instead of one posted completion each.
TEST_F(TrsRun, TheNextSentenceGoesToTheEngineBeforeTheLastOneIsStored) {
    Window& w = OpenWith({"One.", "Two.", "Three.", "Four.", "Five."});
    w.Add("Locked.", "", 0x10);
    w.Add("Seven.");
    StoredAtSendEngine watching(w);
    w.frame.engine = &watching;
    Run(w, kCmdTranslateAll);

    EXPECT_EQ(watching.storedAtSend, (std::vector<int>{0, 0, 1, 2, 3, 5}));
    for (int i : {1, 2, 3, 4, 5, 7}) {
        EXPECT_EQ(w.Translation(i),
                  w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
        EXPECT_EQ(w.Status(i), 0x0101) << i;
    }
    EXPECT_EQ(w.Translation(6), "");
    EXPECT_LT(delivered.size(), 7u);
    EXPECT_TRUE(Shown(40272));
    EXPECT_EQ(LockBalance(w), 0);
    ExpectIdle(w);
}

// The glossing engine translates on its own thread and no step waits for
// it: a step ends when its answer is not there yet, and the answer's
// completion, posted whenever it comes (within the step or after), brings
// the run on. Every sentence gets its own translation, none is lost.
TEST_F(TrsRun, AnswersOfAnEngineOnItsOwnThreadAllReachTheRun) {
    CmtBridgeGlossEngine gloss(0);
    ASSERT_TRUE(gloss.Start(TOLVANE_STAGE_DIR "/")) << gloss.GetError();
    const std::vector<std::string> words = {"cat", "book", "river", "letter", "garden"};
    Window& w = Open();
    for (int i = 0; i < 200; ++i) {
        w.Add("The " + words[static_cast<size_t>(i) % words.size()] + " number " +
              std::to_string(i) + " is on the table.");
    }
    std::unique_ptr<CmtBridgeBase> connection = gloss.Open(nullptr, &host.poster);
    w.frame.engine = connection.get();
    std::unique_ptr<CmtBridgeBase> alone = gloss.Open(nullptr, nullptr);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    while (w.runInfo.IsBusy()) {
        ASSERT_TRUE(Deliver(std::chrono::seconds(10))) << "an answer never reached the run";
    }
    DeliverAll();

    for (int i = 1; i <= 200; ++i) {
        CmtBridgeParam block;
        block.SetTranslateOriginalText(
            0, w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences));
        ASSERT_NE(alone->Request(eRequestTypeTranslate, &block), 0);
        block.SetTranslateBufferSize(2048);
        ASSERT_NE(alone->Request(eRequestTypeTranslateResult, &block), 0);
        EXPECT_EQ(w.Translation(i), block.GetTranslateText()) << i;
        EXPECT_EQ(w.Status(i), 0x0101) << i;
    }
    EXPECT_TRUE(Shown(40202));
    w.frame.engine = &w.engine;
    ExpectIdle(w);
}

// A key press or click waiting for the window ends a step's taking of the
// answers as they come: each answer then reaches the run by its own
// completion, behind the user's input, and the run still stores them all.
TEST_F(TrsRun, AStepTakesNoFurtherAnswerWhileTheUsersInputWaits) {
    Window& w = OpenWith({"One.", "Two.", "Three.", "Four.", "Five."});
    host.inputWaits = true;
    Run(w, kCmdTranslateAll);

    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(w.Translation(i),
                  w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
    }
    EXPECT_GE(std::count(delivered.begin(), delivered.end(), 0), 5);
    ExpectIdle(w);
}

// A click that comes while the engine answers as fast as the run stores is
// let in before the step takes another answer: each answer's step posts the
// next, so the window's queue never empties for the toolkit to hand the click
// out by itself. The click's stop ends the run there.
TEST_F(TrsRun, AClickWhileTheAnswersKeepComingIsLetInAndItsStopEndsTheRun) {
    Window& w = OpenWith({"One.", "Two.", "Three.", "Four.", "Five.", "Six.", "Seven."});
    StoredAtSendEngine watching(w);
    watching.atSend = [&](int stored) { host.inputWaits = host.inputWaits || stored == 2; };
    w.frame.engine = &watching;
    app.onPump = [&] {
        if (host.inputWaits) {
            host.inputWaits = false;
            w.Execute(kCmdTranslateStop);
        }
    };
    Run(w, kCmdTranslateAll);
    app.onPump = nullptr;

    EXPECT_FALSE(host.inputWaits) << "the click was let in";
    EXPECT_EQ(w.Translation(1), "One.");
    EXPECT_EQ(w.Translation(2), "Two.");
    for (int i : {5, 6, 7}) {
        EXPECT_EQ(w.Translation(i), "") << i;
    }
    EXPECT_TRUE(Shown(40208));
    EXPECT_EQ(LockBalance(w), 0);
    ExpectIdle(w);
}

// A stop between two steps, while one sentence is with the engine: every
// sentence answered before is stored whole, the one with the engine and
// those after it stay as they were, and its late answer changes nothing.
TEST_F(TrsRun, AStopWhileTheNextSentenceIsWithTheEngineLeavesNothingHalfStored) {
    Window& w = OpenWith({"One.", "Two.", "Three.", "Four."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    for (int answered = 0; answered < 2; ++answered) {
        w.engine.ReleaseHeld();
        DeliverAll();
    }
    ASSERT_EQ(w.engine.GetRequests(eRequestTypeTranslate).size(), 3u);
    w.Execute(kCmdTranslateStop);
    DeliverAll();
    w.engine.ReleaseHeld();
    DeliverAll();

    EXPECT_EQ(w.Translation(1), "One.");
    EXPECT_EQ(w.Translation(2), "Two.");
    EXPECT_EQ(w.Status(1), 0x0101);
    EXPECT_EQ(w.Status(2), 0x0101);
    for (int i : {3, 4}) {
        EXPECT_EQ(w.Translation(i), "") << i;
        EXPECT_EQ(w.Status(i), 0) << i;
    }
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeTranslate).size(), 3u);
    EXPECT_TRUE(Shown(40208));
    EXPECT_EQ(LockBalance(w), 0);
    ExpectIdle(w);
}

// The user's stop ends the run in its own command, wherever the run is: a
// sentence with the engine, between two sentences, or a step that let the
// stop in. Nothing the window has queued needs to run first, and what the
// run posted before reaches nothing afterwards.
TEST_F(TrsRun, AStopEndsTheRunInItsOwnCommand) {
    using Answer = CmtBridgeScriptedEngine::Answer;
    struct Case {
        const char* where;
        bool firstLocked;
        Answer answer;
        bool fromThePump;
    };
    const Case cases[] = {
        {"a sentence with the engine", false, CmtBridgeScriptedEngine::kAnswerHeld, false},
        {"between two sentences", true, CmtBridgeScriptedEngine::kAnswerHeld, false},
        {"a step that lets input in", false, CmtBridgeScriptedEngine::kAnswerAtOnce, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Window& w = Open();
        w.Add("One.", "", c.firstLocked ? 0x10 : 0);
        w.Add("Two.");
        w.Add("Three.");
        w.engine.SetAnswer(c.answer);
        app.onPump = [&w, &c] {
            if (c.fromThePump && w.IsTranslating() == 1) {
                w.Execute(kCmdTranslateStop);
            }
        };
        w.Caret(1);
        w.Execute(kCmdTranslateAll);
        if (!c.fromThePump) {
            ASSERT_EQ(w.IsTranslating(), 1);
            w.Execute(kCmdTranslateStop);
        }
        app.onPump = nullptr;
        EXPECT_EQ(w.IsTranslating(), 0);
        EXPECT_TRUE(Shown(40208));
        EXPECT_EQ(LockBalance(w), 0);
        ExpectIdle(w);

        w.engine.ReleaseHeld();
        DeliverAll();
        for (int i : {2, 3}) {
            EXPECT_EQ(w.Translation(i), "") << i;
        }
        ExpectIdle(w);
        Close(w);
    }
}

// What a stopped run had posted (its next step) reaches no new run of the
// window started before it arrives (the user's next command may come first).
TEST_F(TrsRun, TheRestOfAStopReachesNoLaterRunOfTheWindow) {
    Window& w = OpenWith({"One.", "Two.", "Three.", "Four."});
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    w.Execute(kCmdTranslateStop);
    ASSERT_TRUE(Deliver());
    ASSERT_EQ(w.IsTranslating(), 0) << "the stop ended the run";
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    DeliverAll();

    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(w.Translation(i),
                  w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
    }
    EXPECT_EQ(LockBalance(w), 0);
    ExpectIdle(w);
}

// While a sentence is with the engine the next ones are read, and the
// engine is told to expect those that are its: a step looks the sentence
// and those after it up in the memory at once, and what it looked up is
// looked up again by the next step after the window's events; the engine
// expects only sentences it is then asked for (not a memory hit, not a
// locked one), each step telling it again. A stop while one sentence is
// with the engine and the next are expected stores none of them, and the
// next run translates them.
TEST_F(TrsRun, TheSentenceAfterTheOneWithTheEngineIsReadOnceWhileItTranslates) {
    Window& w = OpenWith({"One.", "Two.", "Hit.", "Four."});
    w.Add("Locked.", "", 0x10);
    w.Add("Six.");
    host.memory.hits["Hit."] = {J("ヒット"), 1};
    host.options = {1, false, false};
    Run(w, kCmdTranslateAll);
    using Sources = std::vector<std::string>;
    EXPECT_EQ(host.memory.exactLookups,
              (std::vector<Sources>{{"One.", "Two.", "Hit.", "Four.", "Locked.", "Six."},
                                    {"Two.", "Hit.", "Four.", "Locked.", "Six."},
                                    {"Four.", "Locked.", "Six."},
                                    {"Six."}}));
    EXPECT_TRUE(host.memory.searches.empty());
    EXPECT_EQ(w.engine.GetAheadLists(), (std::vector<Sources>{{"Two."}, {"Four."}, {"Six."}}));
    EXPECT_EQ(w.Translation(3), J("ヒット"));
    for (int i : {1, 2, 4, 6}) {
        EXPECT_EQ(w.Translation(i),
                  w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
        EXPECT_EQ(w.Status(i), 0x0101) << i;
    }
    ExpectIdle(w);

    Window& stopped = OpenWith({"One.", "Two.", "Three.", "Four."});
    stopped.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    stopped.Caret(1);
    stopped.Execute(kCmdTranslateAll);
    stopped.engine.ReleaseHeld();
    DeliverAll();
    ASSERT_EQ(stopped.engine.GetAheadLists(),
              (std::vector<std::vector<std::string>>{{"Two.", "Three."}, {"Three.", "Four."}}));
    stopped.Execute(kCmdTranslateStop);
    DeliverAll();
    stopped.engine.ReleaseHeld();
    DeliverAll();
    EXPECT_EQ(stopped.Translation(1), "One.");
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(stopped.Translation(i), "") << i;
        EXPECT_EQ(stopped.Status(i), 0) << i;
    }
    stopped.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerAtOnce);
    stopped.Caret(2);
    stopped.Execute(kCmdTranslateAll);
    DeliverAll();
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(stopped.Translation(i),
                  stopped.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
        EXPECT_EQ(stopped.Status(i), 0x0101) << i;
    }
    EXPECT_EQ(LockBalance(stopped), 0);
    ExpectIdle(stopped);
}

// The engine's records of a run's sentences reach the work file at the end
// of each step: readable afterwards; on a full disk every sentence keeps
// its translation without a record, and the run's end says how many lost
// theirs from which sentence on.
TEST_F(TrsRun, EngineRecordsTheWorkFileCannotTakeAreDroppedAndReported) {
    auto translate = [this](Window& w) {
        for (const char* source : {"One.", "Two.", "Three."}) {
            w.Add(source);
            w.engine.ScriptTranslation(source, std::string("t-") + source,
                                       std::string("i-") + source);
        }
        Run(w, kCmdTranslateAll);
    };
    auto record = [](Window& w, int sentence) {
        char bytes[64] = {};
        int32_t length = 0;
        if (w.store()->GetEngineResult(sentence, nstore::ListMode::kSentences, &length, bytes,
                                       sizeof bytes, nullptr, 0, nullptr, 0) < 0) {
            return std::string("<unreadable>");
        }
        return std::string(bytes, static_cast<size_t>(length));
    };
    Window& roomy = Open();
    translate(roomy);
    EXPECT_EQ(record(roomy, 2), "i-Two.");
    EXPECT_FALSE(Shown(40331));

    Window& full = Open();
    ASSERT_TRUE(testsupport::FillDiskUnder(full.store()->GetWorkFile()->GetPath()));
    translate(full);
    for (int sentence = 1; sentence <= 3; ++sentence) {
        EXPECT_EQ(full.Translation(sentence), roomy.Translation(sentence)) << sentence;
        EXPECT_EQ(full.Status(sentence), 0x0101) << sentence;
        EXPECT_EQ(full.store()->GetBlobOffset(sentence, nstore::ListMode::kSentences), -1)
            << sentence;
    }
    ASSERT_TRUE(Shown(40331));
    const std::string said = display.Messages().back().text;
    EXPECT_NE(said.find(plat::Sjis("3 文の訳語の対応")), std::string::npos);
    EXPECT_NE(said.find(plat::Sjis("最初は 1 文目")), std::string::npos);
    ExpectIdle(full);
}

}  // namespace
}  // namespace trstest

namespace trstest {
namespace {

// Six English-to-Japanese windows in single-server mode: five slots, and the
// sixth window gets no run; Japanese-to-English windows still have theirs.
TEST_F(TrsRun, FiveSlotsPerDirectionAndTheLowestFreeOneIsReused) {
    std::vector<Window*> ej;
    for (int i = 0; i < 6; ++i) {
        ej.push_back(&Open(0));
    }
    CcmdTrsRegistry& registry = CcmdTrsRegistry::Instance();
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(registry.Find(&ej[i]->frame), nullptr);
        EXPECT_EQ(registry.Find(&ej[i]->frame)->runId, 36023 + i);
    }
    EXPECT_EQ(registry.Find(&ej[5]->frame), nullptr);
    Window& je = Open(1);
    ASSERT_NE(registry.Find(&je.frame), nullptr);
    EXPECT_EQ(registry.Find(&je.frame)->runId, 36028);

    Close(*ej[1]);
    Close(*ej[3]);
    EXPECT_EQ(registry.AllocRunId(0), 36024);
    Window& again = Open(0);
    EXPECT_EQ(registry.Find(&again.frame)->runId, 36024);
}

// A completion for a window in the background acts on that window, not on
// the active one.
TEST_F(TrsRun, BackgroundCompletionActsOnItsOwnWindow) {
    Window& back = Open();
    back.Add("Back.");
    back.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    back.Caret(1);
    back.Execute(kCmdTranslate);
    Window& front = Open();
    front.Add("Front.");
    app.activeChildFrame = &front.frame;
    back.engine.ReleaseHeld();
    DeliverAll();
    EXPECT_EQ(back.Translation(1), "Back.");
    EXPECT_EQ(front.Translation(1), "");
    ExpectIdle(back);
    EXPECT_EQ(LockBalance(back), 0);
    EXPECT_EQ(sinkless, 0);
}

TEST_F(TrsRun, LockedSentencesAreSkippedAndCountedSeparatorsNeverTranslated) {
    Window& w = Open();
    w.Add("First.");
    w.Add("Locked.", "", 0x10);
    w.Add("----", "", 0x08);
    w.Add("Last.");
    Run(w, kCmdTranslateAll);
    // The progress line is not written over with a notice for each of them.
    EXPECT_FALSE(Shown(40209));
    EXPECT_FALSE(Shown(40326));
    EXPECT_EQ(w.Translation(1), "First.");
    EXPECT_EQ(w.Translation(2), "");
    EXPECT_EQ(w.Translation(3), "Last.");
    EXPECT_EQ(w.store()->GetText(3, nstore::Side::kTarget, nstore::ListMode::kElements),
              std::string());
    ASSERT_TRUE(Shown(40272));
    const CmsgMessage end = display.Messages().back();
    EXPECT_EQ(end.id, 40272u);
    EXPECT_NE(end.text.find("1"), std::string::npos);
    EXPECT_EQ(w.Status(2), 0x10);
    ExpectIdle(w);
}

// A run over locked sentences only does not report them as translated.
TEST_F(TrsRun, ARunOverLockedSentencesOnlySaysTheyAreNotTranslated) {
    Window& w = Open();
    w.Add("Locked.", "", 0x10);
    w.Add("Also locked.", "", 0x02);
    Run(w, kCmdTranslateAll);
    EXPECT_EQ(w.Translation(1), "");
    EXPECT_EQ(w.Translation(2), "");
    EXPECT_FALSE(Shown(40272));
    EXPECT_EQ(display.Messages().back().id, 40209u) << display.Messages().back().text;
    ExpectIdle(w);
}

TEST_F(TrsRun, OneLockedSentenceSaysSoAndNothingElse) {
    Window& w = Open();
    w.Add("Locked.", "", 0x02);
    Run(w, kCmdTranslate);
    EXPECT_EQ(MessageIds(), (std::vector<unsigned>{40209}));
    // The status line is not written over the notice afterwards.
    for (const std::size_t shownBefore : ui.writtenAfter) {
        EXPECT_EQ(shownBefore, 0u);
    }
    ExpectIdle(w);
    EXPECT_EQ(LockBalance(w), 0);
}

TEST_F(TrsRun, ALongSentenceIsSplitAndTheRunCoversBothParts) {
    Window& w = Open();
    std::string longSource;
    for (int i = 0; i < 204; ++i) {
        longSource += "word ";
    }
    longSource += "words";  // 1025 visible characters
    w.Add(longSource);
    Run(w, kCmdTranslate);
    EXPECT_EQ(w.store()->GetSentCount(), 2);
    EXPECT_FALSE(w.Translation(1).empty());
    EXPECT_FALSE(w.Translation(2).empty());
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeTranslate).size(), 2u);
    ExpectIdle(w);
}

// What a step reads ahead serves that step only: a sentence the user
// changes between two steps, after the engine was told to expect it, goes
// to the engine with its new text and gets that text's translation. A
// sentence split for length ends the reading ahead, so the sentences after
// it are read by their new numbers.
TEST_F(TrsRun, SentencesReadAheadServeOnlyTheirStepAndStopAtASplit) {
    Window& w = OpenWith({"One.", "Two.", "Three.", "Four."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    DeliverAll();
    ASSERT_EQ(w.engine.GetAheadLists(),
              (std::vector<std::vector<std::string>>{{"Two.", "Three."}}));
    ASSERT_EQ(w.store()->SetText(3, nstore::Side::kSource, "Changed.", nstore::ListMode::kSentences,
                                 1, 0),
              0);
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerAtOnce);
    w.engine.ReleaseHeld();
    DeliverAll();
    std::vector<std::string> sent;
    for (const auto& request : w.engine.GetRequests(eRequestTypeTranslate)) {
        sent.push_back(request.block.GetTranslateOriginalText());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"One.", "Two.", "Changed.", "Four."}));
    EXPECT_EQ(w.Translation(3), "Changed.");
    ExpectIdle(w);

    std::string longOne;
    for (int i = 0; i < 150; ++i) {
        longOne += "Words go on, ";
    }
    longOne += "and end.";
    Window& split = OpenWith({"One.", "Two.", "Three.", longOne, "Five.", "Six."});
    Run(split, kCmdTranslateAll);
    ASSERT_EQ(split.store()->GetSentCount(), 7);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FALSE(split.Translation(i).empty()) << i;
        EXPECT_EQ(split.Status(i), 0x0101) << i;
    }
    EXPECT_EQ(split.Translation(6), "Five.");
    EXPECT_EQ(split.Translation(7), "Six.");
    ExpectIdle(split);
}

// A step looks several sentences up in the memory at once, but their
// answers serve that step only: a pair deleted before a later step is not
// used by it, and one added is.
TEST_F(TrsRun, MemoryAnswersLookedUpAheadServeOnlyTheirStep) {
    Window& w = OpenWith({"One.", "Hit.", "Three.", "New."});
    host.memory.hits["Hit."] = {J("ヒット"), 1};
    host.options = {1, false, false};
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    DeliverAll();
    ASSERT_EQ(host.memory.exactLookups,
              (std::vector<std::vector<std::string>>{{"One.", "Hit.", "Three.", "New."}}));
    host.memory.hits.erase("Hit.");
    host.memory.hits["New."] = {J("新しい"), 1};
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerAtOnce);
    w.engine.ReleaseHeld();
    DeliverAll();
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(w.Translation(i),
                  w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
        EXPECT_EQ(w.Status(i), 0x0101) << i;
    }
    EXPECT_EQ(w.Translation(4), J("新しい"));
    ExpectIdle(w);
}

// Shift held when the run starts: no sentence is looked up in the memory,
// even in a document that only searches the memory.
TEST_F(TrsRun, ShiftAtStartMeansNoMemoryLookup) {
    Window& w = Open();
    w.Add("Hit.");
    host.memory.hits["Hit."] = {J("ヒット"), 1};
    host.options = {1, true, false};
    host.keys.shift = true;
    Run(w, kCmdTranslate);
    EXPECT_TRUE(host.memory.searches.empty());
    EXPECT_TRUE(host.memory.exactLookups.empty());
    EXPECT_EQ(w.Translation(1), "Hit.");
    ExpectIdle(w);
}

TEST_F(TrsRun, MemoryOnlyDocumentLeavesMissesEmpty) {
    Window& w = Open();
    w.Add("Hit.");
    w.Add("Miss.", "old");
    host.memory.hits["Hit."] = {J("ヒット"), 1};
    host.options = {1, true, false};
    Run(w, kCmdTranslateAll);
    EXPECT_EQ(w.Translation(1), J("ヒット"));
    EXPECT_EQ(w.Translation(2), "");
    EXPECT_TRUE(w.engine.GetRequests(eRequestTypeTranslate).empty());
    EXPECT_TRUE(Shown(40308));
    ExpectIdle(w);
}

// The translation-output switches decide what a run takes from the memory:
// without the exact switch no exact match is looked up, and with no memory
// switch the memory is not asked at all.
TEST_F(TrsRun, TheOutputSwitchesDecideWhatTheMemoryIsAskedFor) {
    const struct {
        int flags;
        std::vector<int> searched;
        const char* translation;
    } table[] = {
        {0x01, {}, "ヒット"},
        {0x02, {0x02}, "ヒット"},
        {0x00, {}, nullptr},
    };
    for (const auto& row : table) {
        Window& w = Open();
        w.Add("Hit.");
        host.memory.hits["Hit."] = {J("ヒット"), row.flags == 0x01 ? 1 : 2};
        host.memory.exactLookups.clear();
        host.memory.searchFlags.clear();
        host.options = {row.flags, false, false};
        Run(w, kCmdTranslateAll);
        EXPECT_EQ(host.memory.exactLookups.empty(), (row.flags & 0x01) == 0) << row.flags;
        EXPECT_EQ(host.memory.searchFlags, row.searched) << row.flags;
        if (row.translation != nullptr) {
            EXPECT_EQ(w.Translation(1), J(row.translation)) << row.flags;
            EXPECT_TRUE(w.engine.GetRequests(eRequestTypeTranslate).empty()) << row.flags;
        } else {
            EXPECT_EQ(w.engine.GetRequests(eRequestTypeTranslate).size(), 1u);
        }
        ExpectIdle(w);
        Close(w);
    }
}

TEST_F(TrsRun, MemoryHitKindsGiveTheirStatusWords) {
    const struct {
        int kind;
        int status;
    } table[] = {{1, 0x0201}, {2, 0x0401}, {4, 0x0301}, {3, 0x0001}, {0, 0x0001}};
    for (const auto& row : table) {
        Window& w = Open();
        w.Add("Hit.", "", 0x04);
        host.memory.hits["Hit."] = {J("ヒット"), row.kind};
        host.options = {1, false, false};
        w.Caret(1);
        w.Execute(kCmdTranslate);
        DeliverAll();
        EXPECT_EQ(w.Status(1), row.status) << row.kind;
        EXPECT_EQ(w.Translation(1), J("ヒット"));
        EXPECT_TRUE(w.engine.GetRequests(eRequestTypeTranslate).empty());
        ExpectIdle(w);
        Close(w);
    }
}

// A busy memory is not asked; the sentence goes to the engine and the end
// message counts it.
TEST_F(TrsRun, BusyMemoryIsCounted) {
    Window& w = OpenWith({"One.", "Two."});
    host.options = {1, false, false};
    host.memory.busy = true;
    Run(w, kCmdTranslateAll);
    EXPECT_TRUE(host.memory.searches.empty());
    EXPECT_TRUE(host.memory.exactLookups.empty());
    EXPECT_EQ(display.Messages().back().id, 40274u);
    ExpectIdle(w);
}

// A memory another program holds is left out of the run's lookups; the
// sentences go to the engine, and the run names the file once at its end,
// whether it ends or is stopped; the next run tells again.
TEST_F(TrsRun, AMemoryInUseIsNamedOnceARun) {
    const auto told = [&] {
        std::vector<std::string> texts;
        for (const CmsgMessage& m : display.Messages()) {
            if (m.id == 40311u) {
                texts.push_back(m.text);
            }
        }
        return texts;
    };
    const std::string text =
        J("次の翻訳メモリのファイルはほかのプログラムが使用中のため、この翻訳"
          "では検索しませんでした。ほかのプログラムが使い終わってから、もう"
          "一度翻訳してください。\n/tm/shared.tmdb");
    Window& w = OpenWith({"One.", "Two.", "Three."});
    host.options = {1, false, false};
    host.memory.held = "/tm/shared.tmdb";
    Run(w, kCmdTranslateAll);
    EXPECT_EQ(told(), std::vector<std::string>{text});
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeTranslate).size(), 3u);
    ExpectIdle(w);
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    w.Execute(kCmdTranslateStop);
    DeliverAll();
    EXPECT_TRUE(Shown(40208));
    EXPECT_EQ(told(), (std::vector<std::string>{text, text}));
    ExpectIdle(w);
}

TEST_F(TrsRun, StopDuringEngineRequestBreaksAndUnlocksOnce) {
    Window& w = OpenWith({"One.", "Two."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    EXPECT_EQ(host.timers.Running(), 1u);
    // The toolbars learn at once that the stop may be chosen.
    EXPECT_EQ(host.runStateChanges, 1);
    w.Execute(kCmdTranslateStop);
    DeliverAll();
    EXPECT_EQ(host.runStateChanges, 2);
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeBreakTranslate).size(), 1u);
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeUnLock).size(), 1u);
    EXPECT_EQ(LockBalance(w), 0);
    EXPECT_EQ(host.timers.Running(), 0u);
    EXPECT_TRUE(Shown(40208));
    EXPECT_EQ(ui.waitDepth, 0);
    ExpectIdle(w);
    // A stop while idle does nothing at all.
    const size_t requests = w.engine.GetRequests().size();
    w.Execute(kCmdTranslateStop);
    DeliverAll();
    EXPECT_EQ(w.engine.GetRequests().size(), requests);
    EXPECT_EQ(host.runStateChanges, 2);
}

// The first step lets the user's input in: a stop there finds its command
// already live (the window runs a key's or a button's command only when the
// command is enabled), and stops the run.
TEST_F(TrsRun, TheStopIsLiveWhenTheFirstStepLetsInputIn) {
    Window& w = OpenWith({"One.", "Two.", "Three."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
    std::vector<int> changesAtPumps;
    int translatingAtFirstPump = -1;
    app.onPump = [&] {
        changesAtPumps.push_back(host.runStateChanges);
        if (changesAtPumps.size() == 1) {
            translatingAtFirstPump = w.IsTranslating();
            w.Execute(kCmdTranslateStop);
        }
    };
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    DeliverAll();
    app.onPump = nullptr;
    ASSERT_FALSE(changesAtPumps.empty());
    EXPECT_EQ(translatingAtFirstPump, 1);
    EXPECT_EQ(changesAtPumps.front(), 1);
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeUnLock).size(), 1u);
    EXPECT_EQ(host.runStateChanges, 2);
    ExpectIdle(w);
}

TEST_F(TrsRun, StopAfterAMemoryHitStopsTheMemoryNotTheEngine) {
    Window& w = OpenWith({"Hit.", "Two."});
    host.memory.hits["Hit."] = {J("ヒット"), 1};
    host.options = {1, false, false};
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    w.Execute(kCmdTranslateStop);
    DeliverAll();
    EXPECT_EQ(host.memory.stops, 1);
    EXPECT_TRUE(w.engine.GetRequests(eRequestTypeBreakTranslate).empty());
    EXPECT_EQ(LockBalance(w), 0);
    ExpectIdle(w);
}

// A completion reaches its run through the sink the run holds while it goes
// on: the answer it waits for once, however often that is posted; an
// earlier request's number not at all; and once the run has ended its sink
// is gone, so what is still posted to it reaches nothing, not even the next
// run of the same window.
TEST_F(TrsRun, ACompletionReachesItsRunOnceAndNothingAfterTheRunEnds) {
    Window& w = OpenWith({"One.", "Two."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    const DcmdTrsFrameRun& run = *CcmdTrsRegistry::Instance().Find(&w.frame);
    const std::weak_ptr<plat::CompletionSink> sink = run.sink;
    const std::uint32_t first = run.sequence;
    ASSERT_FALSE(sink.expired());
    auto reads = [&w] { return w.engine.GetRequests(eRequestTypeTranslateResult).size(); };

    // The engine's completion and a second one for the same request (as a
    // watchdog's racing it): the answer is read and stored once.
    w.engine.ReleaseHeld();
    host.poster.PostCompletion(sink, first);
    DeliverAll();
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(host.waitEnds, 1);
    const std::uint32_t second = run.sequence;
    ASSERT_NE(second, first);
    // The first request's number again, while the second sentence is with
    // the engine: nothing is read and nothing moves.
    host.poster.PostCompletion(sink, first);
    DeliverAll();
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(host.waitEnds, 1);
    EXPECT_TRUE(run.requestPending);
    EXPECT_EQ(w.Translation(1), "One.");
    EXPECT_EQ(w.Translation(2), "");

    w.engine.ReleaseHeld();
    DeliverAll();
    EXPECT_EQ(reads(), 2u);
    EXPECT_EQ(w.Translation(2), "Two.");
    ExpectIdle(w);
    EXPECT_TRUE(sink.expired());
    EXPECT_EQ(sinkless, 0);

    // The finished run's last number, and then the same while the window's
    // next run waits for its own first answer.
    const size_t shown = display.Messages().size();
    const int ends = host.waitEnds;
    host.poster.PostCompletion(sink, second);
    DeliverAll();
    EXPECT_EQ(sinkless, 1);
    EXPECT_EQ(display.Messages().size(), shown);
    w.Caret(1);
    w.Execute(kCmdTranslate);
    ASSERT_NE(run.sink, nullptr);
    host.poster.PostCompletion(sink, run.sequence);
    DeliverAll();
    EXPECT_EQ(sinkless, 2);
    EXPECT_EQ(reads(), 2u);
    EXPECT_EQ(host.waitEnds, ends);
    EXPECT_TRUE(run.requestPending);
    w.engine.ReleaseHeld();
    DeliverAll();
    EXPECT_EQ(reads(), 3u);
    ExpectIdle(w);
    EXPECT_EQ(LockBalance(w), 0);
}

// The engine never answers: the watchdog breaks the request and the run
// goes on; the late completion that still comes is stored nowhere.
TEST_F(TrsRun, WatchdogBreaksAndLateCompletionIsDropped) {
    Window& w = OpenWith({"Slow.", "Fast."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    const DcmdTrsFrameRun& run = *CcmdTrsRegistry::Instance().Find(&w.frame);
    const std::weak_ptr<plat::CompletionSink> sink = run.sink;
    const std::uint32_t first = run.sequence;
    ASSERT_EQ(host.timers.Running(), 1u);
    EXPECT_EQ(host.timers.PeriodOf(host.timers.LastId()), 90000);
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    host.timers.FireAll();
    Deliver();  // the watchdog's completion
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeBreakTranslate).size(), 1u);
    EXPECT_EQ(w.Translation(1), "");
    // The late completion of the first request arrives while the second runs.
    const size_t reads = w.engine.GetRequests(eRequestTypeTranslateResult).size();
    host.poster.PostCompletion(sink, first);
    Deliver();
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeTranslateResult).size(), reads);
    EXPECT_EQ(w.Translation(1), "");
    EXPECT_EQ(w.Translation(2), "");
    w.engine.ReleaseHeld();
    DeliverAll();
    EXPECT_EQ(w.Translation(1), "");
    EXPECT_EQ(w.Translation(2), "Fast.");
    EXPECT_TRUE(Shown(40275));
    ExpectIdle(w);
    EXPECT_EQ(LockBalance(w), 0);
}

TEST_F(TrsRun, ClosingTheWindowDuringARunGivesEverythingBack) {
    Window& w = OpenWith({"One.", "Two."});
    w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
    w.Caret(1);
    w.Execute(kCmdTranslateAll);
    Close(w);
    EXPECT_EQ(LockBalance(w), 0);
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeBreakTranslate).size(), 1u);
    EXPECT_EQ(host.timers.Running(), 0u);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_EQ(CcmdTrsRegistry::Instance().Find(&w.frame), nullptr);
    DeliverAll();
}

// The window goes away while its step pumps messages: the step returns at
// once and touches nothing of the window.
TEST_F(TrsRun, WindowClosedInsideAStepEndsItsRun) {
    Window& w = OpenWith({"One.", "Two."});
    w.Caret(1);
    host.poster.PostCommand(CmdTrsFrameTarget(&w.frame), kCmdTrsClearState);
    app.pumpDelivers = true;
    w.Execute(kCmdTranslateAll);
    EXPECT_EQ(CcmdTrsRegistry::Instance().Find(&w.frame), nullptr);
    EXPECT_EQ(LockBalance(w), 0);
    EXPECT_TRUE(w.engine.GetRequests(eRequestTypeTranslate).empty());
    app.pumpDelivers = false;
    DeliverAll();
}

TEST_F(TrsRun, RefusedLockEndsTheStartWithTheEnginesCode) {
    Window& w = Open();
    w.Add("One.");
    w.engine.RefuseRequest(eRequestTypeLock, mtcode::kLockedByOther);
    Run(w, kCmdTranslate);
    EXPECT_TRUE(w.engine.GetRequests(eRequestTypeUnLock).empty());
    EXPECT_EQ(display.Messages().size(), 1u);
    EXPECT_EQ(ui.waitDepth, 0);
    ExpectIdle(w);
}

// A refused translation request that is not fatal passes the sentence over
// and the run goes on; a fatal one stops the run.
TEST_F(TrsRun, RefusedRequestsSkipOrStop) {
    Window& w = OpenWith({"One.", "Two."});
    w.engine.RefuseRequest(eRequestTypeTranslate, mtcode::kSentenceTooLong);
    Run(w, kCmdTranslateAll);
    EXPECT_EQ(w.Translation(1), "");
    EXPECT_EQ(w.Translation(2), "Two.");
    EXPECT_TRUE(Shown(40275));
    ExpectIdle(w);

    Window& v = OpenWith({"One.", "Two."});
    v.engine.RefuseRequest(eRequestTypeTranslate, mtcode::kNotConnected);
    Run(v, kCmdTranslateAll);
    EXPECT_EQ(v.Translation(2), "");
    EXPECT_TRUE(Shown(40215));
    EXPECT_EQ(LockBalance(v), 0);
    ExpectIdle(v);
}

// A result refused as too long is retried once with the sentence split at
// its comma; the step does not go on twice.
TEST_F(TrsRun, TooLongResultIsRetriedOnceWithCommaPhrases) {
    Window& w = OpenWith({"This is the first half, and this is the second half.", "Next."});
    w.engine.RefuseRequest(eRequestTypeTranslateResult, mtcode::kSentenceTooLong);
    Run(w, kCmdTranslateAll);
    EXPECT_EQ(w.engine.GetRequests(eRequestTypeTranslate).size(), 3u);
    EXPECT_GT(w.engine.GetRequests(eRequestTypeTranslate)[1].block.GetTranslatePhraseOrg()[0], 0);
    EXPECT_FALSE(w.Translation(1).empty());
    EXPECT_EQ(w.Translation(2), "Next.");
    ExpectIdle(w);
}

TEST_F(TrsRun, OptionRunsSendTheirOptionShiftedForJapaneseSource) {
    Window& ej = Open(0);
    ej.Add("Title.");
    Run(ej, 36057);
    EXPECT_EQ(ej.engine.GetRequests(eRequestTypeTranslate)[0].block.GetTranslateOption(), 1);
    EXPECT_EQ(ej.store()->GetOptionCode(1, nstore::ListMode::kSentences), 1);
    EXPECT_EQ(display.Messages().back().id, 40252u);

    Window& je = Open(1);
    je.Add(J("本です。"));
    Run(je, 36150);
    EXPECT_EQ(je.engine.GetRequests(eRequestTypeTranslate)[0].block.GetTranslateOption(), 13 << 4);
    EXPECT_EQ(display.Messages().back().id, 40258u);
}

TEST_F(TrsRun, MultiServerRunsPostToTheirFrame) {
    app.multiServer = true;
    Window& a = Open();
    Window& b = Open();
    EXPECT_EQ(CcmdTrsRegistry::Instance().Find(&a.frame)->runId, 36042);
    EXPECT_EQ(CcmdTrsRegistry::Instance().Find(&b.frame)->runId, 36042);
    a.Add("A.");
    b.Add("B.");
    a.Caret(1);
    b.Caret(1);
    a.Execute(kCmdTranslate);
    b.Execute(kCmdTranslate);
    DeliverAll();
    EXPECT_EQ(a.Translation(1), "A.");
    EXPECT_EQ(b.Translation(1), "B.");
    ExpectIdle(a);
    ExpectIdle(b);

    host.canStart = false;
    a.Execute(kCmdTranslate);
    EXPECT_EQ(display.Messages().back().id, 42004u);
    EXPECT_EQ(a.IsTranslating(), 0);
}

// Two windows of one direction translate at once, each with its own run, and
// Stop in one ends that run only: the other takes its answers to the end.
TEST_F(TrsRun, MultiServerWindowsTranslateTogetherAndStopAlone) {
    app.multiServer = true;
    Window& a = OpenWith({"A one.", "A two.", "A three."});
    Window& b = OpenWith({"B one.", "B two.", "B three."});
    for (Window* w : {&a, &b}) {
        w->engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
        w->Caret(1);
        w->Execute(kCmdTranslateAll);
    }
    EXPECT_EQ(a.IsTranslating(), 1);
    EXPECT_EQ(b.IsTranslating(), 1);

    a.Execute(kCmdTranslateStop);
    DeliverAll();
    EXPECT_EQ(a.IsTranslating(), 0);
    EXPECT_EQ(b.IsTranslating(), 1);

    a.engine.ReleaseHeld();
    b.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerAtOnce);
    b.engine.ReleaseHeld();
    DeliverAll();
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(a.Translation(i), "") << i;
        EXPECT_EQ(b.Translation(i),
                  b.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences))
            << i;
    }
    EXPECT_EQ(LockBalance(a), 0);
    EXPECT_EQ(LockBalance(b), 0);
    ExpectIdle(a);
    ExpectIdle(b);
}

}  // namespace
}  // namespace trstest
