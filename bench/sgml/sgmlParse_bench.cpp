// Parsing and text extraction of generated SGML documents of 5, 20 and 80
// MB with a DTD (paragraphs and list items of the shared generator's
// realistic English and Japanese sentences), side by side with OpenSP's
// onsgmls validating the same document in the same run. Each side runs as
// a fresh program, in turns, five times: ours is this bench executed again
// with --parse, so it pays its start-up (loading, the code-page converter of
// the messages) as onsgmls pays its own. Each is started by a small launcher
// (this bench with --measure, before it has touched any benchmark memory),
// whose wait gives the child's own peak resident memory and CPU time. The
// outputs are checked by exit status: onsgmls must find the document valid,
// ours must parse it without errors or warnings and extract text. Before the
// timed runs both sides' element trees are compared once: the elements our
// parse opened (implied ones included) against the start events of onsgmls'
// ESIS output for the same document; the bench fails when they differ at
// all. One line per size gives the ratio of the median wall times (onsgmls'
// over ours: above 1 we are faster), the median CPU times, each side's peak
// memory and the two element counts.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lib/sgml/sgmlParser.h"
#include "lib/sgml/sgmlStructure.h"
#include "support/median.h"
#include "support/realisticText.h"

extern char** environ;

namespace {

const char* kDtd =
    "<!ENTITY % heading \"H1|H2|H3\">\n"
    "<!ENTITY % phrase \"EM|STRONG|CODE\">\n"
    "<!ENTITY % inline \"#PCDATA|%phrase;|A|BR\">\n"
    "<!ENTITY % block \"P|UL|OL|PRE|%heading;\">\n"
    "<!ELEMENT HTML O O (HEAD, BODY)>\n"
    "<!ELEMENT HEAD O O (TITLE)>\n"
    "<!ELEMENT TITLE - - (#PCDATA)>\n"
    "<!ELEMENT BODY O O (%block;)+>\n"
    "<!ELEMENT (%heading;) - - (%inline;)*>\n"
    "<!ELEMENT P - O (%inline;)*>\n"
    "<!ATTLIST P class CDATA #IMPLIED>\n"
    "<!ELEMENT (%phrase;) - - (%inline;)*>\n"
    "<!ELEMENT A - - (%inline;)* -(A)>\n"
    "<!ATTLIST A href CDATA #IMPLIED>\n"
    "<!ELEMENT BR - O EMPTY>\n"
    "<!ELEMENT (UL|OL) - - (LI)+>\n"
    "<!ELEMENT LI - O (%inline;|UL|OL)*>\n"
    "<!ELEMENT PRE - - (%inline;)*>\n"
    "<!ENTITY amp CDATA \"&#38;\">\n";

constexpr int kRuns = 5;

class SilentBox : public CSgmlMessageBox {
  public:
    void Show(const std::string&, const std::string&) override {}
};

struct Corpus {
    std::filesystem::path dir;
    std::string dtd;

    Corpus() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvane-bench-sgml-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        dtd = (dir / "bench.dtd").string();
        std::ofstream(dtd, std::ios::binary) << kDtd;
    }
    ~Corpus() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The document of that many megabytes, written on first use.
    std::string Document(size_t megabytes) const {
        std::string path = (dir / ("bench" + std::to_string(megabytes) + ".sgm")).string();
        if (std::filesystem::exists(path)) {
            return path;
        }
        std::ofstream out(path, std::ios::binary);
        out << "<!DOCTYPE HTML SYSTEM \"bench.dtd\">\n<title>Benchmark</title>\n";
        benchsupport::RealisticText gen(3);
        auto sentences = [&gen](size_t count) {
            bool japanese = gen.Next() % 3 == 0;
            std::string text;
            for (size_t i = 0; i < count; ++i) {
                text += japanese ? gen.Japanese() : gen.English() + " ";
            }
            return text;
        };
        size_t bytes = 60;
        for (int i = 0; bytes < (megabytes << 20); ++i) {
            std::string block = "<h2>Section " + std::to_string(i) + "</h2>\n<p class=body>" +
                                sentences(1 + gen.Next() % 3) + "<em>" + sentences(1) +
                                "</em> <a href=\"page" + std::to_string(i) + ".html\">" +
                                sentences(1) + "</a> &amp; " + sentences(1 + gen.Next() % 4) +
                                "\n<p>" + sentences(1) + "<br>" + sentences(1 + gen.Next() % 3) +
                                "\n<ul>\n<li>" + sentences(1) + "\n<li>" + sentences(1) + "<code>" +
                                sentences(1) + "</code>\n</ul>\n";
            out << block;
            bytes += block.size();
        }
        return path;
    }
};

const Corpus& TheCorpus() {
    static Corpus corpus;
    return corpus;
}

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
    int status = -1;
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Parses the document and extracts its text: true when the parse succeeded
// with neither errors nor warnings and text came out.
bool ParseClean(const std::string& document, const std::string& dtd) {
    SilentBox box;
    CSgmlParser parser(box);
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = document.c_str();
    files.path[SGML_PARSE_FILES::kFirstDtd] = dtd.c_str();
    int result = parser.Parse(
        files, [](int) { return 0; }, false);
    size_t text = 0;
    int extracted = parser.ExtractText(document, [&text](long, const std::string& piece) {
        text += piece.size();
        return 0;
    });
    return result == 0 && extracted == 0 && text > 0 && parser.TotalErrors() == 0 &&
           parser.TotalWarnings() == 0;
}

