// A document window's own file work on 100,000 sentences: opening a native
// file until its first screen is shown (the file's kind settled, the whole
// file checked, every element and the document's settings blocks taken, the
// pane laid out from sentence 1 and one screen painted) and
// saving it (the blocks gathered, the file written to a temporary file and
// renamed over the old one).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/file/fileOpenRequest.h"
#include "platform/fileSystem.h"
#include "support/benchFileWindow.h"
#include "support/generatedSentence.h"

namespace {

constexpr int kSentences = 100000;

using Window = benchsupport::FileWindow;

// Sentences with translations, every tenth with a memo.
void Fill(CdataNBase& store) {
    benchsupport::RealisticText gen(1);
    for (int i = 0; i < kSentences; ++i) {
        const std::string s = benchsupport::GeneratedSentence(gen);
        const std::string t = benchsupport::GeneratedTranslation(gen);
        store.InsertSent(i, s.c_str(), t.c_str(), 0x0101, 0, nstore::ListMode::kSentences,
                         i % 10 == 0 ? "memo" : nullptr, 1, 0);
    }
}

std::string NativePath() {
    return benchsupport::TempFolder() + "bench_document.edh";
}

void BM_SaveDocument(benchmark::State& state) {
    Window window;
    Fill(*window.pane.GetStore());
    for (auto _ : state) {
        window.app.SetCurrentFileKindValue(filekind::kNative);
        if (window.doc.OnSaveDocument(NativePath()) != 1) {
            state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kSentences);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenDocumentToFirstScreen(benchmark::State& state) {
    {
        Window writer;
        Fill(*writer.pane.GetStore());
        writer.app.SetCurrentFileKindValue(filekind::kNative);
        writer.doc.OnSaveDocument(NativePath());
    }
    Window window;
    for (auto _ : state) {
        DfileOpenRequest request;
        request.path = NativePath();
        request.kind = filekind::kNative;
        if (window.doc.OnOpenDocument(request) != 1 ||
            window.pane.GetStore()->GetSentCount() != kSentences) {
            state.SkipWithError("open failed");
        }
        window.pane.GetDisplay()->ResetDigits();
        window.pane.ScrollToSentence(1);
        window.pane.PaintRows(0, 1, -1, 6);
    }
    state.SetItemsProcessed(state.iterations() * kSentences);
    plat::RemoveFile(NativePath());
}
BENCHMARK(BM_OpenDocumentToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
