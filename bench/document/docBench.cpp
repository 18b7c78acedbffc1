// A document window's own file work on 100,000 sentences: opening a native
// file until its first screen is shown (the file's kind settled, the whole
// file checked, every element and the document's settings blocks taken, the
// pane laid out from sentence 1 and one screen painted) and
// saving it (the blocks gathered, the file written to a temporary file and
// renamed over the old one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/quorinChildFrameApi.h"
#include "components/msgdesk/msgApi.h"
#include "platform/fileSystem.h"
#include "support/benchDocWindow.h"
#include "support/benchPaneHost.h"
#include "support/generatedSentence.h"

namespace {

constexpr int kSentences = 100000;

std::string Folder() {
    return std::filesystem::temp_directory_path().string() + "/";
}

// One English-to-Japanese window: settings, frame parameters, a pane over
// its store, and the document.
struct Window {
    Window() {
        msg.SetDisplay(display);
        const std::string folder = Folder();
        pane.Create(&paneView, &host,
                    CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese, nullptr, 4,
                    "/", folder.c_str());
        pane.GetStore()->SetMsgApi(&msg);
        app.SetDocParam(&frame, std::make_unique<CdataDocParamEJ>(link, nullptr));
        doc.SetView(&view);
        doc.SetMsgApi(&msg);
    }
    ~Window() { app.RemoveDocParam(&frame); }

    benchsupport::QuietDisplay display;
    CmsgApi msg;
    CdataAppParam app;
    CdataAppParamDocLink link{app};
    benchsupport::BenchFrame frame;
    benchsupport::BenchView paneView;
    benchsupport::BenchPaneHost host;
    CeditNEditBase pane;
    benchsupport::BenchDocView view{pane, frame};
    CquorinDoc doc{app, 0};
};

// Sentences with translations, every tenth with a memo.
void Fill(CdataNBase& store) {
    std::mt19937 rng(1);
    for (int i = 0; i < kSentences; ++i) {
        const std::string s = benchsupport::GeneratedSentence(rng);
        std::string t;
        for (int k = 8 + static_cast<int>(rng() % 20); k > 0; --k) {
            t += "\x96\x7c\x96\xf3";
        }
        store.InsertSent(i, s.c_str(), t.c_str(), 0x0101, 0, 1, i % 10 == 0 ? "memo" : nullptr, 1,
                         0);
    }
}

std::string NativePath() {
    return Folder() + "bench_document.edh";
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
