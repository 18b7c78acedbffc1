// Segmentation throughput on 20 MB of generated English and Japanese text,
// next to ICU's sentence BreakIterator on the same text, five repetitions
// each. After the runs the ratio of our median throughput to ICU's is
// printed for each language.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "platform/codePage.h"
#include "support/ratioReporter.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;

struct Text {
    std::string sjis;
    icu::UnicodeString utf16;
};

std::string EnglishUtf8(size_t bytes) {
    const std::vector<std::string> words = {
        "the",       "translation", "of",     "a",       "document", "is",    "split", "into",
        "sentences", "and",         "each",   "one",     "shown",    "with",  "its",   "pair",
        "Mr.",       "Smith",       "e.g.",   "version", "3.14",     "1,000", "(see",  "below)",
        "editor",    "memory",      "engine", "U.S.",    "results",  "are",   "stored"};
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<int> length(4, 18);
    std::uniform_int_distribution<int> kind(0, 19);
    std::string text;
    size_t line = 0;
    while (text.size() < bytes) {
        int n = length(rng);
        std::string sentence = "The";
        for (int i = 0; i < n; ++i) {
            sentence += " " + words[word(rng)];
        }
        int k = kind(rng);
        sentence += k == 0 ? "?" : (k == 1 ? "!" : ".");
        text += sentence;
        line += sentence.size();
        if (k == 2) {
            text += "\n\n";
            line = 0;
        } else if (line > 70) {
            text += "\n";
            line = 0;
        } else {
            text += " ";
        }
    }
    return text;
}

std::string JapaneseUtf8(size_t bytes) {
    const std::vector<std::string> words = {
        "文書",   "の",       "翻訳",     "は",       "文",      "に",     "分割",
        "され",   "、",       "それぞれ", "対訳",     "として",  "表示",   "します",
        "メモリ", "エンジン", "結果",     "を",       "保存",    "１２３", "（注）",
        "ＡＢＣ", "「確認」", "が",       "できます", "Tolvane", "で"};
    std::mt19937 rng(11);
    std::uniform_int_distribution<size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<int> length(5, 25);
    std::uniform_int_distribution<int> kind(0, 19);
    std::string text;
    size_t line = 0;
    while (text.size() < bytes) {
        int n = length(rng);
        std::string sentence;
        for (int i = 0; i < n; ++i) {
            sentence += words[word(rng)];
        }
        int k = kind(rng);
        sentence += k == 0 ? "？" : (k == 1 ? "！" : "。");
        text += sentence;
        line += sentence.size();
        if (k == 2 || line > 120) {
            text += "\n";
            line = 0;
        }
    }
    return text;
}

// Generated once per language; the Shift-JIS form is about 20 MB.
const Text& GetText(bool japanese) {
    static std::map<bool, Text> texts;
    auto it = texts.find(japanese);
    if (it == texts.end()) {
        // Shift-JIS Japanese takes about two thirds of its UTF-8 size.
        std::string utf8 = japanese ? JapaneseUtf8(kTextBytes * 3 / 2) : EnglishUtf8(kTextBytes);
        Text text;
        text.sjis = plat::SjisFromUtf8(utf8);
        text.utf16 = icu::UnicodeString::fromUTF8(utf8);
        it = texts.emplace(japanese, std::move(text)).first;
    }
    return it->second;
}

void Ours(benchmark::State& state, bool japanese) {
    const Text& text = GetText(japanese);
    std::unique_ptr<CSegMgrBase> seg;
    if (japanese) {
        seg = std::make_unique<CSegmentMgr_J>();
    } else {
        std::string data = std::string(TOLVANE_STAGE_DIR) + "/ej/data/";
        seg = std::make_unique<CSegmentMgr_E>((data + "non_end_abbrev.tbl").c_str(),
                                              (data + "gen_abbrev.tbl").c_str());
    }
    seg->m_nMode = segflag::kModeBodiesOnly;
    int64_t segments = 0;
    for (auto _ : state) {
        seg->Clear();
        seg->SegmentPiece(0, text.sjis.data(), static_cast<int32_t>(text.sjis.size()), true);
        segments = seg->GetSegmentCount();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.sjis.size()));
    state.counters["sentences"] = static_cast<double>(segments);
}

void Icu(benchmark::State& state, bool japanese) {
    const Text& text = GetText(japanese);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createSentenceInstance(
        japanese ? icu::Locale::getJapanese() : icu::Locale::getEnglish(), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU sentence iterator unavailable");
        return;
    }
    int64_t segments = 0;
    for (auto _ : state) {
        it->setText(text.utf16);
        segments = 0;
        for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) {
            ++segments;
        }
    }
    // Bytes of the same text as the program holds it, so the rates compare.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.sjis.size()));
    state.counters["sentences"] = static_cast<double>(segments - 1);
}

}  // namespace

int main(int argc, char** argv) {
    for (bool japanese : {false, true}) {
        const std::string lang = japanese ? "Japanese" : "English";
        benchmark::RegisterBenchmark(("Segment/" + lang).c_str(), Ours, japanese)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("IcuSentence/" + lang).c_str(), Icu, japanese)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter({
        {"English", "Segment/English", "IcuSentence/English", "ICU"},
        {"Japanese", "Segment/Japanese", "IcuSentence/Japanese", "ICU"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
