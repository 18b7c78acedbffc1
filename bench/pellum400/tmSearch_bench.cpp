// Translation-memory searches on generated memories of 10,000, 100,000 and
// 1,000,000 pairs with English and with Japanese sources (the shared
// realistic generator: Zipf vocabularies of 50,000 words, sentence lengths
// of running text; one pair in seven a near copy of a recent one). Queries
// are half edits of stored sources (one to three words or phrases changed)
// and half unrelated sentences.
//
// Every side of every row runs in a process of its own (the bench starts
// itself again with --side, the peer is translate-toolkit in Python), which
// opens the memory, asks its questions and prints its answers, its times and
// last its resident peak, its alone (the pages of the memory's file it maps
// count), as its processor time is. Rows are independent of each other and
// of the order they run in.
//
// Similar search (top 10 at least 20, 50 and 70 alike) runs next to a
// brute-force peer that reads every pair's source from the file with SQLite
// alone and scores it with the similarity as the product describes it,
// worked out with its own tokenizer and edit distance (skipping pairs whose
// length alone keeps them under the tenth score); both answer every query,
// the top-10 lists (ids and scores) must be equal (recall_at_10: the share
// of the peer's top 10 that ours holds), and the line gives wall-time
// percentiles of both, the ratios of their total wall and processor times
// over the queries (ours on all the search's threads; cpu_ms: ours per
// query), the time of our first search (after twenty others warm the
// process up it is not timed among the queries) and the cache's size.
// FirstSearch times the first similar search after a fresh open in a new
// process, with the file in the system's cache and with its pages dropped,
// beside its goal of a second (a median past it with the pages dropped makes
// the bench fail); FirstSearchOf does so for a million-pair memory made the
// way users make theirs (saved by the build before, saved anew by this one,
// grown by an import), beside the fresh one's. Exact and keyword searches on
// the same memories. translate-toolkit's translation-memory database and grep filter
// (tmPeerSearch.py) on the same pairs and queries, timed inside its process,
// beside our search of the same queries in the same way; the grep filter
// must find as many pairs for each keyword as our keyword search does. Where
// the peer takes minutes per query it runs only at the smaller sizes.
//
// Then TMX import into an empty memory next to translate-toolkit's TMX
// storage class turning the same file into PO, each in its own process,
// with the ratios of their wall and processor times (ours reads the file and
// works out each unit's keys on a second thread); the peer's PO must hold as
// many units as our import took. The memories are generated in a temporary
// folder on first use and removed at exit; with PELLUM_BENCH_DIR set they
// are kept in that folder and used again by later runs (a million pairs take
// minutes to make).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <unordered_map>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/pellum400/store/tmSavedParts.h"
#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "support/goals.h"
#include "support/realisticText.h"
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

const std::string& Self() {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return self;
}

// A memory of the bench: its file, and the sentences and keywords asked of
// it, each in a file of its own beside it, one a line.
struct Memory {
    std::string path;
    std::string queries;  // edits of stored sources and unrelated sentences
    std::string keywords;
    int64_t bytes = 0;
};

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

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Made on first use (the pairs only where the file is missing), closed
// again: the bench's own process holds none of it.
const Memory& GetMemory(int64_t size, int language) {
    static std::map<std::pair<int64_t, int>, Memory> memories;
    auto [slot, fresh] = memories.try_emplace({size, language});
    Memory& memory = slot->second;
    if (!fresh) {
        return memory;
    }
    bool japanese = language == kTmLangJapanese;
    memory.path =
        (BenchFolder().path / (std::to_string(size) + "-" + std::to_string(language) + ".tmdb"))
            .string();
    bool made = std::filesystem::exists(memory.path);
    CtmStore store;
    store.Create(memory.path, "bench", language);
    RealisticText generator(static_cast<uint64_t>(size) + static_cast<uint64_t>(language));
    store.Begin();
    std::vector<std::string> recent;
    std::vector<std::string> queries;
    std::vector<std::string> keywords;
    for (int64_t i = 0; i < size; ++i) {
        std::string english = generator.English();
        std::string japaneseText = generator.Japanese();
        std::string& source = japanese ? japaneseText : english;
        if (i % 7 == 0 && !recent.empty()) {
            source = generator.Edit(recent[generator.Next() % recent.size()], japanese, 2);
        }
        if (!made) {
            store.AddPair(source, japanese ? english : japaneseText, "bench", i, nullptr);
        }
        if (i % (size / 25) == 0) {
            queries.push_back(
                generator.Edit(source, japanese, 1 + static_cast<int>(generator.Next() % 3)));
            queries.push_back(japanese ? generator.Japanese() : generator.English());
            const std::string& target = japanese ? english : japaneseText;
            keywords.push_back(japanese ? Characters(source, 2, 3)
                                        : source.substr(0, source.find(' ')));
            keywords.push_back(japanese ? target.substr(0, target.find(' '))
                                        : Characters(target, 1, 2));
        }
        recent.push_back(source);
        if (recent.size() > 50) {
            recent.erase(recent.begin());
        }
    }
    store.Commit();
    // A memory kept from a run before its token cache was saved in the file
    // gets it now, as an import of that many pairs would have written it.
    if (made && store.SaveTokenCache() != kTmOk) {
        std::fprintf(stderr, "could not save the token cache of %s\n", memory.path.c_str());
        std::exit(1);
    }
    sqlite3_wal_checkpoint_v2(store.Db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    store.Close();
    memory.bytes = FileBytes(memory.path);
    memory.queries = memory.path + ".queries.txt";
    memory.keywords = memory.path + ".keywords.txt";
    WriteLines(memory.queries, queries);
    WriteLines(memory.keywords, keywords);
    return memory;
}

double Seconds(const struct timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Every thread's: the import reads the file on a second thread, the
// similar search scores on several.
double ProcessCpuSeconds() {
    struct timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()))];
}

