// The glossing engine on one thread: sentences per second (from wall time,
// CPU time beside it) for 10,000 realistic English and 10,000 realistic
// Japanese sentences of the shared generator (Zipf vocabulary, lengths of
// running text), the dictionary index build (time and size) and peak memory.
// The Japanese-to-English engine splits its sentences with MeCab before it
// looks its words up: its peer is MeCab's own tagger (libmecab with the IPA
// dictionary) splitting the same sentences, in the same run, the floor the
// engine stands on. Outputs are checked: every sentence must come back
// translated (our side) and split into words (MeCab), none may be missed.
// No tool translates English into Japanese word by word to set beside the
// English-to-Japanese engine: its line says so.
#include <benchmark/benchmark.h>
#include <mecab.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossIndexWriter.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/codePage.h"
#include "support/median.h"
#include "support/realisticText.h"

namespace {

constexpr size_t kSentences = 10000;

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// UTF-8 sentences of the shared generator.
const std::vector<std::string>& Sentences(bool inJapanese) {
    static const auto make = [](bool ja) {
        benchsupport::RealisticText gen(ja ? 21 : 22);
        std::vector<std::string> out;
        for (size_t i = 0; i < kSentences; ++i) {
            out.push_back(ja ? gen.Japanese() : gen.English());
        }
        return out;
    };
    static const std::vector<std::string> english = make(false);
    static const std::vector<std::string> japanese = make(true);
    return inJapanese ? japanese : english;
}

// One side's figures: sentences a second by wall and CPU time (medians over
// the repetitions run so far) and the sentences it answered.
struct Rates {
    std::vector<double> wall;
    std::vector<double> cpu;
    size_t answered = 0;
};
std::map<std::string, Rates> g_rates;
bool g_failed = false;

using benchsupport::Median;

// Times one pass over the sentences per iteration; pass answers how many
// sentences came back with output.
template <class Pass>
void TimePasses(benchmark::State& state, const std::string& name, Pass pass) {
    Rates& rates = g_rates[name];
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        rates.answered = pass();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        rates.wall.push_back(static_cast<double>(kSentences) / wall);
        rates.cpu.push_back(static_cast<double>(kSentences) / (CpuSeconds() - cpuStart));
    }
    if (rates.answered != kSentences) {
        g_failed = true;
        state.SkipWithError("a sentence came back without output");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kSentences));
    state.counters["peak_MiB"] = PeakMiB();
}

void TranslateAll(benchmark::State& state, int direction) {
    CmtBridgeGlossEngine engine(direction);
    if (!engine.Start(TOLVANE_STAGE_DIR "/")) {
        g_failed = true;
        state.SkipWithError(engine.GetError().c_str());
        return;
    }
    std::unique_ptr<CmtBridgeBase> connection = engine.Open(nullptr, nullptr);
    std::vector<std::string> sentences;
    for (const std::string& s : Sentences(direction == 1)) {
        sentences.push_back(plat::SjisFromUtf8(s));
    }
    TimePasses(state, direction == 1 ? "je" : "ej", [&] {
        size_t answered = 0;
        for (const std::string& s : sentences) {
            CmtBridgeParam block;
            block.SetTranslateOriginalText(0, s);
            connection->Request(eRequestTypeTranslate, &block);
            connection->Request(eRequestTypeTranslateResult, &block);
            answered += !block.GetTranslateText().empty();
        }
        return answered;
    });
}

void BM_TranslateJapanese(benchmark::State& state) {
    TranslateAll(state, 1);
}
void BM_TranslateEnglish(benchmark::State& state) {
    TranslateAll(state, 0);
}

// MeCab's tagger on the same Japanese sentences (UTF-8, its dictionary's
// own code): every word node walked, as a caller reading the words would.
void BM_MecabSplitsJapanese(benchmark::State& state) {
    std::unique_ptr<MeCab::Model> model(MeCab::createModel(""));
    std::unique_ptr<MeCab::Tagger> tagger(model != nullptr ? model->createTagger() : nullptr);
    std::unique_ptr<MeCab::Lattice> lattice(model != nullptr ? model->createLattice() : nullptr);
    if (tagger == nullptr || lattice == nullptr) {
        g_failed = true;
        state.SkipWithError("MeCab or its dictionary is missing");
        return;
    }
    const std::vector<std::string>& sentences = Sentences(true);
    TimePasses(state, "mecab", [&] {
        size_t answered = 0;
        for (const std::string& s : sentences) {
            lattice->set_sentence(s.c_str());
            if (!tagger->parse(lattice.get())) {
                continue;
            }
            size_t words = 0;
            for (const MeCab::Node* node = lattice->bos_node(); node != nullptr;
                 node = node->next) {
                words += node->stat == MECAB_NOR_NODE || node->stat == MECAB_UNK_NODE;
            }
            answered += words > 0;
        }
        return answered;
    });
}

void BM_BuildIndex(benchmark::State& state) {
    std::ifstream in(TOLVANE_EDICT_SOURCE, std::ios::binary);
    std::ostringstream raw;
    raw << in.rdbuf();
    size_t size = 0;
    for (auto _ : state) {
        size_t entries = 0;
        size = gloss::BuildGlossIndexFromEdict(raw.str(), &entries).size();
        state.counters["entries"] = static_cast<double>(entries);
    }
    state.counters["index_MiB"] = static_cast<double>(size) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = PeakMiB();
}

BENCHMARK(BM_TranslateJapanese)
    ->UseManualTime()
    ->Repetitions(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MecabSplitsJapanese)
    ->UseManualTime()
    ->Repetitions(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateEnglish)
    ->UseManualTime()
    ->Repetitions(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintLines() {
    const Rates& je = g_rates["je"];
    const Rates& mecab = g_rates["mecab"];
    const Rates& ej = g_rates["ej"];
    if (!je.wall.empty() && !mecab.wall.empty()) {
        std::printf(
            "glossing J->E, %zu realistic sentences on one thread: ours %.0f sentences/s wall "
            "(%.0f CPU), MeCab's tagger splitting the same sentences (libmecab, IPA dictionary) "
            "%.0f/s wall (%.0f CPU); ours / MeCab = %.2f (medians of %zu); answered ours %zu, "
            "MeCab %zu of %zu\n",
            kSentences, Median(je.wall), Median(je.cpu), Median(mecab.wall), Median(mecab.cpu),
            Median(je.wall) / Median(mecab.wall), je.wall.size(), je.answered, mecab.answered,
            kSentences);
    }
    if (!ej.wall.empty()) {
        std::printf(
            "glossing E->J, %zu realistic sentences on one thread: ours %.0f sentences/s wall "
            "(%.0f CPU), median of %zu; no peer (no tool glosses English into Japanese); answered "
            "%zu of %zu\n",
            kSentences, Median(ej.wall), Median(ej.cpu), ej.wall.size(), ej.answered, kSentences);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintLines();
    return g_failed ? 1 : 0;
}
