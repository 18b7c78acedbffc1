// Translation-memory searches on generated memories of 10,000, 100,000 and
// 1,000,000 pairs with English and with Japanese sources: exact lookup,
// similar search (top 10, at least 70 or 50 alike), keyword search (top 100),
// and the same similar and keyword searches by translate-toolkit (its
// translation-memory database and its grep filter, tmPeerSearch.py) on the
// same pairs and queries; the peer's time is its mean per query, measured
// inside its process. Where the peer takes minutes per query it runs only
// at the smaller sizes.
// Then TMX import into an empty memory next to translate-toolkit's TMX
// storage class turning the same file into PO, database size per pair and
// peak memory. The memories are generated in a temporary folder on first use
// and removed at exit; with PELLUM_BENCH_DIR set they are kept in that
// folder and used again by later runs (a million pairs take minutes to make).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <unicode/unistr.h>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "support/runProgram.h"
#include "support/tmPairGenerator.h"

extern "C" {
int tm_create_file_writer(vntm::TMFileWriter** object);
int tm_create_entry(vntm::TMEntry** object);
}
namespace {

using namespace pellum;
using testsupport::RunProgram;
using testsupport::TmPairGenerator;

struct Folder {
    Folder()
        : keep(getenv("PELLUM_BENCH_DIR") != nullptr),
          path(keep ? std::filesystem::path(getenv("PELLUM_BENCH_DIR"))
                    : std::filesystem::temp_directory_path() /
                          ("pellum-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        if (!keep) {
            std::filesystem::remove_all(path);
        }
    }
    bool keep;
    std::filesystem::path path;
};

Folder& BenchFolder() {
    static Folder folder;
    return folder;
}

struct Memory {
    CtmStore store;
    std::vector<std::string> sentences;  // near copies of sources, to search for
    std::vector<std::string> keywords;
    int64_t bytes = 0;
};

void ReportPeak(benchmark::State& state) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int64_t FileBytes(const std::string& path) {
    int64_t total = 0;
    for (const char* suffix : {"", "-wal"}) {
        struct stat info;
        if (stat((path + suffix).c_str(), &info) == 0) {
            total += info.st_size;
        }
    }
    return total;
}

Memory& GetMemory(int64_t size, int language) {
    static std::map<std::pair<int64_t, int>, std::unique_ptr<Memory>> memories;
    auto& slot = memories[{size, language}];
    if (slot) {
        return *slot;
    }
    slot = std::make_unique<Memory>();
    bool japanese = language == kTmLangJapanese;
    std::string path =
        (BenchFolder().path / (std::to_string(size) + "-" + std::to_string(language) + ".tmdb"))
            .string();
    bool made = std::filesystem::exists(path);
    slot->store.Create(path, "bench", language);
    TmPairGenerator generator(static_cast<uint64_t>(size) + static_cast<uint64_t>(language));
    slot->store.Begin();
    std::string previous;
    for (int64_t i = 0; i < size; ++i) {
        std::string english = generator.English();
        std::string japaneseText = generator.Japanese();
        std::string& source = japanese ? japaneseText : english;
        if (i % 7 == 0 && !previous.empty()) {
            source = generator.Variant(previous, japanese, 2);
        }
        if (!made) {
            slot->store.AddPair(source, japanese ? english : japaneseText, "bench", i, nullptr);
        }
        if (i % (size / 50) == 0) {
            slot->sentences.push_back(
                generator.Variant(source, japanese, 1 + static_cast<int>(i % 3)));
            const std::string& target = japanese ? english : japaneseText;
            slot->keywords.push_back(japanese ? source.substr(6, 9)
                                              : source.substr(0, source.find(' ')));
            slot->keywords.push_back(japanese ? target.substr(0, target.find(' '))
                                              : target.substr(3, 6));
        }
        previous = source;
    }
    slot->store.Commit();
    sqlite3_wal_checkpoint_v2(slot->store.Db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                              nullptr);
    slot->bytes = FileBytes(path);
    return *slot;
}

void Exact(benchmark::State& state) {
    Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    CtmSearcher searcher(memory.store);
    std::vector<TmHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        searcher.SearchExact(memory.sentences[i++ % memory.sentences.size()], &hits);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["bytes_per_pair"] =
        static_cast<double>(memory.bytes) / static_cast<double>(state.range(0));
    ReportPeak(state);
}

// At least 70 alike; the pane's own lowest similarity, 50 by default, in a
// run of its own (at 50 many more pairs qualify as candidates). One
// iteration searches every sentence of the memory once; the counters give
// the time per search and the slowest search.
void Similar(benchmark::State& state, int minScore) {
    Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    CtmSimilarSearch search(memory.store);
    std::vector<TmHit> hits;
    double found = 0;
    double slowest = 0;
    for (auto _ : state) {
        for (const std::string& sentence : memory.sentences) {
            auto start = std::chrono::steady_clock::now();
            search.Search(sentence, 10, minScore, &hits);
            std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            found += static_cast<double>(hits.size());
        }
    }
    auto searches = static_cast<double>(state.iterations() * memory.sentences.size());
    state.counters["hits"] = found / searches;
    // Seconds per search, shown with a unit prefix (m, u).
    state.counters["per_search"] =
        benchmark::Counter(searches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_ms"] = slowest;
    ReportPeak(state);
}

void Keyword(benchmark::State& state) {
    Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    CtmSearcher searcher(memory.store);
    std::vector<TmHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        searcher.SearchKeyword(memory.keywords[i++ % memory.keywords.size()], 100, &hits);
        benchmark::DoNotOptimize(hits);
    }
    ReportPeak(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t size : {10000, 100000, 1000000}) {
        for (int language : {kTmLangEnglish, kTmLangJapanese}) {
            b->Args({size, language});
        }
    }
    b->ArgNames({"pairs", "ja_source"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Exact)->Apply(Sizes)->MinWarmUpTime(1);
// Warmed up, so that the first queries' reads from the disk do not count.
BENCHMARK_CAPTURE(Similar, min70, 70)->Apply(Sizes)->MinWarmUpTime(2);
BENCHMARK_CAPTURE(Similar, min50, 50)->Apply(Sizes)->MinWarmUpTime(2);
BENCHMARK(Keyword)->Apply(Sizes)->MinWarmUpTime(1);

// The memory's pairs, one "source<TAB>translation" line each, oldest first.
std::string PairsFile(Memory& memory) {
    std::string path = memory.store.Path() + ".tsv";
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path + ".part");
        CtmStatement pairs(memory.store.Db(), "SELECT source, target FROM pairs ORDER BY id");
        while (pairs.Step() == SQLITE_ROW) {
            out << pairs.Text(0) << '\t' << pairs.Text(1) << '\n';
        }
        out.close();
        std::filesystem::rename(path + ".part", path);
    }
    return path;
}

void PeerSearch(benchmark::State& state, std::string mode) {
    Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    bool similar = mode == "similar";
    std::string queries = memory.store.Path() + "." + mode + ".txt";
    {
        std::ofstream out(queries);
        for (const std::string& query : similar ? memory.sentences : memory.keywords) {
            out << query << '\n';
        }
    }
    // As many queries as the peer answers in a few minutes.
    bool english = state.range(1) == kTmLangEnglish;
    int count = !similar                   ? (state.range(0) >= 1000000 ? 3 : 20)
                : state.range(0) >= 100000 ? 1
                : english                  ? 2
                                           : 10;
    double hits = 0;
    for (auto _ : state) {
        std::string out;
        int rc = RunProgram({"/usr/bin/python3", PELLUM_PEER_SCRIPT, mode, PairsFile(memory),
                             queries, std::to_string(count), similar ? "70" : "100"},
                            &out);
        std::istringstream answer(out);
        double seconds = 0;
        if (rc != 0 || !(answer >> seconds >> hits)) {
            state.SkipWithError("translate-toolkit failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["hits"] = hits;
}

// The peer's similar search compares characters in Python: some fifteen
// seconds per query on 10,000 pairs with English sources, whose common words
// select nearly every pair, and over a quarter of an hour on 100,000; with
// Japanese sources it compares every pair of a similar length.
BENCHMARK_CAPTURE(PeerSearch, SimilarTranslateToolkit, std::string("similar"))
    ->Args({10000, kTmLangEnglish})
    ->Args({10000, kTmLangJapanese})
    ->Args({100000, kTmLangJapanese})
    ->Args({1000000, kTmLangJapanese})
    ->ArgNames({"pairs", "ja_source"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(PeerSearch, KeywordTranslateToolkit, std::string("keyword"))
    ->Apply(Sizes)
    ->UseManualTime()
    ->Iterations(1);

// A TMX file of 100,000 generated units, written once through memcore.
const std::string& TmxFile() {
    static std::string path = [] {
        std::string file = (BenchFolder().path / "units.tmx").string();
        vntm::TMAutoRelease<vntm::TMFileWriter> writer;
        vntm::TMAutoRelease<vntm::TMEntry> entry;
        tm_create_file_writer(writer.reset());
        tm_create_entry(entry.reset());
        int languages[] = {vntm::kLangEnglish, vntm::kLangJapanese};
        writer->open(file.c_str(), vntm::kFormatTmx14, "UTF-8", languages, 2, nullptr, 0);
        TmPairGenerator generator(99);
        for (int i = 0; i < 100000; ++i) {
            icu::UnicodeString english = icu::UnicodeString::fromUTF8(generator.English());
            icu::UnicodeString japanese = icu::UnicodeString::fromUTF8(generator.Japanese());
            entry->set_text(vntm::kLangEnglish,
                            reinterpret_cast<const char16_t*>(english.getTerminatedBuffer()));
            entry->set_text(vntm::kLangJapanese,
                            reinterpret_cast<const char16_t*>(japanese.getTerminatedBuffer()));
            writer->add(entry.get());
        }
        writer->close();
        return file;
    }();
    return path;
}

void ImportTmx(benchmark::State& state) {
    const std::string& tmx = TmxFile();
    int64_t pairs = 0;
    int n = 0;
    for (auto _ : state) {
        CtmStore store;
        std::string path =
            (BenchFolder().path / ("import" + std::to_string(n++) + ".tmdb")).string();
        store.Create(path, "import", kTmLangEnglish);
        TmImportCounts counts;
        std::string error;
        TmImportTmx(store, tmx, 0, &counts, &error);
        pairs += counts.added;
        state.PauseTiming();
        state.counters["bytes_per_pair"] =
            static_cast<double>(FileBytes(path)) / static_cast<double>(counts.added);
        store.Close();
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        state.ResumeTiming();
    }
    state.counters["pairs_per_s"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
    ReportPeak(state);
}
BENCHMARK(ImportTmx)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The peer: translate-toolkit reads the same file with its tmx storage class
// and writes it as PO, in a child process (system Python).
void ImportTmxTranslateToolkit(benchmark::State& state) {
    const std::string& tmx = TmxFile();
    std::string po = (BenchFolder().path / "units.po").string();
    const char* script =
        "import sys\n"
        "from translate.storage import tmx, po\n"
        "source = tmx.tmxfile(open(sys.argv[1], 'rb'), sourcelanguage='en', targetlanguage='ja')\n"
        "target = po.pofile()\n"
        "for unit in source.units:\n"
        "    if unit.source and unit.target:\n"
        "        target.addunit(target.UnitClass.buildfromunit(unit))\n"
        "target.savefile(sys.argv[2])\n";
    for (auto _ : state) {
        std::string out;
        if (RunProgram({"/usr/bin/python3", "-c", script, tmx, po}, &out) != 0) {
            state.SkipWithError("translate-toolkit failed");
            return;
        }
    }
    state.counters["pairs_per_s"] = benchmark::Counter(
        100000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peer_peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(ImportTmxTranslateToolkit)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