// ---- The sides, each run by the bench started again with --side.

using Ranked = std::vector<std::pair<int, int64_t>>;  // score, id; best first

// ---- The brute-force peer: the similarity as the product describes it,
// worked out here without the product's tokenizer, token ids or scorer.
// A source is compared in its NFKC case-folded form; a token is a run of
// letters and digits, one Japanese or Chinese character, or one other mark,
// white space separating them. Two sources are 100 * (1 - d / max(n, m))
// alike, rounded down, where d is the edit distance between their token
// sequences (insert, delete or replace one token, each 1).

bool IsJapaneseOrChinese(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    const UBlockCode block = ublock_getCode(c);
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
           block == UBLOCK_HIRAGANA || block == UBLOCK_KATAKANA ||
           block == UBLOCK_CJK_SYMBOLS_AND_PUNCTUATION ||
           block == UBLOCK_HALFWIDTH_AND_FULLWIDTH_FORMS;
}

// The tokens of a text, each numbered by the peer's own dictionary.
class CpeerTokens {
  public:
    std::vector<uint32_t> Of(const std::string& text) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
        const icu::UnicodeString folded =
            fold->normalize(icu::UnicodeString::fromUTF8(text), status);
        std::vector<uint32_t> tokens;
        icu::UnicodeString word;
        auto endWord = [&] {
            if (!word.isEmpty()) {
                tokens.push_back(Number(word));
                word.remove();
            }
        };
        for (int32_t at = 0; at < folded.length(); at = folded.moveIndex32(at, 1)) {
            const UChar32 c = folded.char32At(at);
            if (u_isUWhiteSpace(c)) {
                endWord();
            } else if ((u_isalpha(c) || u_isdigit(c)) && !IsJapaneseOrChinese(c)) {
                word.append(c);
            } else {
                endWord();
                tokens.push_back(Number(icu::UnicodeString(c)));
            }
        }
        endWord();
        return tokens;
    }

  private:
    uint32_t Number(const icu::UnicodeString& token) {
        std::string utf8;
        token.toUTF8String(utf8);
        return numbers_.try_emplace(utf8, static_cast<uint32_t>(numbers_.size())).first->second;
    }

    std::unordered_map<std::string, uint32_t> numbers_;
};

size_t EditDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t replaced = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row[b.size()];
}

int Alike(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    const size_t longer = std::max(a.size(), b.size());
    return longer == 0 ? 100 : static_cast<int>(100 * (longer - EditDistance(a, b)) / longer);
}

// Every pair's source read from the file with SQLite alone and tokenized.
struct PeerMemory {
    std::vector<int64_t> ids;
    std::vector<std::vector<uint32_t>> tokens;
};

