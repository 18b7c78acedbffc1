// The SGML import of an HTML-like document of 1 MB and 8 MB with a catalogue
// (DTD, TRANSLATE, IGNORE and REMOVE tables) into an English-to-Japanese
// store: normalising, parsing, segmenting, inserting the elements and
// marking the tag phrases. Peak memory (maximum resident set size of the
// process so far) is reported with each run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "support/nullPane.h"
#include "support/realisticText.h"

namespace {

// Measures one whole import per run against input files generated on first use. A single fixture,
// built when a run first asks for a path, writes the catalogue, its tables and the documents into
// a private temporary folder and deletes that folder at program exit. Each run then wires a new
// store, pane and importer together and passes the importer the document and catalogue paths.
// Messages raised meanwhile get an immediate answer, yes for questions and OK otherwise, so no run
// waits for a user.
class QuietDisplay : public CmsgDisplay {
  public:
    int Show(const CmsgMessage& message) override {
        return IsMsgQuestion(message.style) ? kMsgAnswerYes : kMsgAnswerOk;
    }
};

struct Fixture {
    std::filesystem::path dir;

    Fixture() {
        // mkdtemp replaces the six X characters inside this buffer, so the pattern must be a
        // writable string of its own.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        // The catalogue names its tables without a folder, so they are written beside it under
        // exactly these names.
        Write("doc.cat",
              "TRANSLATE translate.tbl\nIGNORE ignore.tbl\nREMOVE remove.tbl\nDTD doc.dtd\n");
        Write("translate.tbl", "<A></A>\n<EM></EM>\n<BR>\n");
        Write("ignore.tbl", "<PRE></PRE>\n");
        Write("remove.tbl", "FONT\n");
        // The "- O" on H1 and P lets their end tags be left out, which Document relies on: it
        // never closes a paragraph.
        Write("doc.dtd",
              "<!ENTITY % inline \"#PCDATA|EM|A|BR\">\n"
              "<!ELEMENT HTML O O (BODY)>\n<!ELEMENT BODY O O (H1|P|PRE)+>\n"
              "<!ELEMENT (H1|P) - O (%inline;)*>\n<!ELEMENT (EM|A) - - (%inline;)*>\n"
              "<!ATTLIST A href CDATA #IMPLIED>\n<!ELEMENT BR - O EMPTY>\n"
              "<!ELEMENT PRE - - (#PCDATA)>\n<!ENTITY amp CDATA \"&#38;\">\n");
        // These sizes must cover the arguments registered for BM_ImportSgml, since Name builds the
        // path from them. Shifting by 20 turns megabytes into bytes: 8 becomes 8388608.
        for (size_t megabytes : {1, 8}) {
            Write(Name(megabytes), Document(megabytes << 20));
        }
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    static std::string Name(size_t megabytes) {
        return "doc" + std::to_string(megabytes) + ".html";
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // Sections of paragraphs of running English from the shared generator,
    // with inline markup, links, entities and preformatted lines.
    static std::string Document(size_t size) {
        benchsupport::RealisticText gen(3);
        std::string text = "<html><body>\r\n";
        // The size is tested only between sections, so the text ends a little above the requested
        // size, with its last section whole.
        for (int i = 0; text.size() < size; ++i) {
            text += "<h1>Section " + std::to_string(i) + "</h1>\r\n";
            text += "<p>" + gen.RunningEnglish() + " <em>" + gen.RunningEnglish() +
                    "</em> <a href=\"new.html\">" + gen.RunningEnglish() + "</a> &amp; " +
                    gen.RunningEnglish() + "<br>\r\n";
            text += "<p>" + gen.RunningEnglish() + " <font color=red>" + gen.RunningEnglish() +
                    "</font>\r\n<pre>make install</pre>\r\n";
        }
        return text + "</body></html>\r\n";
    }
};

Fixture& Files() {
    static Fixture fixture;
    return fixture;
}

void BM_ImportSgml(benchmark::State& state) {
    const size_t megabytes = static_cast<size_t>(state.range(0));
    // The first call to Files writes all the input, here ahead of the loop, so generating it is
    // not timed.
    const std::string document = Files().Path(Fixture::Name(megabytes));
    const std::string catalogue = Files().Path("doc.cat");
    const std::string data = std::string(TOLVANE_STAGE_DIR) + "/";
    int sentences = 0;
    for (auto _ : state) {
        // Everything is rebuilt for each import, so none starts with a filled store. The objects
        // go in reverse order, the importer before the store and the store before its pane.
        QuietDisplay display;
        CmsgApi messages{display};
        benchsupport::NullPane pane;
        CdataNBase store;
        store.Init(&pane, 0x0100, "/", Files().dir.string().c_str(), 1);
        CdataNIo io(messages);
        io.Setup(&store, data.c_str(), Files().dir.string().c_str(), 1);
        store.AttachIo(&io);
        io.SetImportKind(0x100);
        sentences = io.ImportSgml(document.c_str(), catalogue.c_str(), 1, 0);
    }
    state.counters["sentences"] = sentences;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (megabytes << 20)));
    // Linux gives ru_maxrss in KiB, so 204800 is reported as 200 MiB. The figure never falls
    // during a process, which is why the 1 MB run is registered ahead of the 8 MB one.
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_ImportSgml)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
