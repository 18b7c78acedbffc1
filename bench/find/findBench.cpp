// Find next and replace all in the editor pane on a document of 100,000
// sentence pairs, with plain strings and regular expressions. One sentence
// in ten holds the word looked for (10,000 replacements per replace all);
// the find-next figures search from the top to the only match, in the last
// sentence. Goal: replace all under one second for 10,000 replacements.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/find/findReplaceDlgCore.h"
#include "support/benchPaneHost.h"
#include "support/editorDocument.h"

namespace {

// Times searches and replacements over one in-memory document that the four benchmarks share.
// Doc() builds it on first use, planting the words to look for while the sentences are filled in.
// The find benchmarks only move the caret and selection, while the replace benchmarks change the
// text and put it back after each pass, so a later pass or benchmark meets the same matches.
// Search strings go into the pane's find state before each search, and flags and replacement text
// are passed with the call.
constexpr int kPairs = 100000;

struct Document {
    Document() {
        folder = std::filesystem::temp_directory_path() / "tolvane-find-bench";
        std::filesystem::create_directories(folder);
        pane = std::make_unique<CeditNEditBase>();
        pane->Create(&view, &host, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                     nullptr, 4, "/", (folder.string() + "/").c_str());
        benchsupport::FillEditorDocument(*pane->GetStore(), kPairs,
                                         [](int sentence, int word, int words, std::string& src) {
                                             // Sentences 10, 20 and so on up to 100,000 get the
                                             // word in their middle, which makes the 10,000
                                             // matches that ReplaceEveryNeedle checks for.
                                             if (word == words / 2 && sentence % 10 == 0) {
                                                 src += "needle ";
                                             }
                                             if (word == words - 1 && sentence == kPairs) {
                                                 src += "haystack";
                                             }
                                         });
        pane->GetDisplay()->ResetDigits();
        pane->ScrollToSentence(1);
        dialog = std::make_unique<CfindReplaceDlgCore>(pane.get(), nullptr, nullptr, 0);
    }
    ~Document() {
        // The dialog was given a raw pointer to the pane, so it goes first; the pane goes before
        // the folder it was created with.
        dialog.reset();
        pane.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    benchsupport::BenchView view;
    benchsupport::BenchPaneHost host;
    std::unique_ptr<CeditNEditBase> pane;
    std::unique_ptr<CfindReplaceDlgCore> dialog;
};

Document& Doc() {
    static Document doc;
    return doc;
}

void FindToTheLastSentence(benchmark::State& state, const char* text, int flags) {
    CeditNEditBase& pane = *Doc().pane;
    pane.GetFindState().strings = {text};
    for (auto _ : state) {
        // Without this reset, the second pass would start at the match the first one left the
        // caret on instead of crossing the whole document.
        pane.ClearSelection(0);
        pane.SetCaretPos({.sentence = 1});
        const int found = pane.FindNext(flags, nullptr, nullptr, 0);
        if (found <= 0 || pane.GetCaretSentence() != kPairs) {
            state.SkipWithError("the match was not found");
        }
    }
    state.counters["sentences"] = kPairs;
}

void BM_FindNextPlain(benchmark::State& state) {
    FindToTheLastSentence(state, "haystack", 0x02);
}
BENCHMARK(BM_FindNextPlain)->Unit(benchmark::kMillisecond);

void BM_FindNextRegExp(benchmark::State& state) {
    // The dot stands for the "s" of "haystack". Both regular expression runs use the plain run's
    // flags plus 0x10.
    FindToTheLastSentence(state, "hay.tack", 0x12);
}
BENCHMARK(BM_FindNextRegExp)->Unit(benchmark::kMillisecond);

// Each timed pass replaces the 10,000 needles; an untimed pass puts them
// back.
void ReplaceEveryNeedle(benchmark::State& state, const char* pattern, const char* back, int flags) {
    CeditNEditBase& pane = *Doc().pane;
    for (auto _ : state) {
        pane.GetFindState().strings = {pattern};
        const int count = pane.ReplaceAll(flags, "thread");
        state.PauseTiming();
        if (count != kPairs / 10) {
            state.SkipWithError("not every needle was replaced");
        }
        // back must be the literal word the timed pass wrote, "thread", so plain flags restore the
        // text even after a regular expression run.
        pane.GetFindState().strings = {back};
        pane.ReplaceAll(0x0B, "needle");
        state.ResumeTiming();
    }
    state.counters["replacements"] = kPairs / 10;
}

void BM_ReplaceAllPlain(benchmark::State& state) {
    ReplaceEveryNeedle(state, "needle", "thread", 0x0B);
}
BENCHMARK(BM_ReplaceAllPlain)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplaceAllRegExp(benchmark::State& state) {
    // "e+" takes both letters of "needle", so this matches the same 10,000 places as the plain
    // run.
    ReplaceEveryNeedle(state, "ne+dle", "thread", 0x1B);
}
BENCHMARK(BM_ReplaceAllRegExp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