bool ReadPeerMemory(const std::string& path, CpeerTokens& dictionary, PeerMemory* memory) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* rows = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "SELECT id, source FROM pairs", -1, &rows, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        memory->ids.push_back(sqlite3_column_int64(rows, 0));
        memory->tokens.push_back(
            dictionary.Of(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return ok && rc == SQLITE_DONE;
}

// Every pair scored, keeping the k best at least floor alike (higher score,
// then newer); a pair whose length alone keeps it under the k-th best is
// passed over.
Ranked BruteForce(const PeerMemory& memory, const std::vector<uint32_t>& query, size_t k,
                  int floor) {
    const size_t n = query.size();
    Ranked top;
    for (size_t i = 0; i < memory.ids.size(); ++i) {
        const size_t m = memory.tokens[i].size();
        const int lowest = top.size() == k ? top.back().first : floor;
        if (100 * std::min(n, m) < static_cast<size_t>(lowest) * std::max(n, m)) {
            continue;
        }
        const int score = Alike(query, memory.tokens[i]);
        const std::pair<int, int64_t> scored{score, memory.ids[i]};
        if (score < floor || (top.size() == k && scored < top.back())) {
            continue;
        }
        top.insert(std::upper_bound(top.begin(), top.end(), scored, std::greater<>()), scored);
        if (top.size() > k) {
            top.pop_back();
        }
    }
    return top;
}

// One line per query: its wall and processor milliseconds, then the answer
// as score and id pairs.
void PrintAnswer(double wallMs, double cpuMs, const Ranked& answer) {
    std::printf("%.6f %.6f", wallMs, cpuMs);
    for (const auto& [score, id] : answer) {
        std::printf(" %d %lld", score, static_cast<long long>(id));
    }
    std::printf("\n");
}

// Asks each query in turn, printing a line per query (PrintAnswer).
template <typename Ask>
void AskEach(const std::vector<std::string>& queries, Ask ask) {
    for (const std::string& query : queries) {
        double cpu = ProcessCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        Ranked answer = ask(query);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        PrintAnswer(took.count(), 1000.0 * (ProcessCpuSeconds() - cpu), answer);
    }
}

// Our similar search: twenty other sentences first, the first of which reads
// every pair's tokens (its time and the cache's size on the first line), then
// the queries.
int SideSimilar(const std::string& path, const std::string& queries, int language, int floor) {
    CtmStore store;
    if (store.Open(path, true) != kTmOk) {
        return 1;
    }
    CtmSimilarSearch search(store);
    std::vector<TmHit> hits;
    RealisticText warmUp(7);
    double firstMs = 0;
    for (int i = 0; i < 20; ++i) {
        auto start = std::chrono::steady_clock::now();
        search.Search(language == kTmLangJapanese ? warmUp.Japanese() : warmUp.English(), 10, floor,
                      &hits);
        if (i == 0) {
            firstMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    std::printf("%.3f %zu\n", firstMs, store.TokenCache().Bytes());
    bool failed = false;
    AskEach(ReadLines(queries), [&](const std::string& query) {
        failed = failed || search.Search(query, 10, floor, &hits) != kTmOk;
        Ranked answer;
        for (const TmHit& hit : hits) {
            answer.emplace_back(hit.score, hit.pair.id);
        }
        return answer;
    });
    return failed ? 1 : 0;
}

// The first similar search of a process, right after it opens the memory:
// prints the open's and the search's wall milliseconds.
int SideFirst(const std::string& path, const std::string& queries) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> asked = ReadLines(queries);
    const auto start = Clock::now();
    CtmStore store;
    if (asked.empty() || store.Open(path, true) != kTmOk) {
        return 1;
    }
    const auto opened = Clock::now();
    std::vector<TmHit> hits;
    if (CtmSimilarSearch(store).Search(asked.front(), 10, 20, &hits) != kTmOk) {
        return 1;
    }
    const auto searched = Clock::now();
    std::printf("%.3f %.3f\n", std::chrono::duration<double, std::milli>(opened - start).count(),
                std::chrono::duration<double, std::milli>(searched - opened).count());
    return 0;
}

int SideScan(const std::string& path, const std::string& queries, int floor) {
    CpeerTokens dictionary;
    PeerMemory memory;
    if (!ReadPeerMemory(path, dictionary, &memory)) {
        return 1;
    }
    AskEach(ReadLines(queries), [&](const std::string& query) {
        return BruteForce(memory, dictionary.Of(query), 10, floor);
    });
    return 0;
}

// Exact or keyword searches, over and over: for a second unmeasured, then
// for at least a second and each query at least once. Prints the wall and
// processor microseconds per query, then the hits of each query.
int SideRepeated(const std::string& kind, const std::string& path, const std::string& queries,
                 size_t limit) {
    CtmStore store;
    if (store.Open(path, true) != kTmOk) {
        return 1;
    }
    CtmSearcher searcher(store);
    const std::vector<std::string> asked = ReadLines(queries);
    std::vector<TmHit> hits;
    bool failed = false;
    auto ask = [&](size_t i) {
        const std::string& query = asked[i % asked.size()];
        failed = failed || (kind == "exact" ? searcher.SearchExact(query, &hits)
                                            : searcher.SearchKeyword(query, limit, &hits)) != kTmOk;
        return hits.size();
    };
    using Clock = std::chrono::steady_clock;
    for (auto until = Clock::now() + std::chrono::seconds(1); Clock::now() < until;) {
        for (size_t i = 0; i < asked.size(); ++i) {
            ask(i);
        }
    }
    size_t times = 0;
    const double cpu = ProcessCpuSeconds();
    const auto start = Clock::now();
    for (auto until = start + std::chrono::seconds(1); times < asked.size() || Clock::now() < until;
         ++times) {
        ask(times);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.6f %.6f\n", 1e6 * seconds / static_cast<double>(times),
                1e6 * (ProcessCpuSeconds() - cpu) / static_cast<double>(times));
    for (size_t i = 0; i < asked.size(); ++i) {
        std::printf("%zu\n", ask(i));
    }
    return failed ? 1 : 0;
}

// A TMX import into a new memory: the units it took (added and already
// there) and the memory's bytes per pair added.
int SideImport(const std::string& tmx, const std::string& path) {
    CtmStore store;
    if (store.Create(path, "import", kTmLangEnglish) != kTmOk) {
        return 1;
    }
    store.Close();
    TmImportCounts counts;
    std::string error;
    if (TmImportTmx(path, tmx, 0, &counts, &error) != kTmOk || counts.added == 0) {
        return 1;
    }
    std::printf("%lld %.3f\n", static_cast<long long>(counts.added + counts.already),
                static_cast<double>(FileBytes(path)) / static_cast<double>(counts.added));
    return 0;
}

int RunSideHere(const std::vector<std::string>& args) {
    const std::string kind = args.empty() ? "" : args[0];
    if (kind == "similar" && args.size() == 5) {
        return SideSimilar(args[1], args[2], std::stoi(args[3]), std::stoi(args[4]));
    }
    if (kind == "first" && args.size() == 3) {
        return SideFirst(args[1], args[2]);
    }
    if (kind == "scan" && args.size() == 4) {
        return SideScan(args[1], args[2], std::stoi(args[3]));
    }
    if ((kind == "exact" || kind == "keyword") && args.size() == 4) {
        return SideRepeated(kind, args[1], args[2], std::stoul(args[3]));
    }
    if (kind == "import" && args.size() == 3) {
        return SideImport(args[1], args[2]);
    }
    std::fprintf(stderr, "unknown side\n");
    return 2;
}

// The side's answers, then its resident peak on a line of its own: this
// process's own (VmHWM), where the system's figure for a child (ru_maxrss)
// starts from the peak of the process that started it.
int SideMain(int argc, char** argv) {
    const int rc = RunSideHere(std::vector<std::string>(argv + 2, argv + argc));
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("peak %s\n", line.substr(6).c_str());
        }
    }
    return rc;
}

// ---- The rows, in the bench's own process.

// Set when a side failed or the sides disagreed: the bench then exits with 1.
bool failed = false;

void Fail(benchmark::State& state, const std::string& why) {
    failed = true;
    state.SkipWithError(why.c_str());
}

// A side run in a process of its own: what it printed, its resident peak
// (the line "peak <KiB> kB" it printed last), its processor time and its
// wall time from start to end.
struct SideRun {
    bool ok = false;
    std::string out;
    double peakMiB = 0;
    double cpuSeconds = 0;
    double seconds = 0;
};

SideRun RunProcess(const std::vector<std::string>& args) {
    SideRun run;
    struct rusage usage {};
    auto start = std::chrono::steady_clock::now();
    run.ok = RunProgram(args, &run.out, &usage) == 0;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    const size_t last = run.out.rfind("peak ");
    run.ok = run.ok && last != std::string::npos && (last == 0 || run.out[last - 1] == '\n');
    if (run.ok) {
        run.peakMiB = std::strtod(run.out.c_str() + last + 5, nullptr) / 1024.0;
        run.out.resize(last);
    }
    return run;
}

