// Parsing and text extraction of generated SGML documents of 5, 20 and 80
// MB with a DTD, side by side with OpenSP's onsgmls validating the same
// document in the same run. Each side runs in a child process of its own,
// in turns, five times; the child's exit status must be 0 (onsgmls: the
// document is valid; ours: the parse succeeded without errors or
// warnings). One line per size gives the ratio of the medians (onsgmls'
// time over ours: above 1 we are faster) and the peak resident memory of
// each side.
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
        size_t bytes = 60;
        for (int i = 0; bytes < (megabytes << 20); ++i) {
            std::string block =
                "<h2>Section " + std::to_string(i) +
                "</h2>\n<p class=body>The parser reads this paragraph, with <em>emphasis</em> "
                "and a <a href=\"page" +
                std::to_string(i) +
                ".html\">link</a>, &amp; then goes on.\n<p>A second paragraph "
                "follows<br>after a break.\n<ul>\n<li>first item\n<li>second item with "
                "<code>code</code>\n</ul>\n";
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
    long peakKiB = 0;
    int status = -1;
};

Run Finished(pid_t pid, std::chrono::steady_clock::time_point start) {
    Run run;
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKiB = usage.ru_maxrss;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// Parses the document and extracts its text: true when the parse succeeded
// with neither errors nor warnings and text came out.
bool ParseClean(const std::string& document) {
    SilentBox box;
    CSgmlParser parser(box);
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = document.c_str();
    files.path[SGML_PARSE_FILES::kFirstDtd] = TheCorpus().dtd.c_str();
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

Run Ours(const std::string& document) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        _exit(ParseClean(document) ? 0 : 1);
    }
    return Finished(pid, start);
}

Run Onsgmls(const std::string& document) {
    std::string path = document;
    char arg0[] = "onsgmls";
    char arg1[] = "-s";
    char* argv[] = {arg0, arg1, path.data(), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "onsgmls", nullptr, nullptr, argv, environ) != 0) {
        return Run{};
    }
    return Finished(pid, start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ParseAgainstOnsgmls(benchmark::State& state) {
    const size_t megabytes = static_cast<size_t>(state.range(0));
    const std::string document = TheCorpus().Document(megabytes);
    const double bytes = static_cast<double>(std::filesystem::file_size(document));
    std::vector<double> ours;
    std::vector<double> theirs;
    long oursPeak = 0;
    long theirsPeak = 0;
    // The application parses in a running process: the code-page converter
    // of the messages is loaded once, before the first document.
    ParseClean(TheCorpus().Document(1));
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            Run our = Ours(document);
            if (our.status != 0) {
                state.SkipWithError("our parse failed or reported problems");
                return;
            }
            Run their = Onsgmls(document);
            if (their.status != 0) {
                state.SkipWithError("onsgmls is missing or rejected the document");
                return;
            }
            ours.push_back(our.seconds);
            theirs.push_back(their.seconds);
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
        "sgml %zu MB: onsgmls/ours time ratio %.2f (medians of %d: ours %.0f ms, onsgmls %.0f "
        "ms); peak memory ours %.1f MiB, onsgmls %.1f MiB\n",
        megabytes, theirMedian / ourMedian, kRuns, ourMedian * 1000, theirMedian * 1000,
        static_cast<double>(oursPeak) / 1024, static_cast<double>(theirsPeak) / 1024);
}
BENCHMARK(BM_ParseAgainstOnsgmls)
    ->Arg(5)
    ->Arg(20)
    ->Arg(80)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
