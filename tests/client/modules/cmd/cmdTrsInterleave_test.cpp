// Runs in two windows driven by a seeded random order of completions,
// stops, watchdog expiries, window closes, new windows, new runs and nested
// message pumps. Whatever the order, once nothing is left to deliver: no
// window holds the engine's lock, no run record is busy, and every
// sentence's translation is its own (the engine translates a sentence to
// itself, the memory to its hit).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "trsFixture.h"

namespace trstest {
namespace {

class TrsInterleave : public TrsTest {
  protected:
    static constexpr int kSentences = 6;

    Window& NewWindow() {
        Window& w = Open(0);
        // Held answers wait in the engine until ReleaseHeld, which lets the random steps decide
        // when a translation completes.
        w.engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
        // The number goes into the text, so a translation that lands in the wrong window differs
        // from the source there. The memory hits for W1 and W2 count on it.
        const int number = static_cast<int>(windows.size());
        for (int i = 1; i <= kSentences; ++i) {
            w.Add("W" + std::to_string(number) + " sentence " + std::to_string(i) + ".");
        }
        return w;
    }

    // Forgets every window and posted command; two new windows.
    std::vector<Window*> StartOver() {
        windows.clear();
        CcmdTrsRegistry::Instance().DeleteAllRunSlots();
        // Take removes a posted command without running it; delivered now, it could reach a window
        // that is gone.
        while (host.poster.Take()) {
        }
        // A braced list is evaluated from left to right, so the first window is W1 and the second
        // W2.
        return {&NewWindow(), &NewWindow()};
    }
    // Gives 0 to n - 1; n must not be 0. The C++ standard fixes the values of mt19937 but not
    // those of the library's distributions, so the plain remainder gives the same order for a seed
    // with any standard library.
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    // An engine's completion delivered before, posted again: its run may
    // have gone on to another request, or ended.
    void PostLateAnswer() {
        // With no answer yet, pick(0) would divide by zero.
        if (!answers.empty()) {
            const QueuedCommandPoster::Posted& late =
                answers[static_cast<size_t>(pick(static_cast<int>(answers.size())))];
            host.poster.PostCompletion(late.sink, late.sequence);
        }
    }

    // Delivers, completes and expires until nothing can happen any more.
    void Settle() {
        // The order matters: queued commands first, held answers next, timers last, because an
        // expiry could end a run whose answer was merely waiting. The bound turns an endless
        // exchange into a failure.
        for (int round = 0; round < 100000; ++round) {
            if (Deliver()) {
                continue;
            }
            bool released = false;
            for (auto& w : windows) {
                if (w->engine.GetRequests(eRequestTypeTranslate).empty()) {
                    continue;
                }
                // A release that posts nothing is not progress. Comparing the pending count lets
                // the loop go on to the timers instead of asking the engines again and again.
                const size_t before = host.poster.Pending();
                w->engine.ReleaseHeld();
                released = released || host.poster.Pending() > before;
            }
            if (released) {
                continue;
            }
            if (host.timers.Running() > 0) {
                host.timers.FireAll();
                continue;
            }
            return;
        }
        FAIL() << "the runs never settled";
    }

    std::mt19937 random;

