// The file commands on a 10 MB English text: opening it into a document
// window through the open process (encoding check, temporary copies, the
// document's read and segmentation), and saving the result in each output
// form through the save process (written to a temporary file, converted,
// replaced in one rename). The goal is under one second each; the ratio
// line compares the time with that goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/fileSystem.h"
#include "support/benchFileWindow.h"
#include "support/generatedSentence.h"
#include "support/goals.h"

namespace {

using Clock = std::chrono::steady_clock;

// The goal_ratio column: the seconds of one iteration since start, against
// the goal of under one second.
void ReportGoal(benchmark::State& state, const std::string& what, Clock::time_point start) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["goal_ratio"] = seconds;
    benchsupport::Goals::Under(what + ", seconds", seconds, 1);
}

constexpr size_t kTextBytes = 10u * 1024u * 1024u;

std::string Folder() {
    return benchsupport::TempFolder();
}

using Window = benchsupport::FileWindow;

void UseStagedProgramFolder() {
    benchsupport::UseStagedProgramFolder(TOLVANE_STAGE_DIR);
}

std::string TextPath() {
    return Folder() + "bench_file_10mb.txt";
}

// Paragraphs of generated English sentences, 10 MB in all.
void WriteText() {
    if (plat::FileExists(TextPath())) {
        return;
    }
    benchsupport::RealisticText gen(7);
    std::string text;
    while (text.size() < kTextBytes) {
        for (int i = 0; i < 5; ++i) {
            text += benchsupport::GeneratedSentence(gen);
            text += ' ';
        }
        text += "\r\n";
    }
    plat::ReplaceFileContents(TextPath(), text);
}

int OpenText(Window& window) {
    return benchsupport::OpenTextFile(window, TextPath());
}

void BM_OpenTextIntoWindow(benchmark::State& state) {
    WriteText();
    UseStagedProgramFolder();
    Window window;
    const auto start = Clock::now();
    for (auto _ : state) {
        if (OpenText(window) != 1) {
            state.SkipWithError("open failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextBytes));
    ReportGoal(state, "the 10 MB text's open into a window", start);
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
    const auto start = Clock::now();
    for (auto _ : state) {
        CcmdFile command(DcmdContext{&window.commands});
        std::string target = path;
        const std::string kindWord = window.app.GetFileKindForOutput(outputType);
        if (command.execSaveProcess(0, target, "", "", "", kindWord, codePage) != 1) {
            state.SkipWithError("save failed");
            break;
        }
    }
    ReportGoal(state,
               "the save as output type " + std::to_string(outputType) + ", code page " +
                   std::to_string(codePage),
               start);
    plat::RemoveFile(path);
}
BENCHMARK(BM_SaveOutputForm)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {932, 65001}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
