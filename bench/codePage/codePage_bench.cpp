// Conversion throughput of 50 MB of UTF-8 and EUC-JP text to Shift-JIS in
// chunks of 8192 bytes, next to iconv on the same file in the same run, and
// the time to detect the code page of a 4096-byte sample.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/codePageConverter.h"
#include "platform/codePageDetector.h"

namespace {

constexpr size_t kFileSize = 50u << 20;
constexpr size_t kChunk = 8192;

std::string Utf8Text() {
    static const std::string text = [] {
        const std::string line =
            "翻訳者が開くファイルは、どれも正しく読み込まれなければならない。"
            "The quick brown fox jumps over the lazy dog. カタカナとひらがな、漢字。\n";
        std::string all;
        all.reserve(kFileSize + line.size());
        while (all.size() < kFileSize) {
            all += line;
        }
        return all;
    }();
    return text;
}

const std::string& Source(int codePage) {
    static const std::string utf8 = Utf8Text();
    static const std::string euc = plat::ConvertCodePage(utf8, plat::kCodePageUtf8, 51932);
    return codePage == plat::kCodePageUtf8 ? utf8 : euc;
}

std::string WriteTemp(const std::string& bytes) {
    char name[] = "/tmp/tolvane-bench-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return name;
}

void BM_ConvertToSjis(benchmark::State& state) {
    int codePage = static_cast<int>(state.range(0));
    const std::string& source = Source(codePage);
    for (auto _ : state) {
        plat::CodePageConverter converter(codePage, plat::kCodePageSjis);
        std::string out;
        size_t total = 0;
        for (size_t pos = 0; pos < source.size(); pos += kChunk) {
            out.clear();
            converter.Convert(std::string_view(source).substr(pos, kChunk),
                              pos + kChunk >= source.size(), out);
            total += out.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

// iconv as a separate process on the same bytes, timed from start to end.
void BM_IconvToSjis(benchmark::State& state) {
    int codePage = static_cast<int>(state.range(0));
    std::string path = WriteTemp(Source(codePage));
    std::string command = std::string("iconv -f ") +
                          (codePage == plat::kCodePageUtf8 ? "UTF-8" : "EUC-JP") + " -t CP932 " +
                          path + " > /dev/null";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("iconv failed");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Source(codePage).size()));
}

void BM_DetectSample(benchmark::State& state) {
    int codePage = static_cast<int>(state.range(0));
    std::string sample = Source(codePage).substr(0, 4096);
    int error = 0;
    auto detector = plat::CodePageDetector::Create(&error);
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector->Detect(sample, 2));
    }
}

}  // namespace

BENCHMARK(BM_ConvertToSjis)->Arg(65001)->Arg(51932)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvToSjis)->Arg(65001)->Arg(51932)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectSample)->Arg(65001)->Arg(51932)->Unit(benchmark::kMicrosecond);