SideRun RunSide(std::vector<std::string> args) {
    args.insert(args.begin(), {Self(), "--side"});
    return RunProcess(args);
}

// What a similar side printed, a line per query (PrintAnswer).
struct Answers {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::vector<Ranked> ranked;
};

Answers ReadAnswers(std::istream& in) {
    Answers answers;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        double wall = 0;
        double cpu = 0;
        fields >> wall >> cpu;
        Ranked ranked;
        int score = 0;
        long long id = 0;
        while (fields >> score >> id) {
            ranked.emplace_back(score, id);
        }
        answers.wallMs.push_back(wall);
        answers.cpuMs.push_back(cpu);
        answers.ranked.push_back(std::move(ranked));
    }
    return answers;
}

// What our similar search's side printed: its first search and cache, then
// its answers.
struct Similarly {
    double firstMs = 0;
    double cacheBytes = 0;
    Answers answers;
};

bool ReadSimilar(const SideRun& run, Similarly* similar) {
    std::istringstream in(run.out);
    if (!run.ok || !(in >> similar->firstMs >> similar->cacheBytes)) {
        return false;
    }
    in.ignore(1);
    similar->answers = ReadAnswers(in);
    return !similar->answers.ranked.empty();
}

double Sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// What SideRepeated printed: microseconds per query and each query's hits.
struct Repeated {
    double wallUs = 0;
    double cpuUs = 0;
    std::vector<size_t> hits;
};

bool ReadRepeated(const SideRun& run, Repeated* repeated) {
    std::istringstream in(run.out);
    if (!run.ok || !(in >> repeated->wallUs >> repeated->cpuUs)) {
        return false;
    }
    for (size_t hits; in >> hits;) {
        repeated->hits.push_back(hits);
    }
    return true;
}

void RepeatedRow(benchmark::State& state, const std::string& kind) {
    const Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    const bool exact = kind == "exact";
    SideRun run;
    for (auto _ : state) {
        run = RunSide({kind, memory.path, exact ? memory.queries : memory.keywords, "100"});
        Repeated repeated;
        if (!ReadRepeated(run, &repeated)) {
            Fail(state, "our " + kind + " search failed");
            return;
        }
        state.SetIterationTime(repeated.wallUs * 1e-6);
        state.counters["cpu_us"] = repeated.cpuUs;
        state.counters["hits"] = static_cast<double>(std::accumulate(
                                     repeated.hits.begin(), repeated.hits.end(), size_t{0})) /
                                 static_cast<double>(repeated.hits.size());
    }
    if (exact) {
        state.counters["bytes_per_pair"] =
            static_cast<double>(memory.bytes) / static_cast<double>(state.range(0));
    }
    state.counters["peak_MiB"] = run.peakMiB;
}

void Exact(benchmark::State& state) {
    RepeatedRow(state, "exact");
}

void Keyword(benchmark::State& state) {
    RepeatedRow(state, "keyword");
}

// Our search and the brute-force scan each answer every query in a process
// of its own; their top 10 must agree exactly.
void Similar(benchmark::State& state) {
    const Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    const std::string floor = std::to_string(state.range(2));
    for (auto _ : state) {
        SideRun ours = RunSide(
            {"similar", memory.path, memory.queries, std::to_string(state.range(1)), floor});
        SideRun scan = RunSide({"scan", memory.path, memory.queries, floor});
        Similarly similarly;
        if (!ReadSimilar(ours, &similarly) || !scan.ok) {
            Fail(state, "a side failed");
            return;
        }
        std::istringstream scanOut(scan.out);
        const Answers& our = similarly.answers;
        const Answers their = ReadAnswers(scanOut);
        if (our.ranked.size() != their.ranked.size()) {
            Fail(state, "the sides answered different numbers of queries");
            return;
        }
        size_t agreeing = 0;
        double found = 0;
        // Of the peer's top 10, the share ours holds too.
        double peerFound = 0;
        double foundBoth = 0;
        for (size_t q = 0; q < our.ranked.size(); ++q) {
            agreeing += our.ranked[q] == their.ranked[q] ? 1 : 0;
            found += static_cast<double>(our.ranked[q].size());
            peerFound += static_cast<double>(their.ranked[q].size());
            for (const auto& hit : their.ranked[q]) {
                foundBoth += std::count(our.ranked[q].begin(), our.ranked[q].end(), hit);
            }
        }
        const double wallRatio = Sum(their.wallMs) / Sum(our.wallMs);
        const double cpuRatio = Sum(their.cpuMs) / Sum(our.cpuMs);
        const auto queries = static_cast<double>(our.ranked.size());
        state.SetIterationTime(Sum(our.wallMs) / 1000.0);
        state.counters["hits"] = found / queries;
        state.counters["recall_at_10"] = peerFound == 0 ? 1.0 : foundBoth / peerFound;
        state.counters["p50_ms"] = Percentile(our.wallMs, 0.5);
        state.counters["p90_ms"] = Percentile(our.wallMs, 0.9);
        state.counters["max_ms"] = Percentile(our.wallMs, 1.0);
        state.counters["first_ms"] = similarly.firstMs;
        state.counters["cache_MiB"] = similarly.cacheBytes / (1024.0 * 1024.0);
        state.counters["brute_p50_ms"] = Percentile(their.wallMs, 0.5);
        state.counters["brute_p90_ms"] = Percentile(their.wallMs, 0.9);
        state.counters["cpu_ratio"] = cpuRatio;
        state.counters["cpu_ms"] = Sum(our.cpuMs) / queries;
        state.counters["peak_MiB"] = ours.peakMiB;
        state.counters["brute_peak_MiB"] = scan.peakMiB;
        char label[200];
        std::snprintf(label, sizeof label,
                      "%.1fx the brute-force peer (wall), %.1fx (CPU), top-10 equal on %zu of %zu "
                      "queries",
                      wallRatio, cpuRatio, agreeing, our.ranked.size());
        state.SetLabel(label);
        if (agreeing < our.ranked.size()) {
            Fail(state, std::string("top 10 differs from the brute-force peer: ") + label);
        }
    }
}

