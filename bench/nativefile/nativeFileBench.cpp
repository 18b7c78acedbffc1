// Saving a generated 100,000-sentence document as a native file and reading
// it back: time, peak resident memory, and the file size against the size of
// the text it holds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNBase.h"
#include "platform/fileSystem.h"
#include "support/generatedSentence.h"
#include "support/heapCounter.h"

namespace {

constexpr int kSentences = 100000;

std::string Folder() {
    // The trailing slash matters: both benchmarks append the file name directly to this string.
    return std::filesystem::temp_directory_path().string() + "/";
}

// Sentences with translations, every fourth with engine data and every
// tenth with a memo.
struct Document {
    std::unique_ptr<CdataNBase> store = std::make_unique<CdataNBase>();
    // Source and translation bytes only. Memos and engine data are left out, though the store
    // receives them too, so a ratio over this count includes their cost.
    size_t textBytes = 0;

    Document() {
        store->Init(nullptr, 0x0100, "/", Folder().c_str(), 1);
        // The constant seed lets a second Document stand in for the first, which BM_ReadNativeFile
        // relies on for its byte count.
        benchsupport::RealisticText gen(1);
        const std::string engine(200, 'e');
        for (int i = 0; i < kSentences; ++i) {
            const std::string s = benchsupport::GeneratedSentence(gen);
            const std::string t = benchsupport::GeneratedTranslation(gen);
            textBytes += s.size() + t.size();
            store->InsertSent(i, s.c_str(), t.c_str(), 0x0101, 0, nstore::ListMode::kSentences,
                              i % 10 == 0 ? "memo" : nullptr, 1, 0);
            // Insertion takes the position i, while the engine result goes to i + 1: the first
            // pass inserts at 0 and stores for sentence 1. Over the loop 25,000 sentences get 200
            // bytes each, 5,000,000 bytes in total.
            if (i % 4 == 0) {
                store->StoreEngineResult(i + 1, nstore::ListMode::kSentences,
                                         static_cast<int>(engine.size()), engine.data(), nullptr,
                                         nullptr, 0);
            }
        }
    }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is a high-water mark for the whole process and never falls,
    // so a benchmark that runs later also reports the peak of those before it.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

DdataNativeFileParts Parts() {
    DdataNativeFileParts p;
    p.extension = ".txt";
    p.title = "Tolvane";
    p.defwordBlock = "DFWD00000";
    return p;
}

void BM_SaveNativeFile(benchmark::State& state) {
    Document doc;
    const std::string path = Folder() + "bench_native.edh";
    for (auto _ : state) {
        if (CdataNativeFileWriter(*doc.store).WriteNativeFile(path.c_str(), Parts(), 1) != 0) {
            state.SkipWithError("save failed");
        }
    }
    // Reading the file back for its size happens after the loop, so it adds nothing to the save
    // time.
    std::string bytes;
    plat::ReadWholeFile(path, &bytes);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["text_MB"] = static_cast<double>(doc.textBytes) / 1e6;
    state.counters["file_per_text"] =
        static_cast<double>(bytes.size()) / static_cast<double>(doc.textBytes);
    state.counters["peak_MB"] = PeakMegabytes();
    state.SetItemsProcessed(state.iterations() * kSentences);
}
BENCHMARK(BM_SaveNativeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadNativeFile(benchmark::State& state) {
    // Writes its own file, so it can run without the save benchmark. The inner scope frees that
    // document before the heap is measured.
    const std::string path = Folder() + "bench_native.edh";
    {
        Document doc;
        CdataNativeFileWriter(*doc.store).WriteNativeFile(path.c_str(), Parts(), 1);
    }
    size_t textBytes = Document().textBytes;
    size_t peak = 0;
    size_t kept = 0;
    for (auto _ : state) {
        CdataNBase store;
        store.Init(nullptr, 0x0100, "/", Folder().c_str(), 2);
        // The baseline is taken after Init, leaving the empty store out, and the peak is reset
        // before the read so that building the documents above does not count.
        const size_t before = benchsupport::HeapBytesNow();
        benchsupport::ResetHeapPeak();
        DdataNativeFileParts parts;
        if (CdataNativeFileReader(store).ReadNativeFile(path.c_str(), parts) != 0) {
            state.SkipWithError("read failed");
        }
        peak = benchsupport::HeapBytesPeak() - before;
        // Taken while store and parts are still alive, so it covers what both hold. Each iteration
        // overwrites the figures and the last one is reported.
        kept = benchsupport::HeapBytesNow() - before;
    }
    // The heap the read costs per byte of text (both sides): at its peak
    // while reading, and what the document keeps.
    state.counters["peak_per_text_byte"] = static_cast<double>(peak) / textBytes;
    state.counters["kept_per_text_byte"] = static_cast<double>(kept) / textBytes;
    state.counters["peak_MB"] = PeakMegabytes();
    state.SetItemsProcessed(state.iterations() * kSentences);
    plat::RemoveFile(path);
}
BENCHMARK(BM_ReadNativeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
