// Imports of 100,000 lines, pairs and TMX units, and the opening of a running
// text of 100,000 sentences, into a sentence store, and exports of the same
// document to every form; TMX files of many codes in one segment against the
// same codes spread over many. Peak memory (maximum resident set size of the
// process so far) is reported with each run. The TMX import reads 100,000
// realistic units (the shared generator's English and Japanese sentences)
// next to translate-toolkit doing the same work in its own process: reading
// every unit of the same file, converting both texts to Shift-JIS and keeping
// them in memory, as our import does into a document. Both sides' counts of
// units and Shift-JIS bytes are compared.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNTextExport.h"
#include "client/modules/data/io/dataNTmLibrary.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNSentList.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/fileio/htmlPairTable.h"
#include "support/heapCounter.h"
#include "support/median.h"
#include "support/nullPane.h"
#include "support/realisticText.h"
#include "support/residentPeak.h"

namespace {

constexpr int kCount = 100000;

class QuietDisplay : public CmsgDisplay {
  public:
    int Show(const CmsgMessage& message) override {
        return IsMsgQuestion(message.style) ? kMsgAnswerNo : kMsgAnswerOk;
    }
};

// A pane that shows the store's visible texts and does nothing else.
class BenchPane : public benchsupport::NullPane {
  public:
    const char* GetSentText(int sentence, int side) override {
        if (store->GetVisibleText(sentence, nstore::SideOf(side), buffer, sizeof buffer,
                                  nstore::ListMode::kSentences) < 0) {
            return nullptr;
        }
        return buffer;
    }

    CdataNBase* store = nullptr;
    char buffer[65536];
};

struct Fixture {
    std::filesystem::path dir;
    std::string lines;
    std::string pairs;
    std::string tmx;
    std::string running;

    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        lines = (dir / "lines.txt").string();
        pairs = (dir / "pairs.txt").string();
        tmx = (dir / "units.tmx").string();
        running = (dir / "text.txt").string();
        std::ofstream l(lines, std::ios::binary);
        std::ofstream p(pairs, std::ios::binary);
        std::ofstream t(tmx, std::ios::binary);
        std::ofstream r(running, std::ios::binary);
        t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header "
             "srclang=\"en-US\"/><body>\n";
        benchsupport::RealisticText gen(5);
        for (int i = 0; i < kCount; ++i) {
            std::string text = "Sentence number " + std::to_string(i) + " of the benchmark text.";
            l << text << "\r\n";
            r << text << (i % 5 == 4 ? "\r\n\r\n" : "  ");
            p << (i % 2 == 0 ? "--/H\r\n" : "--/M\r\n") << text << "\r\n"
              << "\x95\xb6 " << i << "\r\n";
            t << "<tu><tuv xml:lang=\"en-US\"><seg>" << gen.English()
              << "</seg></tuv><tuv xml:lang=\"ja-JP\"><seg>" << gen.Japanese()
              << "</seg></tuv></tu>\n";
        }
        t << "</body></tmx>\n";
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
};

Fixture& Files() {
    static Fixture fixture;
    return fixture;
}

struct Document {
    QuietDisplay display;
    CmsgApi messages{display};
    BenchPane pane;
    CdataNBase store;
    CdataNIo io{messages};
    CdataNTmLibrary library{std::string(TOLVANE_STAGE_DIR) + "/bin/memcore.so"};

