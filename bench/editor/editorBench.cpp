// The editor core on a document of 100,000 sentence pairs: wrapping and
// laying out every pair, scrolling to any sentence, painting one screen and
// one typed character up to its repainted row, and a split of a sentence and
// the join that takes it back. Fonts have fixed widths and the surface only
// counts, so the figures are the core's own cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "support/benchPaneHost.h"
#include "support/editorDocument.h"

namespace {

constexpr int kPairs = 100000;

struct Document {
    Document() {
        folder = std::filesystem::temp_directory_path() / "tolvane-editor-bench";
        std::filesystem::create_directories(folder);
        pane = std::make_unique<CeditNEditBase>();
        pane->Create(&view, &host, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                     nullptr, 4, "/", (folder.string() + "/").c_str());
        benchsupport::FillEditorDocument(*pane->GetStore(), kPairs);
        pane->GetDisplay()->ResetDigits();
        pane->ScrollToSentence(1);
    }
    ~Document() {
        pane.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    benchsupport::BenchView view;
    benchsupport::BenchPaneHost host;
    std::unique_ptr<CeditNEditBase> pane;
};

Document& Doc() {
    static Document doc;
    return doc;
}

void BM_WrapAndLayOutEveryPair(benchmark::State& state) {
    CeditNDispPair* display = Doc().pane->GetDisplay();
    for (auto _ : state) {
        long rows = 0;
        for (int s = 1; s <= kPairs; ++s) {
            rows += display->GetBlockRows(s);
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["pairs"] = kPairs;
}
BENCHMARK(BM_WrapAndLayOutEveryPair)->Unit(benchmark::kMillisecond);

void BM_ScrollToAnySentenceAndBuildRows(benchmark::State& state) {
    CeditNDispPair* display = Doc().pane->GetDisplay();
    std::mt19937 rng(2);
    for (auto _ : state) {
        display->ScrollTo(1 + static_cast<int>(rng() % kPairs), 1);
        benchmark::DoNotOptimize(display->GetRows().data());
    }
}
BENCHMARK(BM_ScrollToAnySentenceAndBuildRows)->Unit(benchmark::kMicrosecond);

void BM_PaintOneScreen(benchmark::State& state) {
    Document& doc = Doc();
    doc.pane->GetDisplay()->ScrollTo(5000, 1);
    for (auto _ : state) {
        doc.pane->PaintRows(0, 1, -1, 6);
    }
    state.counters["rows"] = doc.pane->GetVisibleRowCount();
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMicrosecond);

void BM_TypedCharacterToRepaintedRow(benchmark::State& state) {
    Document& doc = Doc();
    doc.pane->ScrollToSentence(7000);
    doc.pane->SetCaretPos({.sentence = 7001, .offset = 3, .side = nstore::Side::kTarget});
    for (auto _ : state) {
        doc.pane->OnTyped(U"あ");
    }
}
BENCHMARK(BM_TypedCharacterToRepaintedRow)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Shift+Enter on the translation side near the top of the document and the
// join that takes it back: the sentences after it only move up a place.
void BM_SplitAndJoin(benchmark::State& state) {
    Document& doc = Doc();
    doc.pane->ScrollToSentence(10);
    for (auto _ : state) {
        doc.pane->SetCaretPos({.sentence = 10, .offset = 2, .side = nstore::Side::kTarget});
        if (doc.pane->EditSide(CeditNEditBase::kSideBreak) != 0) {
            state.SkipWithError("break failed");
        }
        doc.pane->SetCaretPos({.sentence = 11, .side = nstore::Side::kTarget});
        if (doc.pane->EditSide(CeditNEditBase::kSideJoinAbove) != 0) {
            state.SkipWithError("join failed");
        }
    }
    state.counters["sentences"] = doc.pane->GetStore()->GetSentCount();
}
BENCHMARK(BM_SplitAndJoin)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
