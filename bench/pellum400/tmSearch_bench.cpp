// Translation-memory searches on generated memories of 10,000, 100,000 and
// 1,000,000 pairs with English and with Japanese sources (the shared
// realistic generator: Zipf vocabularies of 50,000 words, sentence lengths
// of running text; one pair in seven a near copy of a recent one). Queries
// are half edits of stored sources (one to three words or phrases changed)
// and half unrelated sentences.
// Similar search (top 10 at least 20, 50 and 70 alike) runs next to a
// brute-force scan of the same store that scores every pair's stored token
// ids with the same measure (skipping pairs whose length alone keeps them
// under the tenth score); both answer every query, the top-10 lists (ids
// and scores) must be equal, and the line gives wall-time percentiles of
// both and the ratio of their total wall times (cpu_ratio: of the process's
// CPU time, ours on all the search's threads; cpu_ms: ours per query), and the time of our first
// search (which reads every pair's tokens into the store's cache) and the
// cache's size. Each side's resident peak is measured alone (the pages of
// the memory's file count where a side first touches them). Exact and keyword searches
// on the same memories; translate-toolkit's translation-memory database and
// grep filter (tmPeerSearch.py) on the same pairs and queries, timed inside
// its process; where it takes minutes per query it runs only at the smaller
// sizes.
// Then TMX import into an empty memory next to translate-toolkit's TMX
// storage class turning the same file into PO, each measured alone, with
// the ratio of their rates and each process's CPU time (ours reads the file
// and works out each unit's keys on a second thread); the peer's PO must
// hold as many units as our import took. The memories are generated in
// a temporary folder on first use and removed at exit; with PELLUM_BENCH_DIR set they are kept in
// that folder and used again by later runs (a million pairs take minutes to make).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

#include <unicode/unistr.h>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "components/pellum400/store/tmTokenIds.h"
#include "support/realisticText.h"
#include "support/residentPeak.h"
#include "support/runProgram.h"

extern "C" {
int tm_create_file_writer(vntm::TMFileWriter** object);
int tm_create_entry(vntm::TMEntry** object);
}
namespace {

using namespace pellum;
using benchsupport::RealisticText;
using testsupport::RunProgram;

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
    std::vector<std::string> queries;  // edits of stored sources and unrelated sentences
    std::vector<std::string> keywords;
    int64_t bytes = 0;
};

// What the benchmark's own side added to the resident peak since Start.
void ReportPeak(benchmark::State& state, const benchsupport::ResidentPeak& peak) {
    state.counters["peak_MiB"] = static_cast<double>(peak.GrownKiB()) / 1024.0;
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

// Some characters of UTF-8 text, from the one at first on: a keyword, never
// a piece of a character (Japanese text mixes one- and three-byte ones).
std::string Characters(const std::string& text, size_t first, size_t count) {
    icu::UnicodeString whole = icu::UnicodeString::fromUTF8(text);
    int32_t begin = whole.moveIndex32(0, static_cast<int32_t>(first));
    int32_t end = whole.moveIndex32(begin, static_cast<int32_t>(count));
    std::string piece;
    whole.tempSubStringBetween(begin, end).toUTF8String(piece);
    return piece;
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
    RealisticText generator(static_cast<uint64_t>(size) + static_cast<uint64_t>(language));
    slot->store.Begin();
    std::vector<std::string> recent;
    for (int64_t i = 0; i < size; ++i) {
        std::string english = generator.English();
        std::string japaneseText = generator.Japanese();
        std::string& source = japanese ? japaneseText : english;
        if (i % 7 == 0 && !recent.empty()) {
            source = generator.Edit(recent[generator.Next() % recent.size()], japanese, 2);
        }
        if (!made) {
            slot->store.AddPair(source, japanese ? english : japaneseText, "bench", i, nullptr);
        }
        if (i % (size / 25) == 0) {
            slot->queries.push_back(
                generator.Edit(source, japanese, 1 + static_cast<int>(generator.Next() % 3)));
            slot->queries.push_back(japanese ? generator.Japanese() : generator.English());
            const std::string& target = japanese ? english : japaneseText;
            slot->keywords.push_back(japanese ? Characters(source, 2, 3)
                                              : source.substr(0, source.find(' ')));
            slot->keywords.push_back(japanese ? target.substr(0, target.find(' '))
                                              : Characters(target, 1, 2));
        }
        recent.push_back(source);
        if (recent.size() > 50) {
            recent.erase(recent.begin());
        }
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
    benchsupport::ResidentPeak peak;
    peak.Start();
    for (auto _ : state) {
        searcher.SearchExact(memory.queries[i++ % memory.queries.size()], &hits);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["bytes_per_pair"] =
        static_cast<double>(memory.bytes) / static_cast<double>(state.range(0));
    ReportPeak(state, peak);
}

using Ranked = std::vector<std::pair<int, int64_t>>;  // score, id; best first

// Every pair of the store scored, in id order, keeping the ten best (higher
// score, then newer).
Ranked BruteForce(CtmStore& store, std::string_view sentence, size_t k, int floor) {
    CtmQueryScorer scorer(TmTokenIds(TmTokenize(sentence)));
    CtmReadTransaction snapshot(store.Db());
    CtmStatement scan(store.Db(), "SELECT id, tokens FROM pair_tokens");
    const size_t n = scorer.Length();
    Ranked top;
    std::vector<uint64_t> ids;
    while (scan.Step() == SQLITE_ROW) {
        std::string_view bytes = scan.Blob(1);
        const size_t m = bytes.size() / 8;
        int lowest = top.size() == k ? top.back().first : floor;
        if (100 * std::min(n, m) < static_cast<size_t>(lowest) * std::max(n, m) ||
            !TmUnpackTokenIds(bytes, &ids)) {
            continue;
        }
        int score = scorer.Score(ids);
        if (score < lowest) {
            continue;
        }
        auto at = std::upper_bound(top.begin(), top.end(), std::make_pair(score, scan.Int(0)),
                                   std::greater<>());
        top.insert(at, {score, scan.Int(0)});
        if (top.size() > k) {
            top.pop_back();
        }
    }
    return top;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()))];
}

