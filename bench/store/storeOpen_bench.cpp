// The memory an open document costs: a 10 MB realistic English text (the
// shared generator's sentences in paragraphs) opened through the program's
// open process into a document window, in a fresh process of its own so that
// nothing earlier in the bench is counted. That process notes its resident
// size and heap just before the open and reports how far the resident peak
// and the heap rose while opening and what they keep after it, per byte of
// the document's text (Shift-JIS bytes as the store holds them). The goal is
// at most 4 bytes per text byte kept. The document's text is checked against
// the file's: the bench fails when it holds less than 99% or more than 102%
// of the file's bytes less its line breaks (the blanks and line breaks
// between sentences are kept in elements of their own).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/modules/data/store/dataNSentList.h"
#include "support/benchFileWindow.h"
#include "support/heapCounter.h"
#include "support/realisticText.h"
#include "support/residentPeak.h"

namespace {

constexpr size_t kTextBytes = 10u * 1024u * 1024u;

std::string TextPath() {
    return benchsupport::TempFolder() + "bench_store_open_10mb.txt";
}

// Paragraphs of three to eight sentences, a blank line between them; the
// file's bytes less its line breaks.
size_t WriteText() {
    benchsupport::RealisticText gen(11);
    std::string text;
    size_t lineBreaks = 0;
    while (text.size() < kTextBytes) {
        const size_t sentences = 3 + gen.Next() % 6;
        for (size_t i = 0; i < sentences; ++i) {
            text += gen.English();
            text += i + 1 < sentences ? " " : "\n\n";
        }
        lineBreaks += 2;
    }
    std::ofstream(TextPath(), std::ios::binary) << text;
    return text.size() - lineBreaks;
}

struct Figures {
    long residentPeakKiB = 0;
    long residentKeptKiB = 0;
    long heapPeak = 0;
    long heapKept = 0;
    long textBytes = 0;
    long sentences = 0;
};

// The child: opens the text and prints what it measured.
int OpenAndMeasure(const char* path) {
    benchsupport::UseStagedProgramFolder(TOLVANE_STAGE_DIR);
    benchsupport::FileWindow window;
    benchsupport::ResidentPeak resident;
    resident.Start();
    const size_t residentBefore = benchsupport::StatusKiB("VmRSS:");
    const size_t heapBefore = benchsupport::HeapBytesNow();
    benchsupport::ResetHeapPeak();
    if (benchsupport::OpenTextFile(window, path) != 1) {
        return 1;
    }
    Figures f;
    f.residentPeakKiB = static_cast<long>(resident.GrownKiB());
    f.residentKeptKiB = static_cast<long>(benchsupport::StatusKiB("VmRSS:") - residentBefore);
    f.heapPeak = static_cast<long>(benchsupport::HeapBytesPeak() - heapBefore);
    f.heapKept = static_cast<long>(benchsupport::HeapBytesNow() - heapBefore);
    CdataNSentList& list = *window.pane.GetStore()->GetList();
    for (int index = 1; index <= list.GetCount(); ++index) {
        f.textBytes += list.TextLengthAt(index, 0) + list.TextLengthAt(index, 1);
    }
    f.sentences = list.GetSentCount();
    std::printf("%ld %ld %ld %ld %ld %ld\n", f.residentPeakKiB, f.residentKeptKiB, f.heapPeak,
                f.heapKept, f.textBytes, f.sentences);
    return 0;
}

bool RunChild(Figures* f) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --open '" + TextPath() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    const bool read =
        std::fscanf(pipe, "%ld %ld %ld %ld %ld %ld", &f->residentPeakKiB, &f->residentKeptKiB,
                    &f->heapPeak, &f->heapKept, &f->textBytes, &f->sentences) == 6;
    const int status = pclose(pipe);
    return read && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool failed = false;

void BM_OpenRealisticText(benchmark::State& state) {
    const size_t fileText = WriteText();
    Figures f;
    for (auto _ : state) {
        if (!RunChild(&f)) {
            failed = true;
            state.SkipWithError("the open failed");
            return;
        }
    }
    const auto text = static_cast<double>(f.textBytes);
    if (text < 0.99 * static_cast<double>(fileText) ||
        text > 1.02 * static_cast<double>(fileText)) {
        failed = true;
        state.SkipWithError("the document does not hold the file's text");
        return;
    }
    const double residentPeak = static_cast<double>(f.residentPeakKiB) * 1024 / text;
    const double residentKept = static_cast<double>(f.residentKeptKiB) * 1024 / text;
    const double heapPeak = static_cast<double>(f.heapPeak) / text;
    const double heapKept = static_cast<double>(f.heapKept) / text;
    state.counters["resident_peak_per_text_byte"] = residentPeak;
    state.counters["resident_kept_per_text_byte"] = residentKept;
    state.counters["heap_peak_per_text_byte"] = heapPeak;
    state.counters["heap_kept_per_text_byte"] = heapKept;
    state.counters["sentences"] = static_cast<double>(f.sentences);
    std::printf(
        "store: opening a %.1f MB realistic English text (%ld sentences, %ld text bytes) in a "
        "fresh "
        "process, bytes per text byte: resident %.2f kept (goal at most 4), %.2f at the peak; "
        "heap %.2f kept, %.2f at the peak\n",
        static_cast<double>(kTextBytes) / 1e6, f.sentences, f.textBytes, residentKept, residentPeak,
        heapKept, heapPeak);
}
BENCHMARK(BM_OpenRealisticText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open") {
        return OpenAndMeasure(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
