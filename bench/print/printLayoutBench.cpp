// Lays out a document of 100,000 sentence pairs for printing on A4 paper at
// 300 dots per inch (12-point fonts, 10 mm margins), in each print type,
// reading the text through the editor pane as printing does. Characters
// have the widths of a proportional font's average. Goal: under 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEdit.h"
#include "client/view/print/printLayout.h"
#include "client/view/print/printPaneTextSource.h"
#include "support/benchPaneHost.h"
#include "support/editorDocument.h"

namespace {

constexpr int kPairs = 100000;

class AverageWidths : public CprintMeasureApi {
  public:
    int CharWidth(int, const char* bytes, int length) override {
        // The low three bits of the byte vary single-byte widths from 20 to 27 dots: 'a' (0x61)
        // gives 21, 'g' (0x67) gives 27.
        return length == 2 ? 50 : 20 + (static_cast<unsigned char>(bytes[0]) & 7);
    }
    int TextWidth(int font, std::string_view sjis) override {
        int width = 0;
        for (char c : sjis) {
            width += CharWidth(font, &c, 1);
        }
        return width;
    }
    // 12-point type at 300 dots per inch is 12 * 300 / 72 = 50 dots.
    DprintFontMetric Metric(int) override { return {50, 6}; }
};

struct Document {
    Document() {
        folder = std::filesystem::temp_directory_path() / "tolvane-print-bench";
        std::filesystem::create_directories(folder);
        pane = std::make_unique<CeditNEdit>();
        pane->Create(&view, &host, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                     nullptr, 4, "/", (folder.string() + "/").c_str());
        benchsupport::FillEditorDocument(*pane->GetStore(), kPairs);
    }
    ~Document() {
        // The pane goes before the folder whose path it was given.
        pane.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    // The pane receives pointers to view and host, so both are declared before it and outlive it.
    benchsupport::BenchView view;
    benchsupport::BenchPaneHost host;
    std::unique_ptr<CeditNEdit> pane;
};

// Built on the first call, outside the timed loop; its destructor removes the folder at normal
// exit.
Document& Doc() {
    static Document doc;
    return doc;
}

void LayOutDocument(benchmark::State& state) {
    Document& doc = Doc();
    CprintPaneTextSource source(*doc.pane);
    AverageWidths widths;
    DprintLayoutRequest request;
    request.type = static_cast<int>(state.range(0));
    request.sentenceNumbers = true;
    // A4 is 210 by 297 mm: 210 / 25.4 * 300 gives 2480 dots, 297 mm gives 3508, and a 10 mm margin
    // 118.
    request.pageWidth = 2480;
    request.pageHeight = 3508;
    request.marginLeft = request.marginTop = request.marginRight = request.marginBottom = 118;
    CprintLayout layout;
    for (auto _ : state) {
        if (layout.Run(request, widths, source) != EprintLayoutResult::kOk) {
            state.SkipWithError("layout failed");
            return;
        }
        benchmark::DoNotOptimize(layout.PageCount());
    }
    // Read after the loop, so it reports the last run's pages.
    state.counters["pages"] = layout.PageCount();
}

BENCHMARK(LayOutDocument)
    ->ArgName("type")
    ->Arg(kPrintTwoColumns)
    ->Arg(kPrintSourceOnly)
    ->Arg(kPrintTranslationOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