    Document() {
        store.Init(&pane, 0x0100, "/", Files().dir.string().c_str(), 1);
        pane.store = &store;
        std::string data = std::string(TOLVANE_STAGE_DIR) + "/";
        io.Setup(&store, data.c_str(), Files().dir.string().c_str(), 1);
        io.SetTmLibrary(&library);
    }
};

void ReportPeak(benchmark::State& state) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ImportLines(benchmark::State& state) {
    for (auto _ : state) {
        Document doc;
        benchmark::DoNotOptimize(doc.io.LoadLines(-1, Files().lines.c_str(), 0, 0, 1));
    }
    ReportPeak(state);
}

void BM_ImportPairs(benchmark::State& state) {
    for (auto _ : state) {
        Document doc;
        benchmark::DoNotOptimize(doc.io.ImportPairs(-1, Files().pairs.c_str(), 0, 0, 1, 0));
    }
    ReportPeak(state);
}

// Also the heap the open costs per byte of the text: at its peak while
// opening, and what the open document keeps.
void BM_OpenText(benchmark::State& state) {
    size_t peak = 0;
    size_t kept = 0;
    for (auto _ : state) {
        Document doc;
        const size_t before = benchsupport::HeapBytesNow();
        benchsupport::ResetHeapPeak();
        benchmark::DoNotOptimize(doc.io.LoadSegmented(-1, Files().running.c_str(), 0, 1));
        peak = benchsupport::HeapBytesPeak() - before;
        kept = benchsupport::HeapBytesNow() - before;
    }
    const double text = static_cast<double>(std::filesystem::file_size(Files().running));
    state.counters["peak_per_text_byte"] = static_cast<double>(peak) / text;
    state.counters["kept_per_text_byte"] = static_cast<double>(kept) / text;
    ReportPeak(state);
}

// One side's TMX import: wall and CPU seconds, peak resident growth, and
// what it read (units, Shift-JIS bytes of the sources and the translations).
struct TmxRun {
    double seconds = -1;
    double cpuSeconds = 0;
    long peakKiB = 0;
    long units = 0;
    long sourceBytes = 0;
    long targetBytes = 0;
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TmxRun OurTmxImport() {
    TmxRun run;
    Document doc;
    benchsupport::ResidentPeak resident;
    resident.Start();
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (doc.io.ImportTm(Files().tmx.c_str(), 0, 1, 1) < 0) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = ProcessCpuSeconds() - cpu;
    run.peakKiB = static_cast<long>(resident.GrownKiB());
    CdataNSentList& list = *doc.store.GetList();
    for (int k = 1; k <= list.GetCount(); ++k) {
        if ((list.Header().Item(k).status & nsent::kSeparator) == 0) {
            ++run.units;
            run.sourceBytes += list.TextLengthAt(k, nstore::Side::kSource);
            run.targetBytes += list.TextLengthAt(k, nstore::Side::kTarget);
        }
    }
    return run;
}

// translate-toolkit (Debian's package, system Python) in a process of its
// own: it reads every unit of the file, converts the source and the target to
// Shift-JIS and keeps the pairs, timing itself from after the interpreter's
// start; its peak memory is how far its resident peak rose while reading.
TmxRun TranslateToolkitImport(const std::string& tmx) {
    const std::string script = (Files().dir / "peer.py").string();
    {
        std::ofstream py(script, std::ios::binary);
        py << "import resource, sys, time\n"
              "from translate.storage import tmx\n"
              "before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
              "start, cpu = time.perf_counter(), time.process_time()\n"
              "store = tmx.tmxfile(open(sys.argv[1], 'rb'), sourcelanguage='en-US', "
              "targetlanguage='ja-JP')\n"
              "pairs = [(u.source.encode('cp932'), u.target.encode('cp932')) for u in "
              "store.units if u.source]\n"
              "seconds, cpu = time.perf_counter() - start, time.process_time() - cpu\n"
              "peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before\n"
              "print(seconds, cpu, peak, len(pairs), sum(len(s) for s, t in pairs), "
              "sum(len(t) for s, t in pairs))\n";
    }
    const std::string command = "/usr/bin/python3 '" + script + "' '" + tmx + "'";
    TmxRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    const bool read =
        std::fscanf(pipe, "%lf %lf %ld %ld %ld %ld", &run.seconds, &run.cpuSeconds, &run.peakKiB,
                    &run.units, &run.sourceBytes, &run.targetBytes) == 6;
    const int status = pclose(pipe);
    if (!read || status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.seconds = -1;
    }
    return run;
}

using benchsupport::Median;

// Bytes read by the two sides may differ by this fraction at most.
constexpr double kByteTolerance = 0.001;

bool Agree(long ours, long theirs) {
    return std::abs(static_cast<double>(ours - theirs)) <=
           kByteTolerance * static_cast<double>(std::max(ours, theirs));
}

bool g_failed = false;

// Our TMX import and translate-toolkit's of the same file, in turns, five
// times each; one line gives the ratio of the median wall times (its time
// over ours: above 1 we are faster), the CPU times and each side's peak.
void BM_ImportTmx(benchmark::State& state) {
    constexpr int kRuns = 5;
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> oursCpu;
    std::vector<double> theirsCpu;
    TmxRun our;
    TmxRun their;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            our = OurTmxImport();
            their = TranslateToolkitImport(Files().tmx);
            if (our.seconds < 0 || our.units != kCount) {
                g_failed = true;
                state.SkipWithError("our TMX import failed or missed units");
                return;
            }
            if (their.seconds < 0 || their.units != kCount) {
                g_failed = true;
                state.SkipWithError("translate-toolkit is missing or failed on the file");
                return;
            }
            if (!Agree(our.sourceBytes, their.sourceBytes) ||
                !Agree(our.targetBytes, their.targetBytes)) {
                g_failed = true;
                state.SkipWithError("the two sides read different texts");
                return;
            }
            ours.push_back(our.seconds);
            theirs.push_back(their.seconds);
            oursCpu.push_back(our.cpuSeconds);
            theirsCpu.push_back(their.cpuSeconds);
        }
    }
    const double ourMedian = Median(ours);
    const double theirMedian = Median(theirs);
    state.counters["ours_ms"] = ourMedian * 1000;
    state.counters["translate_toolkit_ms"] = theirMedian * 1000;
    state.counters["ratio"] = theirMedian / ourMedian;
    ReportPeak(state);
    std::printf(
        "TMX import of %d realistic units into a document, against translate-toolkit reading "
        "the same file and converting both texts of every unit to Shift-JIS in memory: "
        "translate-toolkit/ours wall time ratio %.2f (medians of %d: ours %.0f ms, "
        "translate-toolkit %.0f ms); CPU ours %.0f ms, translate-toolkit %.0f ms; peak memory "
        "growth ours %.1f MiB, translate-toolkit %.1f MiB; Shift-JIS bytes read ours %ld + %ld, "
        "translate-toolkit %ld + %ld (tolerance %.1f%%)\n",
        kCount, theirMedian / ourMedian, kRuns, ourMedian * 1000, theirMedian * 1000,
        Median(oursCpu) * 1000, Median(theirsCpu) * 1000, static_cast<double>(our.peakKiB) / 1024,
        static_cast<double>(their.peakKiB) / 1024, our.sourceBytes, our.targetBytes,
        their.sourceBytes, their.targetBytes, kByteTolerance * 100);
}

