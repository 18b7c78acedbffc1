// The sentence store on a generated 100,000-sentence bilingual document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "support/generatedSentence.h"
#include "support/nullPane.h"

namespace {

// Times building, reading, searching and editing the store at a fixed size, and works out its
// memory per sentence. Runs that only read or search share one document, built on first use and
// kept until exit. Runs that insert or delete build their own, so their edits never reach the
// shared one. The sentence count also bounds the random jumps, places the middle insertion and
// scales the reported figures.
constexpr int kSentences = 100000;

// The caret on sentence 1 and every colour code its own slot, as the
// structural edits expect of a pane.
class NullPane : public benchsupport::NullPane {
  public:
    nstore::Position Caret() override { return {.sentence = 1}; }
    int GetColorSlot(uint16_t code) override { return code; }
};

struct Document {
    // Declared before the store, so the pane is destroyed after the store that was given its
    // address.
    NullPane pane;
    std::unique_ptr<CdataNBase> store = std::make_unique<CdataNBase>();
    size_t textBytes = 0;

    Document() {
        store->Init(&pane, 0x0100, "/", std::filesystem::temp_directory_path().string().c_str(), 1);
        benchsupport::RealisticText gen(1);
        for (int i = 0; i < kSentences; ++i) {
            const std::string s = benchsupport::GeneratedSentence(gen);
            const std::string t = benchsupport::GeneratedTranslation(gen);
            // Counts the generated bytes of both languages before insertion; BM_MemoryPerSentence
            // divides by this total.
            textBytes += s.size() + t.size();
            // The position equals the number of sentences already inserted, so each new one goes
            // at the end.
            store->InsertSent(i, s.c_str(), t.c_str(), 0x0101, 0, nstore::ListMode::kSentences,
                              nullptr, 1, 0);
        }
    }
};

Document& Shared() {
    static Document doc;
    return doc;
}

void BM_BuildDocument(benchmark::State& state) {
    for (auto _ : state) {
        // The document lives inside the loop body, so the time covers tearing it down as well as
        // filling it.
        Document doc;
        benchmark::DoNotOptimize(doc.store->GetSentCount());
    }
    state.SetItemsProcessed(state.iterations() * kSentences);
}
BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JumpToRandomSentence(benchmark::State& state) {
    CdataNBase& store = *Shared().store;
    std::mt19937 rng(2);
    for (auto _ : state) {
        // Sentences are numbered from 1: a draw of 250007 leaves 50007 and selects sentence 50008.
        // The fixed seed repeats the same jumps in every run.
        const int n = 1 + static_cast<int>(rng() % kSentences);
        store.LoadSent({.sentence = n, .side = nstore::Side::kSource},
                       nstore::ListMode::kSentences);
        benchmark::DoNotOptimize(
            store.GetText(n, nstore::Side::kTarget, nstore::ListMode::kSentences));
    }
}
BENCHMARK(BM_JumpToRandomSentence);

void BM_Insert1000InTheMiddle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Document doc;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            // The position advances with the loop, from 50000 to 50999, so the new sentences stay
            // in order as one growing block.
            doc.store->InsertSent(kSentences / 2 + i, "inserted sentence", "", 0, 0,
                                  nstore::ListMode::kSentences, nullptr, 1, 0);
        }
    }
}
BENCHMARK(BM_Insert1000InTheMiddle)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindPlainWholeDocument(benchmark::State& state) {
    CdataNBase& store = *Shared().store;
    for (auto _ : state) {
        // Find receives both by address, so they are set anew each time to start every search at
        // sentence 1.
        int a = 1, p = 0;
        benchmark::DoNotOptimize(store.Find(&a, &p, nstore::Side::kSource,
                                            nstore::ListMode::kSentences, "no such words", 0x02));
    }
}
BENCHMARK(BM_FindPlainWholeDocument)->Unit(benchmark::kMillisecond);

void BM_FindRegExpWholeDocument(benchmark::State& state) {
    CdataNBase& store = *Shared().store;
    for (auto _ : state) {
        int a = 1, p = 0;
        // The pattern needs "engine" or "engines", a space and then at least one z. Its flags add
        // 0x10 to those of the plain search.
        benchmark::DoNotOptimize(store.Find(&a, &p, nstore::Side::kSource,
                                            nstore::ListMode::kSentences, "engines? z+", 0x12));
    }
}
BENCHMARK(BM_FindRegExpWholeDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DeleteAllAndUndo(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Document doc;
        state.ResumeTiming();
        // The range runs from the first source sentence to the last target one, covering both
        // languages. The undo below is timed together with the deletion.
        doc.store->DeleteRange({.sentence = 1},
                               {.sentence = kSentences, .side = nstore::Side::kTarget},
                               nstore::ListMode::kSentences);
        doc.store->Undo();
        benchmark::DoNotOptimize(doc.store->GetSentCount());
    }
}
BENCHMARK(BM_DeleteAllAndUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemoryPerSentence(benchmark::State& state) {
    Document& doc = Shared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.store->GetList()->GetMemoryBytes());
    }
    // The result is in the counters, not the time. For example, 20,000,000 bytes held for
    // 16,000,000 bytes of text give 200 per sentence and 1.25 per text byte.
    const double bytes = static_cast<double>(doc.store->GetList()->GetMemoryBytes());
    state.counters["bytes_per_sentence"] = bytes / kSentences;
    state.counters["text_bytes_per_sentence"] = static_cast<double>(doc.textBytes) / kSentences;
    state.counters["bytes_per_text_byte"] = bytes / static_cast<double>(doc.textBytes);
}
BENCHMARK(BM_MemoryPerSentence)->Iterations(1);

}  // namespace
