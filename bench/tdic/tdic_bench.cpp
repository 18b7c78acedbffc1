// Technical-dictionary auto-selection on the shipped indexes: a run over
// 1,000 sentences as the dialog makes it (open, select, close), and index
// look-ups per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/modules/tdic/dsdbEngine.h"
#include "client/modules/tdic/paIndex.h"
#include "client/modules/tdic/tdicSubjectTerms.h"
#include "platform/codePage.h"

namespace {

// Two benchmarks time opening, selecting and closing as one unit, over an English or a Japanese
// batch of sentences; a third opens one index beforehand and times single prefix look-ups on it.
// The batches are built once from small pools and kept in function-local statics, so their
// construction falls outside the timed loops. Paths are joined by plain appending, which is why
// the stage folder ends in a slash. An index that does not open ends the benchmark with an error
// instead of a figure.
const std::string kStage = TOLVANE_STAGE_DIR "/";

std::vector<std::string> Sentences(const std::vector<const char*>& pool) {
    std::vector<std::string> sentences;
    for (int i = 0; i < 1000; ++i) {
        // The pool is repeated in turn, and the number keeps the entries distinct: with a pool of
        // ten, entries 0 and 10 share their text but end in "(0)" and "(10)". The pool must not be
        // empty, since its size is the divisor.
        sentences.push_back(plat::Sjis(pool[static_cast<size_t>(i) % pool.size()]) + " (" +
                            std::to_string(i) + ")");
    }
    return sentences;
}

const std::vector<std::string>& EnglishSentences() {
    static const std::vector<std::string> sentences = Sentences({
        "The compiler translates the source code into machine language before execution.",
        "A database management system stores records on the hard disk and keeps an index.",
        "The patient was treated for chronic hepatitis and showed no sign of inflammation.",
        "Under the contract, the defendant must pay damages to the plaintiff within thirty days.",
        "The operating system schedules each process and allocates virtual memory to it.",
        "Enzymes catalyse reactions in the cell, and the nucleus holds the chromosomes.",
        "Press the Enter key to save the file, then close the window and restart the computer.",
        "The court held that the statute of limitations had expired before the suit was filed.",
        "A prime number has exactly two divisors, and every integer is a product of primes.",
        "In quantum mechanics, the electron behaves both as a particle and as a wave.",
    });
    return sentences;
}

const std::vector<std::string>& JapaneseSentences() {
    static const std::vector<std::string> sentences = Sentences({
        "コンパイラはソースコードを機械語に翻訳する。",
        "データベース管理システムはレコードをハードディスクに格納する。",
        "患者は慢性肝炎の治療を受け、炎症の兆候は見られなかった。",
        "契約に基づき、被告は原告に損害賠償を支払わなければならない。",
        "オペレーティングシステムは各プロセスに仮想記憶を割り当てる。",
        "酵素は細胞内の反応を触媒し、細胞核は染色体を保持する。",
        "素数はちょうど二つの約数を持つ。",
        "量子力学では、電子は粒子としても波としても振る舞う。",
    });
    return sentences;
}

std::vector<std::string> AllSubjects() {
    std::vector<std::string> names;
    for (const DtdicSubject& subject : TdicSubjects()) {
        names.push_back(subject.baseName);
    }
    return names;
}

void AutoSelect(benchmark::State& state, const char* folder, char direction,
                const std::vector<std::string>& sentences) {
    for (auto _ : state) {
        // Built anew in each pass, so dsdbSelect starts from the full subject list whatever the
        // pass before did to its own. The cost of building it is part of the figure.
        std::vector<std::string> names = AllSubjects();
        if (!dsdbOpen(kStage + folder, direction)) {
            state.SkipWithError("the shipped index is missing");
            return;
        }
        benchmark::DoNotOptimize(dsdbSelect(sentences, direction, names, -1));
        dsdbClose();
        benchmark::DoNotOptimize(names.data());
    }
    // Items are sentences, not passes: 3 passes over 1,000 sentences count as 3,000.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sentences.size()));
}

void BM_AutoSelectEnglish1000(benchmark::State& state) {
    AutoSelect(state, "ej/", 'E', EnglishSentences());
}
BENCHMARK(BM_AutoSelectEnglish1000)->Unit(benchmark::kMillisecond);

void BM_AutoSelectJapanese1000(benchmark::State& state) {
    AutoSelect(state, "je/", 'J', JapaneseSentences());
}
BENCHMARK(BM_AutoSelectJapanese1000)->Unit(benchmark::kMillisecond);

// Prefix look-ups of every English query of the sentences.
void BM_PrefixLookups(benchmark::State& state) {
    PaIndex index;
    if (!index.Open(kStage + "ej/data/edsdb", 'r')) {
        state.SkipWithError("the shipped index is missing");
        return;
    }
    // The queries are extracted and turned into keys before the loop, so that only Lookup is
    // timed.
    std::vector<PaKey> queries;
    for (const std::string& sentence : EnglishSentences()) {
        for (const std::string& query : dsdb::EnglishQueries(sentence)) {
            queries.emplace_back(query);
        }
    }
    std::vector<PaPosting> results;
    size_t next = 0;
    for (auto _ : state) {
        index.Lookup(queries[next], PaIndex::kLookupPrefix, results);
        benchmark::DoNotOptimize(results.data());
        // Steps through the queries and wraps to 0 without a division: with three queries, next
        // runs 0, 1, 2, 0.
        next = next + 1 < queries.size() ? next + 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefixLookups);

}  // namespace