// TMX files of 32,000 codes: all in one segment of 1.1 MB, and the same
// units of text and code spread over 8,000 units of four.
constexpr int kCodes = 32000;
constexpr int kCodesPerSpreadUnit = 4;
// A segment's cost grows with its length alone: the one segment may take at
// most this many times as long as the spread units.
constexpr double kMaxOneSegmentRatio = 3.0;

struct CodeFiles {
    std::string one;
    std::string spread;
    CodeFiles() {
        one = (Files().dir / "one.tmx").string();
        spread = (Files().dir / "spread.tmx").string();
        const std::string head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header "
            "srclang=\"en-US\"/><body>\n";
        const std::string code = "word <ph x=\"1\">&lt;br/&gt;</ph> &lt;ph&gt; ";
        std::ofstream o(one, std::ios::binary);
        std::ofstream s(spread, std::ios::binary);
        o << head << "<tu><tuv xml:lang=\"en-US\"><seg>";
        s << head;
        for (int i = 0; i < kCodes; ++i) {
            o << code;
            if (i % kCodesPerSpreadUnit == 0) {
                s << "<tu><tuv xml:lang=\"en-US\"><seg>";
            }
            s << code;
            if (i % kCodesPerSpreadUnit == kCodesPerSpreadUnit - 1) {
                s << "</seg></tuv></tu>\n";
            }
        }
        o << "</seg></tuv></tu>\n</body></tmx>\n";
        s << "</body></tmx>\n";
    }
};

