// The file commands on a 10 MB English text: opening it into a document
// window through the open process (encoding check, temporary copies, the
// document's read and segmentation), and saving the result in each output
// form through the save process (written to a temporary file, converted,
// replaced in one rename). The goal is under one second each; the ratio
// line compares the time with that goal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/quorinAppServices.h"
#include "client/quorinChildFrameApi.h"
#include "client/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "platform/fileSystem.h"
#include "support/benchDocWindow.h"
#include "support/benchPaneHost.h"
#include "support/generatedSentence.h"

namespace {

constexpr size_t kTextBytes = 10u * 1024u * 1024u;

std::string Folder() {
    return std::filesystem::temp_directory_path().string() + "/";
}

// One English-to-Japanese window registered as the application's active
// frame, with the file commands' window side answering for it.
struct Window : CquorinAppServices, CquorinMainFrameServices, CcmdFileWindowsApi {
    Window() {
        msg.SetDisplay(display);
        app.SetMsgApi(&msg);
        const std::string folder = Folder();
        pane.Create(&paneView, &host,
                    CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese, nullptr, 4,
                    "/", folder.c_str());
        pane.GetStore()->SetMsgApi(&msg);
        app.SetDocParam(&frame, std::make_unique<CdataDocParamEJ>(link, nullptr));
        doc.SetView(&view);
        doc.SetMsgApi(&msg);
        frame.document = &doc;
        SetQuorinAppServices(this);
        SetQuorinMainFrameServices(this);
        SetCmdFileWindows(this);
    }
    ~Window() override {
        SetCmdFileWindows(nullptr);
        SetQuorinMainFrameServices(nullptr);
        SetQuorinAppServices(nullptr);
        app.RemoveDocParam(&frame);
    }

    // CquorinAppServices
    CdataAppParam* GetAppParam() override { return &app; }
    CquorinChildFrameApi* GetActiveChildFrame() override { return &frame; }
    CquorinView* GetActiveView() override { return nullptr; }
    CtrmAccessManage* GetTrmAccessManage(bool) override { return nullptr; }
    CverifyTranMgrApi* GetVerifyTranMgr() override { return nullptr; }
    bool IsMultiServer() override { return false; }
    int GetPlatformFlag() override { return 1; }
    std::string GetOsVersionText() override { return ""; }
    std::string GetHelpFilePath() override { return ""; }
    void ResetBackupTimers() override {}
    CquorinDoc* OpenDocumentOfKind(int) override { return nullptr; }
    CquorinDoc* OpenDocumentFileOfKind(int, const std::string&) override { return nullptr; }
    CquorinDoc* FindOpenDocument(int, const std::string&, int) override { return nullptr; }
    int CountDocuments(int) override { return 1; }
    void PumpMessages() override {}
    // CquorinMainFrameServices
    void FillStyleCombo(std::string_view, int) override {}
    void SelectStyle(std::string_view, bool) override {}
    void EnableStyleCombo(bool) override {}
    void ShowTrayIcon(bool) override {}
    void AnimateTrayIcon(bool) override {}
    CmsgApi* GetMsgApi() override { return &msg; }
    // CcmdFileWindowsApi
    std::vector<CquorinDoc*> GetDocuments(int) override { return {}; }
    CquorinDoc* OpenDocumentWindow(int, const std::string&) override { return nullptr; }
    void ActivateDocument(CquorinDoc*) override {}
    bool IsBatchPending(CquorinChildFrameApi*) override { return false; }
    bool HasFreeRunSlot(int) override { return true; }
    void RelayoutTabs() override {}
    void ActivateTab(int) override {}
    bool OpenWithDesktop(const std::string&) override { return true; }
    CfileScriptRunnerApi* GetScriptRunner() override { return &runner; }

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
    CfileProgramRunner runner;
};

// The program loads its libraries (the TMX writer among them) from its own
// folder; the benchmark takes the staged program's folder as its own.
void UseStagedProgramFolder() {
    plat::SetProgramFolderOverride(std::string(TOLVANE_STAGE_DIR) + "/bin/");
}

std::string TextPath() {
    return Folder() + "bench_file_10mb.txt";
}

// Paragraphs of generated English sentences, 10 MB in all.
void WriteText() {
    if (plat::FileExists(TextPath())) {
        return;
    }
    std::mt19937 rng(7);
    std::string text;
    while (text.size() < kTextBytes) {
        for (int i = 0; i < 5; ++i) {
            text += benchsupport::GeneratedSentence(rng);
            text += ' ';
        }
        text += "\r\n";
    }
    plat::ReplaceFileContents(TextPath(), text);
}

int OpenText(Window& window) {
    window.pane.GetStore()->ClearAll(1, 1);
    window.app.SetCurrentFileKindValue(filekind::kText);
    std::string path = TextPath();
    int alreadyOpen = 0;
    CcmdFile command;
    return command.execOpenProcess(0, filekind::kText, path, "", "", "", alreadyOpen, 0);
}

void BM_OpenTextIntoWindow(benchmark::State& state) {
    WriteText();
    UseStagedProgramFolder();
    Window window;
    for (auto _ : state) {
        if (OpenText(window) != 1) {
            state.SkipWithError("open failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextBytes));
    state.counters["goal_ratio"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenTextIntoWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Output types 1 native, 2 pair text, 3 CSV, 4 translation, 5 source,
// 6 HTML, 7 TMX; code page 932 (no conversion) and 65001 (UTF-8).
void BM_SaveOutputForm(benchmark::State& state) {
    WriteText();
    UseStagedProgramFolder();
    Window window;
    if (OpenText(window) != 1) {
        state.SkipWithError("open failed");
        return;
    }
    const int outputType = static_cast<int>(state.range(0));
    const int codePage = static_cast<int>(state.range(1));
    const std::string path = Folder() + "bench_file_out" + std::to_string(outputType);
    for (auto _ : state) {
        CcmdFile command;
        std::string target = path;
        const std::string kindWord = window.app.GetFileKindForOutput(outputType);
        if (command.execSaveProcess(0, target, "", "", "", kindWord, codePage) != 1) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["goal_ratio"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    plat::RemoveFile(path);
}
BENCHMARK(BM_SaveOutputForm)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {932, 65001}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
