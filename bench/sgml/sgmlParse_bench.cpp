// Parsing and text extraction of a 20 MB SGML document with a DTD, next to
// OpenSP's onsgmls validating the same document in the same run. The
// counter "ratio" on the onsgmls run is its time over ours (above 1: we are
// faster).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

class SilentBox : public CSgmlMessageBox {
  public:
    void Show(const std::string&, const std::string&) override {}
};

struct Corpus {
    std::filesystem::path dir;
    std::string document;
    std::string dtd;
    size_t bytes = 0;

    Corpus() {
        dir = std::filesystem::temp_directory_path() / "tolvane-bench-sgml";
        std::filesystem::create_directories(dir);
        dtd = (dir / "bench.dtd").string();
        document = (dir / "bench.sgm").string();
        std::ofstream(dtd, std::ios::binary) << kDtd;
        std::ofstream out(document, std::ios::binary);
        out << "<!DOCTYPE HTML SYSTEM \"bench.dtd\">\n<title>Benchmark</title>\n";
        bytes = 60;
        for (int i = 0; bytes < (20u << 20); ++i) {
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
    }
    ~Corpus() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Corpus& TheCorpus() {
    static Corpus corpus;
    return corpus;
}

double g_ourSeconds = 0;

void BM_ParseAndExtract(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    SilentBox box;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        CSgmlParser parser(box);
        SGML_PARSE_FILES files;
        files.path[SGML_PARSE_FILES::kDocument] = corpus.document.c_str();
        files.path[SGML_PARSE_FILES::kFirstDtd] = corpus.dtd.c_str();
        parser.Parse(
            files, [](int) { return 0; }, false);
        size_t text = 0;
        parser.ExtractText(corpus.document, [&text](long, const std::string& piece) {
            text += piece.size();
            return 0;
        });
        benchmark::DoNotOptimize(text);
        g_ourSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["warnings"] = static_cast<double>(parser.TotalWarnings());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
}
BENCHMARK(BM_ParseAndExtract)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Onsgmls(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    std::string document = corpus.document;
    char arg0[] = "onsgmls";
    char arg1[] = "-s";
    char* argv[] = {arg0, arg1, document.data(), nullptr};
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawnp(&pid, "onsgmls", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("onsgmls is not installed");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
    if (g_ourSeconds > 0) {
        state.counters["ratio"] = seconds / g_ourSeconds;
    }
}
BENCHMARK(BM_Onsgmls)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