double Seconds(const std::function<bool()>& run) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every unit of the file read by the library and written again.
bool ReadAndWrite(CdataNTmLibrary& library, const std::string& path) {
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    const int languages[] = {vntm::kLangEnglish};
    if (library.FileReaderFactory()(reader.reset()) != 0 ||
        library.FileWriterFactory()(writer.reset()) != 0 ||
        reader->open(path.c_str(), vntm::kFormatTmx14, "UTF-8", 0, 0, 0) != 0 ||
        writer->open((path + ".out").c_str(), vntm::kFormatTmx14, "UTF-8", languages, 1, nullptr,
                     0) != 0) {
        return false;
    }
    for (int end = 0; reader->next(entry.reset(), &end) == 0;) {
        if (end != 0) {
            return reader->close() == 0 && writer->close() == 0;
        }
        if (writer->add(entry.get()) != 0) {
            return false;
        }
    }
    return false;
}

// The one segment against the spread units: the library's read and write,
// and the import into a document.
void BM_TmxManyCodesInOneSegment(benchmark::State& state) {
    static CodeFiles files;
    double one[2] = {};
    double spread[2] = {};
    for (auto _ : state) {
        Document a;
        Document b;
        Document c;
        Document d;
        one[0] = Seconds([&] { return ReadAndWrite(a.library, files.one); });
        spread[0] = Seconds([&] { return ReadAndWrite(b.library, files.spread); });
        one[1] = Seconds([&] { return c.io.ImportTm(files.one.c_str(), 0, 1, 1) == 0; });
        spread[1] = Seconds([&] { return d.io.ImportTm(files.spread.c_str(), 0, 1, 1) == 0; });
    }
    if (one[0] < 0 || one[1] < 0 || spread[0] < 0 || spread[1] < 0) {
        g_failed = true;
        state.SkipWithError("a TMX file of many codes was not read");
        return;
    }
    const double worst = std::max(one[0] / spread[0], one[1] / spread[1]);
    state.counters["ratio"] = worst;
    std::printf(
        "TMX of %d codes in one %.1f MB segment against the same over %d units: library read and "
        "write %.0f ms against %.0f ms, import into a document %.0f ms against %.0f ms; worst "
        "ratio %.2f (goal at most %.1f)\n",
        kCodes, static_cast<double>(std::filesystem::file_size(files.one)) / 1e6,
        kCodes / kCodesPerSpreadUnit, one[0] * 1000, spread[0] * 1000, one[1] * 1000,
        spread[1] * 1000, worst, kMaxOneSegmentRatio);
    if (worst > kMaxOneSegmentRatio) {
        g_failed = true;
        state.SkipWithError("one segment's codes cost more than the same codes spread");
    }
}

// Exports of one imported document; arg selects the form.
void BM_Export(benchmark::State& state) {
    Document doc;
    doc.io.ImportPairs(-1, Files().pairs.c_str(), 0, 0, 1, 0);
    std::string out = (Files().dir / "out").string();
    CdataNTextExport text(doc.store, doc.messages);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                doc.io.SaveText(out.c_str(), 0, 0, -1, 1);
                break;
            case 1:
                doc.io.ExportPairs(out.c_str(), 0, -1, 1, 0);
                break;
            case 2:
                doc.io.ExportPairs(out.c_str(), 0, -1, 1, 1);
                break;
            case 3:
                doc.io.ExportTm(out.c_str(), 0, -1, 1, 1);
                break;
            case 4:
                text.ExportText(out.c_str(), 2, 0, -1, 1, "bench", "Shift_JIS");
                break;
            case 5:
                ExportPairsAsHtml("bench", Files().pairs, out, "Shift_JIS");
                break;
        }
    }
    ReportPeak(state);
}

}  // namespace

BENCHMARK(BM_ImportLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportPairs)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenText)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportTmx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_TmxManyCodesInOneSegment)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Export)
    ->ArgName("form_text_pairs_csv_tmx_html_htmltable")
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
