// The glossing engine: sentences per second for 10,000 typical Japanese and
// 10,000 English sentences on one thread, the dictionary index build (time
// and size) and peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossIndexWriter.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/codePage.h"

namespace {

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 10,000 sentences built from subjects, objects and verbs (deterministic).
std::vector<std::string> JapaneseSentences() {
    const char* subjects[] = {"私", "彼", "学生", "先生", "子供", "会社", "政府", "友達"};
    const char* objects[] = {"本",   "手紙", "新聞", "水",   "車",
                             "写真", "料理", "問題", "映画", "音楽"};
    const char* verbs[] = {"読みました", "書きます", "買った",   "見ない",
                           "作りたい",   "食べた",   "使います", "送った"};
    const char* places[] = {"", "学校で", "東京で", "家で", "駅で"};
    std::vector<std::string> out;
    for (int i = 0; out.size() < 10000; ++i) {
        std::string s = std::string(subjects[i % 8]) + "は" + places[(i / 7) % 5] +
                        objects[(i / 3) % 10] + "を" + verbs[(i / 11) % 8] + "。";
        out.push_back(plat::Sjis(s));
    }
    return out;
}

std::vector<std::string> EnglishSentences() {
    const char* subjects[] = {"I",   "The student", "My teacher",     "The company",
                              "She", "They",        "The government", "A child"};
    const char* verbs[] = {"read", "wrote", "buys", "sees", "made", "uses", "sent", "likes"};
    const char* objects[] = {"the book",   "a letter",  "the newspaper", "water",
                             "the car",    "a picture", "the problem",   "music",
                             "the report", "a question"};
    const char* places[] = {"", " in the school", " at the station", " in Tokyo", " with a friend"};
    std::vector<std::string> out;
    for (int i = 0; out.size() < 10000; ++i) {
        out.push_back(std::string(subjects[i % 8]) + " " + verbs[(i / 3) % 8] + " " +
                      objects[(i / 5) % 10] + places[(i / 7) % 5] + ".");
    }
    return out;
}

void TranslateAll(benchmark::State& state, int direction,
                  const std::vector<std::string>& sentences) {
    CmtBridgeGlossEngine engine(direction);
    if (!engine.Start(TOLVANE_STAGE_DIR "/")) {
        state.SkipWithError(engine.GetError().c_str());
        return;
    }
    std::unique_ptr<CmtBridgeBase> connection = engine.Open(nullptr, nullptr);
    for (auto _ : state) {
        for (const std::string& s : sentences) {
            CmtBridgeParam block;
            block.SetTranslateOriginalText(0, s);
            connection->Request(eRequestTypeTranslate, &block);
            connection->Request(eRequestTypeTranslateResult, &block);
            benchmark::DoNotOptimize(block.GetTranslateText().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sentences.size()));
    state.counters["peak_MiB"] = PeakMiB();
}

void BM_TranslateJapanese(benchmark::State& state) {
    TranslateAll(state, 1, JapaneseSentences());
}
void BM_TranslateEnglish(benchmark::State& state) {
    TranslateAll(state, 0, EnglishSentences());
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

BENCHMARK(BM_TranslateJapanese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