    // An empty translation is allowed, because a stop, an expiry or a close may leave a sentence
    // undone. "W1 sentence 2." may hold its own text or the memory's, while the text of another
    // sentence fails.
    void ExpectOwnTranslations(Window& w) {
        for (int i = 1; i <= w.store()->GetSentCount(); ++i) {
            const std::string source =
                w.store()->GetText(i, nstore::Side::kSource, nstore::ListMode::kSentences);
            const std::string translation = w.Translation(i);
            auto hit = host.memory.hits.find(source);
            const bool own =
                translation.empty() || translation == source ||
                (hit != host.memory.hits.end() && translation == hit->second.translation);
            EXPECT_TRUE(own) << "sentence " << i << ": " << source << " -> " << translation;
        }
    }
};

TEST_F(TrsInterleave, InvariantsHoldInEveryOrder) {
    const int runCommands[] = {kCmdTranslate, kCmdTranslateRun, kCmdTranslateAll, 36057};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::vector<Window*> open = StartOver();
        host.memory.hits = {{"W1 sentence 2.", {J("メモリ"), 2}},
                            {"W2 sentence 3.", {J("メモリ"), 4}}};

        for (int step = 0; step < 200; ++step) {
            Window& w = *open[static_cast<size_t>(pick(2))];
            // In about one step out of four a nested message pump delivers what is queued, so
            // completions can arrive in the middle of a command.
            app.pumpDelivers = pick(4) == 0;
            switch (pick(9)) {
                case 0:
                    app.activeChildFrame = &w.frame;
                    w.Caret(1 + pick(kSentences));
                    host.keys.shift = pick(3) == 0;
                    host.options = {pick(2), false, pick(2) == 0};
                    host.memory.busy = pick(4) == 0;
                    w.Execute(runCommands[pick(4)]);
                    break;
                case 1:
                // Three of the nine draws deliver, so that the runs get on between the
                // disturbances.
                case 2:
                case 3:
                    Deliver();
                    break;
                case 4:
                    w.engine.ReleaseHeld();
                    break;
                case 5:
                    w.Execute(kCmdTranslateStop);
                    break;
                case 6:
                    if (host.timers.Running() > 0) {
                        host.timers.Fire(host.timers.LastId());
                    }
                    break;
                case 7:
                    if (pick(4) == 0) {
                        Close(w);
                        // The lock must be back as soon as the window has closed, not just after
                        // everything has settled.
                        EXPECT_EQ(LockBalance(w), 0);
                        std::replace(open.begin(), open.end(), &w, &NewWindow());
                    }
                    break;
                default:
                    PostLateAnswer();
                    break;
            }
        }
        // With nested delivery off, Settle alone decides the order from here.
        app.pumpDelivers = false;
        Settle();
        for (auto& w : windows) {
            EXPECT_EQ(LockBalance(*w), 0);
            ExpectOwnTranslations(*w);
        }
        for (Window* w : open) {
            ExpectIdle(*w);
        }
        EXPECT_EQ(ui.waitDepth, 0);
        // Stops at the first failing seed, which the trace names; running that seed again repeats
        // the same choices.
        if (HasFailure()) {
            return;
        }
    }
}

// Without stops, closes or expiries, late completions and nested pumps
// lose no sentence: every one of a whole-document run is translated.
TEST_F(TrsInterleave, StrayCompletionsLoseNoSentence) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::vector<Window*> open = StartOver();
        // Both whole-document runs start before the first random step and share one queue. This
        // test sets no memory hits, so a translation must equal its source, and an empty one fails
        // below.
        for (Window* w : open) {
            app.activeChildFrame = &w->frame;
            w->Caret(1);
            w->Execute(kCmdTranslateAll);
        }
        for (int step = 0; step < 300; ++step) {
            Window& w = *open[static_cast<size_t>(pick(2))];
            app.pumpDelivers = pick(4) == 0;
            // Half of the draws deliver; the others release held answers or post an old one again.
            // Settle finishes what the 300 steps leave over.
            switch (pick(4)) {
                case 0:
                    w.engine.ReleaseHeld();
                    break;
                case 1:
                    PostLateAnswer();
                    break;
                default:
                    Deliver();
                    break;
            }
        }
        app.pumpDelivers = false;
        Settle();
        for (Window* w : open) {
            for (int i = 1; i <= kSentences; ++i) {
                EXPECT_EQ(w->Translation(i), w->store()->GetText(i, nstore::Side::kSource,
                                                                 nstore::ListMode::kSentences))
                    << i;
            }
            ExpectIdle(*w);
        }
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace trstest