// Every thread's: the import reads the file on a second thread, the
// similar search scores on several.
double ProcessCpuSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One iteration asks every query of the memory of the search, then of the
// brute-force scan; their top 10 must agree exactly. Each side's resident
// peak is measured alone; ours starts with the store's token cache empty, so
// that its first search (which reads every pair's tokens) and the cache's
// memory count, and is then warmed up with other sentences than the
// queries, so that no answer is in the cache beforehand.
void Similar(benchmark::State& state) {
    Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    const int floor = static_cast<int>(state.range(2));
    const bool japanese = state.range(1) == kTmLangJapanese;
    CtmSimilarSearch search(memory.store);
    std::vector<TmHit> hits;
    std::vector<double> ours;
    std::vector<double> brute;
    double oursCpu = 0;
    double bruteCpu = 0;
    double firstMs = 0;
    size_t oursKiB = 0;
    size_t bruteKiB = 0;
    size_t agreeing = 0;
    double found = 0;
    benchsupport::ResidentPeak peak;
    for (auto _ : state) {
        memory.store.TokenCache().Clear();
        // What the cache held goes back to the system, so that reading it
        // again shows in the peak.
        malloc_trim(0);
        peak.Start();
        RealisticText warmUp(7);
        for (int i = 0; i < 20; ++i) {
            auto start = std::chrono::steady_clock::now();
            search.Search(japanese ? warmUp.Japanese() : warmUp.English(), 10, floor, &hits);
            if (i == 0) {
                firstMs = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start)
                              .count();
            }
        }
        std::vector<Ranked> answers;
        double total = 0;
        for (const std::string& query : memory.queries) {
            double cpu = ProcessCpuSeconds();
            auto start = std::chrono::steady_clock::now();
            search.Search(query, 10, floor, &hits);
            std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            ours.push_back(took.count());
            total += took.count();
            oursCpu += ProcessCpuSeconds() - cpu;
            Ranked got;
            for (const TmHit& hit : hits) {
                got.emplace_back(hit.score, hit.pair.id);
            }
            found += static_cast<double>(hits.size());
            answers.push_back(std::move(got));
        }
        oursKiB = std::max(oursKiB, peak.GrownKiB());
        peak.Start();
        for (size_t q = 0; q < memory.queries.size(); ++q) {
            double cpu = ProcessCpuSeconds();
            auto start = std::chrono::steady_clock::now();
            Ranked expected = BruteForce(memory.store, memory.queries[q], 10, floor);
            std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            brute.push_back(took.count());
            bruteCpu += ProcessCpuSeconds() - cpu;
            agreeing += answers[q] == expected ? 1 : 0;
        }
        bruteKiB = std::max(bruteKiB, peak.GrownKiB());
        state.SetIterationTime(total / 1000.0);
    }
    double recall = static_cast<double>(agreeing) / static_cast<double>(ours.size());
    double ratio = std::accumulate(brute.begin(), brute.end(), 0.0) /
                   std::accumulate(ours.begin(), ours.end(), 0.0);
    state.counters["hits"] = found / static_cast<double>(ours.size());
    state.counters["p50_ms"] = Percentile(ours, 0.5);
    state.counters["p90_ms"] = Percentile(ours, 0.9);
    state.counters["max_ms"] = Percentile(ours, 1.0);
    state.counters["first_ms"] = firstMs;
    state.counters["cache_MiB"] =
        static_cast<double>(memory.store.TokenCache().Bytes()) / (1024.0 * 1024.0);
    state.counters["brute_p50_ms"] = Percentile(brute, 0.5);
    state.counters["brute_p90_ms"] = Percentile(brute, 0.9);
    state.counters["cpu_ratio"] = bruteCpu / oursCpu;
    state.counters["cpu_ms"] = 1000.0 * oursCpu / static_cast<double>(ours.size());
    state.counters["peak_MiB"] = static_cast<double>(oursKiB) / 1024.0;
    state.counters["brute_peak_MiB"] = static_cast<double>(bruteKiB) / 1024.0;
    char label[200];
    std::snprintf(label, sizeof label,
                  "%.1fx the brute-force scan of the stored token ids (wall), %.1fx (CPU), "
                  "top-10 equal on %zu of %zu queries",
                  ratio, bruteCpu / oursCpu, agreeing, ours.size());
    state.SetLabel(label);
    if (recall < 1.0) {
        state.SkipWithError(
            (std::string("top 10 differs from the brute-force scan: ") + label).c_str());
    }
}