// The share of a file's pages that are in the system's cache, by mincore
// over a mapping of the file; -1 when it cannot be told.
double CachedShare(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    double share = -1;
    if (fstat(fd, &status) == 0 && status.st_size > 0) {
        const auto bytes = static_cast<size_t>(status.st_size);
        void* mapped = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
        if (mapped != MAP_FAILED) {
            const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
            std::vector<unsigned char> resident((bytes + page - 1) / page);
            if (mincore(mapped, bytes, resident.data()) == 0) {
                const auto cached = std::count_if(resident.begin(), resident.end(),
                                                  [](unsigned char r) { return (r & 1) != 0; });
                share = static_cast<double>(cached) / static_cast<double>(resident.size());
            }
            munmap(mapped, bytes);
        }
    }
    close(fd);
    return share;
}

// The system's cache drops the pages of the memory's file and of the
// database's side files (this memory's only: the machine's other work keeps
// its own), so that the next open reads them from the disk. The share of
// the file's pages still cached afterwards, by mincore; -1 when the drop
// failed. A file system that keeps files in memory (tmpfs) cannot drop them.
double DropCachedPages(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const int fd = open((path + suffix).c_str(), O_RDONLY);
        if (fd < 0) {
            if (*suffix == '\0') {
                return -1;
            }
            continue;
        }
        // Only clean pages can go.
        const bool dropped =
            fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
        close(fd);
        if (!dropped) {
            return -1;
        }
    }
    return CachedShare(path);
}

// The first similar search after a fresh open, each in a new process with
// none of our caches (the sentence an edit of a stored source, at least 20
// alike): a few times with the file in the system's cache (one run before,
// unmeasured, reads it there), then a few with the file's pages dropped
// from it before each open. Medians and the most, in milliseconds; left:
// the most of the file's pages still cached after a drop.
struct FirstTimes {
    std::vector<double> openMs;
    std::vector<double> warmMs;
    std::vector<double> coldMs;
    double left = 0;
};

constexpr double kFirstGoalMs = 1000;

bool TimeFirstSearch(benchmark::State& state, const std::string& path, const std::string& queries,
                     FirstTimes* times) {
    constexpr int kRuns = 5;
    // A drop that leaves more of the file cached did not take.
    constexpr double kMostLeftCached = 0.01;
    auto run = [&](std::vector<double>* openMs, std::vector<double>* firstMs) {
        const SideRun side = RunSide({"first", path, queries});
        std::istringstream out(side.out);
        double open = 0;
        double first = 0;
        if (!side.ok || !(out >> open >> first)) {
            return false;
        }
        if (openMs != nullptr) {
            openMs->push_back(open);
            firstMs->push_back(first);
        }
        return true;
    };
    std::vector<double> coldOpenMs;
    bool ok = run(nullptr, nullptr);
    for (int i = 0; ok && i < kRuns; ++i) {
        ok = run(&times->openMs, &times->warmMs);
    }
    for (int i = 0; ok && i < kRuns; ++i) {
        const double share = DropCachedPages(path);
        times->left = std::max(times->left, share);
        ok = share >= 0 && share <= kMostLeftCached && run(&coldOpenMs, &times->coldMs);
    }
    if (!ok) {
        Fail(state, times->left > kMostLeftCached
                        ? "the drop did not take: " + std::to_string(times->left * 100) +
                              "% of the file's pages still cached (by mincore)"
                        : std::string("the first search or the drop failed"));
    }
    return ok;
}

// The medians and the most of the first searches, and the goal.
void CountFirst(benchmark::State& state, const std::string& prefix, const FirstTimes& times) {
    state.counters[prefix + "warm_first_ms"] = Percentile(times.warmMs, 0.5);
    state.counters[prefix + "warm_first_max_ms"] = Percentile(times.warmMs, 1.0);
    state.counters[prefix + "cold_first_ms"] = Percentile(times.coldMs, 0.5);
    state.counters[prefix + "cold_first_max_ms"] = Percentile(times.coldMs, 1.0);
    state.counters["goal_ms"] = kFirstGoalMs;
}

// A first search with its pages dropped that takes longer than the goal
// makes the bench fail, its figures kept on the row.
void CheckFirstGoal(const FirstTimes& times, const std::string& memory) {
    benchsupport::Goals::AtMost("the first search of " + memory + " with its pages dropped, ms",
                                Percentile(times.coldMs, 0.5), kFirstGoalMs);
}

void FirstSearch(benchmark::State& state) {
    const Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        FirstTimes times;
        if (!TimeFirstSearch(state, memory.path, memory.queries, &times)) {
            return;
        }
        state.SetIterationTime(Percentile(times.warmMs, 0.5) / 1000.0);
        state.counters["open_ms"] = Percentile(times.openMs, 0.5);
        CountFirst(state, "", times);
        state.counters["left_cached"] = times.left;
        char label[240];
        std::snprintf(label, sizeof label,
                      "first search after a fresh open, median of %zu: %.0f ms with the file in "
                      "the system's cache, %.0f ms with its pages dropped (at most %.1f%% left "
                      "cached, by mincore); goal %.0f ms",
                      times.warmMs.size(), Percentile(times.warmMs, 0.5),
                      Percentile(times.coldMs, 0.5), times.left * 100, kFirstGoalMs);
        state.SetLabel(label);
        CheckFirstGoal(times, "a fresh memory of " + std::to_string(state.range(0)) +
                                  (state.range(1) == kTmLangJapanese ? " Japanese" : " English") +
                                  " pairs");
    }
}