// The elements our parse of the document opened; -1 when it failed.
long OurElements(const std::string& document, const std::string& dtd) {
    SilentBox box;
    CSgmlParser parser(box);
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = document.c_str();
    files.path[SGML_PARSE_FILES::kFirstDtd] = dtd.c_str();
    if (parser.Parse(
            files, [](int) { return 0; }, false) != 0) {
        return -1;
    }
    long elements = 0;
    CSgmlStructure::Reader reader(parser.Structure());
    for (CSgmlEvent event; reader.Next(event);) {
        elements += event.type == CSgmlEvent::kOpen;
    }
    return elements;
}

// The element start events ("(" lines) of onsgmls' ESIS output for the
// document; -1 when it failed.
long OnsgmlsElements(const std::string& document) {
    const std::string command = "onsgmls '" + document + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    long elements = 0;
    bool lineStart = true;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        elements += lineStart && c == '(';
        lineStart = c == '\n';
    }
    const int status = pclose(pipe);
    return status == 0 ? elements : -1;
}

// The launcher: runs argv[0..] as a child, waits for it and writes its wall
// seconds, CPU seconds and peak resident KiB to report; exits with the
// child's status. A fresh process of its own, so the child's peak counts
// only the launcher's few pages before the exec, not the bench's.
int Measure(const char* report, char** argv) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        return 127;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ofstream(report) << wall << ' ' << Seconds(usage.ru_utime) + Seconds(usage.ru_stime) << ' '
                          << usage.ru_maxrss << '\n';
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// Runs the program through the launcher and reads what it measured.
Run Launch(std::vector<std::string> program) {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string report = (TheCorpus().dir / "run.txt").string();
    std::vector<std::string> args = {self, "--measure", report};
    args.insert(args.end(), program.begin(), program.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    Run run;
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid) {
        return run;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream(report) >> run.seconds >> run.cpuSeconds >> run.peakKiB;
    return run;
}

Run Ours(const std::string& document) {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return Launch({self, "--parse", document, TheCorpus().dtd});
}

Run Onsgmls(const std::string& document) {
    return Launch({"onsgmls", "-s", document});
}

// Set when a side failed: the bench then exits with 1.
bool failed = false;

using benchsupport::Median;

void BM_ParseAgainstOnsgmls(benchmark::State& state) {
    const size_t megabytes = static_cast<size_t>(state.range(0));
    const std::string document = TheCorpus().Document(megabytes);
    const double bytes = static_cast<double>(std::filesystem::file_size(document));
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> oursCpu;
    std::vector<double> theirsCpu;
    long oursPeak = 0;
    long theirsPeak = 0;
    const long ourElements = OurElements(document, TheCorpus().dtd);
    const long theirElements = OnsgmlsElements(document);
    if (ourElements <= 0 || ourElements != theirElements) {
        failed = true;
        state.SkipWithError("the two sides' element trees differ");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            Run our = Ours(document);
            if (our.status != 0) {
                failed = true;
                state.SkipWithError("our parse failed or reported problems");
                return;
            }
            Run their = Onsgmls(document);
            if (their.status != 0) {
                failed = true;
                state.SkipWithError("onsgmls is missing or rejected the document");
                return;
            }
            ours.push_back(our.seconds);
            theirs.push_back(their.seconds);
            oursCpu.push_back(our.cpuSeconds);
            theirsCpu.push_back(their.cpuSeconds);
            oursPeak = std::max(oursPeak, our.peakKiB);
            theirsPeak = std::max(theirsPeak, their.peakKiB);
        }
    }
    double ourMedian = Median(ours);
    double theirMedian = Median(theirs);
    state.counters["ours_MBps"] = bytes / ourMedian / (1 << 20);
    state.counters["onsgmls_MBps"] = bytes / theirMedian / (1 << 20);
    state.counters["ratio"] = theirMedian / ourMedian;
    state.counters["ours_peak_MiB"] = static_cast<double>(oursPeak) / 1024;
    state.counters["onsgmls_peak_MiB"] = static_cast<double>(theirsPeak) / 1024;
    std::printf(
        "sgml %zu MB, ours (parse and text extraction, fresh process) against OpenSP onsgmls -s "
        "(validation): wall time ratio %.2f (medians of %d: ours %.0f ms, onsgmls %.0f ms); CPU "
        "ours %.0f ms, onsgmls %.0f ms; peak memory ours %.1f MiB, onsgmls %.1f MiB; elements ours "
        "%ld, onsgmls %ld (must be equal)\n",
        megabytes, theirMedian / ourMedian, kRuns, ourMedian * 1000, theirMedian * 1000,
        Median(oursCpu) * 1000, Median(theirsCpu) * 1000, static_cast<double>(oursPeak) / 1024,
        static_cast<double>(theirsPeak) / 1024, ourElements, theirElements);
}
BENCHMARK(BM_ParseAgainstOnsgmls)
    ->Arg(5)
    ->Arg(20)
    ->Arg(80)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--parse") {
        return ParseClean(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc >= 4 && std::string(argv[1]) == "--measure") {
        return Measure(argv[2], argv + 3);
    }
    // The documents are UTF-8: onsgmls reads them so, as it is told to.
    setenv("SP_CHARSET_FIXED", "1", 1);
    setenv("SP_ENCODING", "utf-8", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