void Keyword(benchmark::State& state) {
    Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    CtmSearcher searcher(memory.store);
    std::vector<TmHit> hits;
    size_t i = 0;
    benchsupport::ResidentPeak peak;
    peak.Start();
    for (auto _ : state) {
        searcher.SearchKeyword(memory.keywords[i++ % memory.keywords.size()], 100, &hits);
        benchmark::DoNotOptimize(hits);
    }
    ReportPeak(state, peak);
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
// The pane's own lowest similarity is 50 by default; at 20 many more pairs
// qualify as candidates. Warmed up, so that the first queries' reads from
// the disk do not count (other sentences than the queries).
BENCHMARK(Similar)
    ->ArgsProduct({{10000, 100000, 1000000}, {kTmLangEnglish, kTmLangJapanese}, {20, 50, 70}})
    ->ArgNames({"pairs", "ja_source", "min"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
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
        for (const std::string& query : similar ? memory.queries : memory.keywords) {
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
    double cpuSeconds = 0;
    struct rusage usage {};
    for (auto _ : state) {
        std::string out;
        int rc = RunProgram({"/usr/bin/python3", PELLUM_PEER_SCRIPT, mode, PairsFile(memory),
                             queries, std::to_string(count), similar ? "70" : "100"},
                            &out, &usage);
        std::istringstream answer(out);
        double seconds = 0;
        if (rc != 0 || !(answer >> seconds >> cpuSeconds >> hits)) {
            state.SkipWithError("translate-toolkit failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["hits"] = hits;
    state.counters["cpu_ms"] = cpuSeconds * 1000.0;
    // This child's own peak (it reads every pair into memory first).
    state.counters["peer_peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(similar ? "translate-toolkit's tmdb: suggestions at least 70 alike, at most "
                             "10, per query (wall inside the peer)"
                           : "translate-toolkit's pogrep filter: case-blind, the newest 100 "
                             "matches of source or translation, per query (wall inside the peer)");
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
        RealisticText generator(99);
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

// Our pairs per second of wall time, for the peer's line.
double& ImportRate() {
    static double rate = 0;
    return rate;
}

// The units with both languages our import took (added or already there),
// which the peer's PO must have as many of.
int64_t& ImportedUnits() {
    static int64_t units = 0;
    return units;
}

void ImportTmx(benchmark::State& state) {
    const std::string& tmx = TmxFile();
    int64_t pairs = 0;
    int n = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    benchsupport::ResidentPeak peak;
    peak.Start();
    for (auto _ : state) {
        CtmStore store;
        std::string path =
            (BenchFolder().path / ("import" + std::to_string(n++) + ".tmdb")).string();
        store.Create(path, "import", kTmLangEnglish);
        TmImportCounts counts;
        std::string error;
        double cpu = ProcessCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        TmImportTmx(store.Path(), tmx, 0, &counts, &error);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ProcessCpuSeconds() - cpu;
        pairs += counts.added;
        ImportedUnits() = counts.added + counts.already;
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
    ImportRate() = static_cast<double>(pairs) / seconds;
    state.counters["process_cpu_s"] = cpuSeconds / static_cast<double>(state.iterations());
    ReportPeak(state, peak);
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
        "target.savefile(sys.argv[2])\n"
        "print(sum(1 for unit in target.units if not unit.isheader()))\n";
    struct rusage usage {};
    double seconds = 0;
    for (auto _ : state) {
        std::string out;
        auto start = std::chrono::steady_clock::now();
        if (RunProgram({"/usr/bin/python3", "-c", script, tmx, po}, &out, &usage) != 0) {
            state.SkipWithError("translate-toolkit failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (ImportedUnits() > 0 && std::atol(out.c_str()) != ImportedUnits()) {
            state.SkipWithError(("translate-toolkit wrote " + out + " units, our import took " +
                                 std::to_string(ImportedUnits()))
                                    .c_str());
            return;
        }
    }
    double rate = 100000.0 * static_cast<double>(state.iterations()) / seconds;
    state.counters["pairs_per_s"] = rate;
    state.counters["process_cpu_s"] =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // This child's own peak, not the largest of all children so far.
    state.counters["peer_peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    char label[160];
    std::snprintf(label, sizeof label,
                  "ours (TMX into a searchable memory) %.2fx translate-toolkit (TMX to PO, no "
                  "index)",
                  ImportRate() / rate);
    state.SetLabel(label);
}
BENCHMARK(ImportTmxTranslateToolkit)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