// ---- Memories made the way users make them, from the bench's fresh one.

void CopyMemory(const std::string& from, const std::string& to) {
    std::filesystem::remove(to + "-wal");
    std::filesystem::remove(to + "-shm");
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

[[noreturn]] void MakeFailed(const std::string& path, const char* what) {
    std::fprintf(stderr, "could not %s %s\n", what, path.c_str());
    std::exit(1);
}

// The memory as the build before saved it: its token cache in the layout
// of four bytes a token (the head's layout 1; the rows the same arrays
// otherwise). That build wrote the form of a memory made in one
// transaction at the end of the file, in order, as this one does: the file
// is rewritten in order after the form is changed.
void WriteLayoutBefore(const std::string& path) {
    CtmStore store;
    if (store.Open(path, false) != kTmOk) {
        MakeFailed(path, "open");
    }
    sqlite3* db = store.Db();
    std::array<int64_t, 5> head{};
    std::string form;
    {
        CtmStatement rows(db, "SELECT part, bytes FROM saved_tokens ORDER BY part");
        while (rows.Step() == SQLITE_ROW) {
            if (rows.Int(0) == 0 && rows.Blob(1).size() == sizeof head) {
                std::memcpy(head.data(), rows.Blob(1).data(), sizeof head);
            } else {
                form += rows.Blob(1);
            }
        }
    }
    const auto [layout, places, tokens, numbers, indexed] = head;
    constexpr int64_t kLayoutNow = 0x746d73310002;
    if (layout != kLayoutNow) {
        MakeFailed(path, "find the saved token cache of");
    }
    const auto tokensAt = static_cast<size_t>(places * 8 + (places + 1) * 8);
    std::string wide = form.substr(0, tokensAt);
    size_t rest = tokensAt + static_cast<size_t>(tokens) * 4;
    if (numbers <= 65536) {
        wide.reserve(form.size() + static_cast<size_t>(tokens) * 2);
        for (int64_t at = 0; at < tokens; ++at) {
            uint16_t narrow = 0;
            std::memcpy(&narrow, form.data() + tokensAt + at * 2, sizeof narrow);
            const uint32_t number = narrow;
            wide.append(reinterpret_cast<const char*>(&number), sizeof number);
        }
        rest = tokensAt + static_cast<size_t>(tokens) * 2;
    } else {
        wide.append(form, tokensAt, static_cast<size_t>(tokens) * 4);
    }
    wide.append(form, rest);
    head[0] = 0x746d73310001;
    if (store.Begin() != kTmOk || TmExec(db, "DELETE FROM saved_tokens") != SQLITE_OK) {
        MakeFailed(path, "write the layout before into");
    }
    CtmStatement insertHead(db, "INSERT INTO saved_tokens(part, bytes) VALUES(0, ?)");
    insertHead.BindBlob(1,
                        std::string_view(reinterpret_cast<const char*>(head.data()), sizeof head));
    CtmPartWriter parts(db, "saved_tokens");
    parts.Write(wide.data(), wide.size());
    if (insertHead.Step() != SQLITE_DONE || !parts.Finish() || TmExec(db, "COMMIT") != SQLITE_OK ||
        TmExec(db, "VACUUM") != SQLITE_OK ||
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
            SQLITE_OK) {
        MakeFailed(path, "write the layout before into");
    }
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Waits for the rewriting in order a save started beside the searches:
// its milliseconds.
double WaitCompaction(CtmStore& store) {
    const auto start = std::chrono::steady_clock::now();
    if (!store.WaitCompaction()) {
        MakeFailed(store.Path(), "rewrite in order");
    }
    return MsSince(start);
}

// The memory of the layout before, opened for writing by this build, its
// first similar search answered and its token cache saved anew after it,
// as the program does: milliseconds the searches wait for the renewal, and
// of the renewal beside them (the save, and the rewriting in order).
void SaveAnew(const std::string& path, const std::string& queries, double* waitMs,
              double* besideMs) {
    CtmStore store;
    std::vector<TmHit> hits;
    if (store.Open(path, false) != kTmOk ||
        CtmSimilarSearch(store).Search(ReadLines(queries).front(), 10, 20, &hits) != kTmOk) {
        MakeFailed(path, "search");
    }
    const auto start = std::chrono::steady_clock::now();
    store.RenewTokenCache();
    *waitMs = MsSince(start);
    const auto beside = std::chrono::steady_clock::now();
    if (store.WaitRenewal() != kTmOk) {
        MakeFailed(path, "save anew the token cache of");
    }
    *besideMs = MsSince(beside);
}

const std::string& TmxFile();

// The first similar search of a memory made from the bench's fresh one the
// way users make theirs, beside the fresh one's in the same run, each with
// the file in the system's cache and with its pages dropped: "before" the
// memory as the build before saved it; "anew" the same once this build
// saved its token cache anew (made_ms: what searches wait for the renewal;
// compact_ms: the renewal beside them, its save and rewriting in order);
// "imported" the fresh one grown by an import of 100,000 TMX units
// (made_ms: the import; compact_ms: the rewriting in order that follows,
// beside the searches); "cutshort" the same, its memory closed as soon as
// that rewriting ran, then opened for writing again and searched as the
// user's next session does (compact_ms: what that open rewrites). The
// memories made by this build are made again on every run.
void FirstSearchOf(benchmark::State& state, std::string made) {
    const Memory& fresh = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    const std::string before = fresh.path + ".before.tmdb";
    const std::string path = made == "before" ? before : fresh.path + "." + made + ".tmdb";
    double madeMs = 0;
    double compactMs = 0;
    if (!std::filesystem::exists(before)) {
        CopyMemory(fresh.path, before);
        WriteLayoutBefore(before);
    }
    if (made == "anew") {
        CopyMemory(before, path);
        SaveAnew(path, fresh.queries, &madeMs, &compactMs);
    } else if (made == "imported" || made == "cutshort") {
        CopyMemory(fresh.path, path);
        TmImportCounts counts;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (TmImportTmx(path, TmxFile(), 0, &counts, &error) != kTmOk || counts.added == 0) {
            MakeFailed(path, "import into");
        }
        madeMs = MsSince(start);
        // As the program does, the memory's open store rewrites the file
        // the import left scattered, unless its open does already; a memory
        // cut short is closed as soon as the rewriting runs, then opened
        // for writing again and searched.
        CtmStore store;
        std::promise<void> running;
        if (made == "cutshort") {
            store.SetCompactionHook([&] { running.set_value(); });
        }
        if (store.Open(path, false) != kTmOk) {
            MakeFailed(path, "open");
        }
        if (counts.unordered && !store.Unordered()) {
            store.Compact();
        }
        if (made == "cutshort") {
            if (store.Unordered()) {
                running.get_future().wait();
            }
            store.Close();
            store.SetCompactionHook({});
            std::vector<TmHit> hits;
            if (store.Open(path, false) != kTmOk ||
                CtmSimilarSearch(store).Search(ReadLines(fresh.queries).front(), 10, 20, &hits) !=
                    kTmOk) {
                MakeFailed(path, "search");
            }
        }
        compactMs = WaitCompaction(store);
    }
    for (auto _ : state) {
        FirstTimes times;
        FirstTimes freshTimes;
        if (!TimeFirstSearch(state, path, fresh.queries, &times) ||
            !TimeFirstSearch(state, fresh.path, fresh.queries, &freshTimes)) {
            return;
        }
        state.SetIterationTime(Percentile(times.coldMs, 0.5) / 1000.0);
        CountFirst(state, "", times);
        CountFirst(state, "fresh_", freshTimes);
        state.counters["left_cached"] = std::max(times.left, freshTimes.left);
        state.counters["file_mb"] = static_cast<double>(FileBytes(path)) / 1e6;
        state.counters["made_ms"] = madeMs;
        state.counters["compact_ms"] = compactMs;
        char label[300];
        std::snprintf(label, sizeof label,
                      "first search, median of %zu, pages dropped: %.0f ms (%.0f ms cached) beside "
                      "%.0f ms (%.0f ms cached) for the fresh memory; goal %.0f ms",
                      times.coldMs.size(), Percentile(times.coldMs, 0.5),
                      Percentile(times.warmMs, 0.5), Percentile(freshTimes.coldMs, 0.5),
                      Percentile(freshTimes.warmMs, 0.5), kFirstGoalMs);
        state.SetLabel(label);
        CheckFirstGoal(times, path.c_str());
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t size : {10000, 100000, 1000000}) {
        for (int language : {kTmLangEnglish, kTmLangJapanese}) {
            b->Args({size, language});
        }
    }
    b->ArgNames({"pairs", "ja_source"})
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(1);
}

BENCHMARK(Exact)->Apply(Sizes);
// The pane's own lowest similarity is 50 by default; at 20 many more pairs
// qualify as candidates.
BENCHMARK(Similar)
    ->ArgsProduct({{10000, 100000, 1000000}, {kTmLangEnglish, kTmLangJapanese}, {20, 50, 70}})
    ->ArgNames({"pairs", "ja_source", "min"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(Keyword)->Apply(Sizes);
BENCHMARK(FirstSearch)
    ->ArgsProduct({{100000, 1000000}, {kTmLangEnglish, kTmLangJapanese}})
    ->ArgNames({"pairs", "ja_source"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
// The import's units have English sources: the memories are English ones.
void MadeMemory(benchmark::internal::Benchmark* b) {
    b->Args({1000000, kTmLangEnglish})
        ->ArgNames({"pairs", "ja_source"})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}
BENCHMARK_CAPTURE(FirstSearchOf, LayoutBefore, std::string("before"))->Apply(MadeMemory);
BENCHMARK_CAPTURE(FirstSearchOf, SavedAnew, std::string("anew"))->Apply(MadeMemory);
BENCHMARK_CAPTURE(FirstSearchOf, GrownByImport, std::string("imported"))->Apply(MadeMemory);
BENCHMARK_CAPTURE(FirstSearchOf, GrownByImportClosedBeforeInOrder, std::string("cutshort"))
    ->Apply(MadeMemory);

// The memory's pairs, one "source<TAB>translation" line each, oldest first.
std::string PairsFile(const Memory& memory) {
    std::string path = memory.path + ".tsv";
    if (!std::filesystem::exists(path)) {
        CtmStore store;
        store.Open(memory.path, true);
        std::ofstream out(path + ".part");
        CtmStatement pairs(store.Db(), "SELECT source, target FROM pairs ORDER BY id");
        while (pairs.Step() == SQLITE_ROW) {
            out << pairs.Text(0) << '\t' << pairs.Text(1) << '\n';
        }
        out.close();
        std::filesystem::rename(path + ".part", path);
    }
    return path;
}

void PeerSearch(benchmark::State& state, std::string mode) {
    const Memory& memory = GetMemory(state.range(0), static_cast<int>(state.range(1)));
    bool similar = mode == "similar";
    // As many queries as the peer answers in a few minutes.
    bool english = state.range(1) == kTmLangEnglish;
    size_t count = !similar                   ? (state.range(0) >= 1000000 ? 3 : 20)
                   : state.range(0) >= 100000 ? 1
                   : english                  ? 2
                                              : 10;
    const std::string asked = memory.path + "." + mode + ".asked.txt";
    std::vector<std::string> lines = ReadLines(similar ? memory.queries : memory.keywords);
    lines.resize(std::min(count, lines.size()));
    WriteLines(asked, lines);
    for (auto _ : state) {
        SideRun peer = RunProcess({"/usr/bin/python3", PELLUM_PEER_SCRIPT, mode, PairsFile(memory),
                                   asked, similar ? "70" : "100"});
        // Ours on the same queries, in the same way: the similar search at
        // 70 (after its warm-up), the keyword search for the newest 100.
        SideRun ours =
            similar ? RunSide({"similar", memory.path, asked, std::to_string(state.range(1)), "70"})
                    : RunSide({"keyword", memory.path, asked, "100"});
        std::istringstream answer(peer.out);
        double seconds = 0;
        double cpuSeconds = 0;
        std::vector<size_t> peerHits;
        if (!peer.ok || !(answer >> seconds >> cpuSeconds)) {
            Fail(state, "translate-toolkit failed");
            return;
        }
        for (size_t hits; answer >> hits;) {
            peerHits.push_back(hits);
        }
        double ourMs = 0;
        double ourCpuMs = 0;
        if (similar) {
            Similarly similarly;
            if (!ReadSimilar(ours, &similarly)) {
                Fail(state, "our similar search failed");
                return;
            }
            const Answers& our = similarly.answers;
            ourMs = Sum(our.wallMs) / static_cast<double>(our.wallMs.size());
            ourCpuMs = Sum(our.cpuMs) / static_cast<double>(our.cpuMs.size());
            state.counters["ours_hits"] =
                static_cast<double>(std::accumulate(
                    our.ranked.begin(), our.ranked.end(), size_t{0},
                    [](size_t sum, const Ranked& ranked) { return sum + ranked.size(); })) /
                static_cast<double>(our.ranked.size());
        } else {
            Repeated repeated;
            if (!ReadRepeated(ours, &repeated)) {
                Fail(state, "our keyword search failed");
                return;
            }
            ourMs = repeated.wallUs / 1000.0;
            ourCpuMs = repeated.cpuUs / 1000.0;
            if (repeated.hits != peerHits) {
                Fail(state,
                     "translate-toolkit's grep filter found other numbers of pairs "
                     "than our keyword search");
                return;
            }
        }
        state.SetIterationTime(seconds);
        state.counters["hits"] =
            static_cast<double>(std::accumulate(peerHits.begin(), peerHits.end(), size_t{0})) /
            static_cast<double>(peerHits.size());
        state.counters["cpu_ms"] = cpuSeconds * 1000.0;
        state.counters["ours_ms"] = ourMs;
        state.counters["ours_cpu_ms"] = ourCpuMs;
        // This child's own peak (it reads every pair into memory first).
        state.counters["peer_peak_MiB"] = peer.peakMiB;
        state.counters["ours_peak_MiB"] = ours.peakMiB;
        char label[300];
        std::snprintf(label, sizeof label,
                      "%s per query (wall inside the peer); ours %.0fx faster by wall time, %.0fx "
                      "by CPU time",
                      similar ? "translate-toolkit's tmdb: suggestions at least 70 alike, at most "
                                "10"
                              : "translate-toolkit's pogrep filter: case-blind, the newest 100 "
                                "matches of source or translation, as many as ours for each",
                      1000.0 * seconds / ourMs, 1000.0 * cpuSeconds / ourCpuMs);
        state.SetLabel(label);
    }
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
BENCHMARK_CAPTURE(PeerSearch, KeywordTranslateToolkit, std::string("keyword"))->Apply(Sizes);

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

// Our import of the file into an empty memory and the peer's PO of it, one
// after the other, each in a process of its own: the whole process's wall
// and processor time of each, so that both pay for reading the file and
// writing what they make.
void ImportTmx(benchmark::State& state) {
    const std::string& tmx = TmxFile();
    const std::string memory = (BenchFolder().path / "import.tmdb").string();
    const std::string po = (BenchFolder().path / "units.po").string();
    for (auto _ : state) {
        SideRun ours = RunSide({"import", tmx, memory});
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(memory + suffix);
        }
        SideRun peer = RunProcess({"/usr/bin/python3", PELLUM_PEER_SCRIPT, "tmx", tmx, po});
        std::istringstream oursOut(ours.out);
        long long units = 0;
        double bytesPerPair = 0;
        if (!ours.ok || !(oursOut >> units >> bytesPerPair)) {
            Fail(state, "our import failed");
            return;
        }
        if (!peer.ok) {
            Fail(state, "translate-toolkit failed");
            return;
        }
        if (std::atoll(peer.out.c_str()) != units) {
            Fail(state, "translate-toolkit wrote " + peer.out + " units, our import took " +
                            std::to_string(units));
            return;
        }
        state.SetIterationTime(ours.seconds);
        state.counters["pairs_per_s"] = static_cast<double>(units) / ours.seconds;
        state.counters["peer_pairs_per_s"] = static_cast<double>(units) / peer.seconds;
        state.counters["process_cpu_s"] = ours.cpuSeconds;
        state.counters["peer_cpu_s"] = peer.cpuSeconds;
        state.counters["peak_MiB"] = ours.peakMiB;
        state.counters["peer_peak_MiB"] = peer.peakMiB;
        state.counters["bytes_per_pair"] = bytesPerPair;
        char label[200];
        std::snprintf(label, sizeof label,
                      "ours (TMX into a searchable memory) %.2fx translate-toolkit (TMX to PO, no "
                      "index) by wall time, %.2fx by CPU time, %lld units each",
                      peer.seconds / ours.seconds, peer.cpuSeconds / ours.cpuSeconds, units);
        state.SetLabel(label);
    }
}
BENCHMARK(ImportTmx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--side") {
        return SideMain(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchsupport::Goals::ExitCode(failed ? 1 : 0);
}
