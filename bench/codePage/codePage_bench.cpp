// Conversion throughput between UTF-8 and Shift-JIS in both directions on
// 50 MB of realistic generated Japanese text (the shared generator's running
// Japanese: kanji, kana, katakana, Latin names and numbers, quotations and
// brackets, paragraphs of one to eight sentences, one a line), in chunks of 8192 bytes as files are
// converted, next to glibc iconv and ICU converting the same bytes the same
// way in the same run; the one-call conversion of the whole text next to
// iconv converting it in one call; EUC-JP to Shift-JIS next to iconv; and
// the time to detect the code page of a 4096-byte sample. Before timing,
// every conversion that is timed (ours in one call and in chunks, iconv's
// and ICU's in chunks) runs once and its output must equal iconv's one-call
// output byte for byte, or the bench fails. Rates are wall time (the CPU time is in the table), the
// median of five repetitions; the ratio lines name the peer.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/codePageConverter.h"
#include "platform/codePageDetector.h"
#include "platform/largePages.h"
#include "support/ratioReporter.h"
#include "support/realisticText.h"

namespace {

constexpr size_t kFileSize = 50u << 20;
constexpr size_t kChunk = 8192;
constexpr int kRepetitions = 5;

// Paragraphs of one to eight sentences of running Japanese from the shared
// realistic generator, one a line.
const std::string& Source(int codePage) {
    static const std::string utf8 = [] {
        benchsupport::RealisticText gen(5);
        std::string all;
        all.reserve(kFileSize + 4096);
        while (all.size() < kFileSize) {
            size_t sentences = 1 + gen.Next() % 8;
            for (size_t i = 0; i < sentences; ++i) {
                all += gen.RunningJapanese();
            }
            all += '\n';
        }
        return all;
    }();
    static const std::string sjis = plat::ConvertCodePage(utf8, plat::kCodePageUtf8, 932);
    static const std::string euc = plat::ConvertCodePage(utf8, plat::kCodePageUtf8, 51932);
    switch (codePage) {
        case plat::kCodePageUtf8:
            return utf8;
        case plat::kCodePageSjis:
            return sjis;
        default:
            return euc;
    }
}

// Our converter chunk by chunk; the output is appended to keep when given.
// False when characters were lost.
bool OursChunked(const std::string& source, int from, int to, size_t* total, std::string* keep) {
    plat::CodePageConverter converter(from, to);
    std::string out;
    for (size_t pos = 0; pos < source.size(); pos += kChunk) {
        out.clear();
        converter.Convert(std::string_view(source).substr(pos, kChunk),
                          pos + kChunk >= source.size(), out);
        *total += out.size();
        if (keep != nullptr) {
            *keep += out;
        }
    }
    return converter.Lost() == 0;
}

void Ours(benchmark::State& state, int from, int to) {
    const std::string& source = Source(from);
    for (auto _ : state) {
        size_t total = 0;
        if (!OursChunked(source, from, to, &total, nullptr)) {
            state.SkipWithError("characters lost");
            break;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void OursOneCall(benchmark::State& state, int from, int to) {
    const std::string& source = Source(from);
    for (auto _ : state) {
        size_t lost = 0;
        std::string out = plat::ConvertCodePage(source, from, to, &lost);
        if (lost != 0) {
            state.SkipWithError("characters lost");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

const char* IconvName(int codePage) {
    switch (codePage) {
        case plat::kCodePageUtf8:
            return "UTF-8";
        case plat::kCodePageSjis:
            return "CP932";
        default:
            return "EUC-JP";
    }
}

// An iconv descriptor for one pair of code pages, closed at the end; the
// benchmark is skipped when iconv cannot convert between them.
struct IconvPair {
    IconvPair(benchmark::State& state, int from, int to)
        : cd(iconv_open(IconvName(to), IconvName(from))) {
        if (!Open()) {
            state.SkipWithError("iconv cannot convert these code pages");
        }
    }
    ~IconvPair() {
        if (Open()) {
            iconv_close(cd);
        }
    }
    bool Open() const { return cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd;
};

// glibc iconv in this process, chunk by chunk, an unfinished character
// carried into the next chunk; the output is appended to keep when given.
// False when iconv fails.
bool IconvChunked(iconv_t cd, const std::string& source, size_t* total, std::string* keep) {
    std::vector<char> out(kChunk * 2);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t pos = 0;
    while (pos < source.size()) {
        size_t take = std::min(kChunk, source.size() - pos);
        char* in = const_cast<char*>(source.data() + pos);
        size_t inLeft = take;
        char* target = out.data();
        size_t outLeft = out.size();
        if (iconv(cd, &in, &inLeft, &target, &outLeft) == static_cast<size_t>(-1) &&
            errno != EINVAL) {
            return false;
        }
        pos += take - inLeft;
        *total += out.size() - outLeft;
        if (keep != nullptr) {
            keep->append(out.data(), out.size() - outLeft);
        }
    }
    return true;
}

void Iconv(benchmark::State& state, int from, int to) {
    const std::string& source = Source(from);
    IconvPair pair(state, from, to);
    if (!pair.Open()) {
        return;
    }
    for (auto _ : state) {
        size_t total = 0;
        if (!IconvChunked(pair.cd, source, &total, nullptr)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

// iconv converting the whole text in one call into a buffer of its own, the
// peer of our one-call conversion: both write the output to fresh memory.
// Ours asks for large pages under a buffer of many megabytes; iconv runs
// twice, on the plain pages a caller's new buffer has and on a buffer given
// the same large-page hint, so that neither side has an advantage the other
// could not have.
void IconvOneCallInto(benchmark::State& state, int from, int to, bool largePages) {
    const std::string& source = Source(from);
    IconvPair pair(state, from, to);
    if (!pair.Open()) {
        return;
    }
    iconv_t cd = pair.cd;
    const size_t room = to == plat::kCodePageUtf8 ? source.size() * 2 : source.size();
    for (auto _ : state) {
        std::unique_ptr<char[]> out(new char[room]);
        if (largePages) {
            plat::AdviseLargePages(out.get(), room);
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(source.data());
        size_t inLeft = source.size();
        char* target = out.get();
        size_t outLeft = room;
        if (iconv(cd, &in, &inLeft, &target, &outLeft) == static_cast<size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void IconvOneCall(benchmark::State& state, int from, int to) {
    IconvOneCallInto(state, from, to, false);
}

void IconvOneCallLargePages(benchmark::State& state, int from, int to) {
    IconvOneCallInto(state, from, to, true);
}

const char* IcuName(int codePage) {
    return codePage == plat::kCodePageUtf8 ? "UTF-8" : "ibm-943_P15A-2003";
}

using IcuConverter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// Windows' table, as iconv's CP932 and ours, maps U+301C (wave dash) and a
// few others one way to a Shift-JIS code; ICU's ibm-943 keeps those as
// fallbacks, used only when asked for, and otherwise writes its substitute.
IcuConverter OpenIcu(int codePage, UErrorCode* err) {
    IcuConverter conv(ucnv_open(IcuName(codePage), err), &ucnv_close);
    if (U_SUCCESS(*err)) {
        ucnv_setFallback(conv.get(), true);
    }
    return conv;
}

// ICU's converters in this process, chunk by chunk through its UTF-16
// pivot; the output is appended to keep when given. False when ICU fails.
bool IcuChunked(UConverter* from, UConverter* to, const std::string& source, size_t* total,
                std::string* keep) {
    std::vector<char> out(kChunk * 2);
    UChar pivot[1024];
    ucnv_reset(from);
    ucnv_reset(to);
    UChar* pivotSource = pivot;
    UChar* pivotTarget = pivot;
    for (size_t pos = 0; pos < source.size(); pos += kChunk) {
        const char* in = source.data() + pos;
        const char* inEnd = source.data() + std::min(pos + kChunk, source.size());
        bool last = inEnd == source.data() + source.size();
        UErrorCode err = U_ZERO_ERROR;
        do {
            char* target = out.data();
            err = U_ZERO_ERROR;
            ucnv_convertEx(to, from, &target, out.data() + out.size(), &in, inEnd, pivot,
                           &pivotSource, &pivotTarget, pivot + 1024, pos == 0, last, &err);
            *total += static_cast<size_t>(target - out.data());
            if (keep != nullptr) {
                keep->append(out.data(), static_cast<size_t>(target - out.data()));
            }
        } while (err == U_BUFFER_OVERFLOW_ERROR);
        if (U_FAILURE(err)) {
            return false;
        }
    }
    return true;
}

void Icu(benchmark::State& state, int from, int to) {
    const std::string& source = Source(from);
    UErrorCode err = U_ZERO_ERROR;
    IcuConverter sourceConv = OpenIcu(from, &err);
    IcuConverter targetConv = OpenIcu(to, &err);
    if (U_FAILURE(err)) {
        state.SkipWithError("ICU converter missing");
        return;
    }
    for (auto _ : state) {
        size_t total = 0;
        if (!IcuChunked(sourceConv.get(), targetConv.get(), source, &total, nullptr)) {
            state.SkipWithError("ICU conversion failed");
            break;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void DetectSample(benchmark::State& state, int codePage) {
    std::string sample = Source(codePage).substr(0, 4096);
    int error = 0;
    auto detector = plat::CodePageDetector::Create(&error);
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector->Detect(sample, 2));
    }
}

// Every timed conversion of the text once, untimed, against iconv's one-call
// output: our one-call and chunked outputs, iconv's chunked output and
// (where ICU converts these code pages) ICU's chunked output must all be the
// same bytes (every generated character maps alike in the tables).
bool SameBytes(int from, int to) {
    const std::string& source = Source(from);
    iconv_t cd = iconv_open(IconvName(to), IconvName(from));
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::printf("%s to %s: iconv cannot convert these code pages\n", IconvName(from),
                    IconvName(to));
        return false;
    }
    std::string peer(source.size() * 2, '\0');
    char* in = const_cast<char*>(source.data());
    size_t inLeft = source.size();
    char* target = peer.data();
    size_t outLeft = peer.size();
    bool same = iconv(cd, &in, &inLeft, &target, &outLeft) != static_cast<size_t>(-1);
    peer.resize(peer.size() - outLeft);
    std::printf("%s to %s: %zu bytes in, iconv one call %zu bytes out\n", IconvName(from),
                IconvName(to), source.size(), peer.size());
    auto check = [&](const char* side, bool converted, const std::string& out) {
        bool equal = converted && out == peer;
        std::printf("  %s: %zu bytes, %s\n", side, out.size(),
                    equal ? "identical" : "DIFFERENT (or failed)");
        same = same && equal;
    };
    size_t lost = 0;
    std::string oneCall = plat::ConvertCodePage(source, from, to, &lost);
    check("ours, one call", lost == 0, oneCall);
    size_t total = 0;
    std::string out;
    check("ours, 8 KiB chunks", OursChunked(source, from, to, &total, &out), out);
    out.clear();
    check("iconv, 8 KiB chunks", IconvChunked(cd, source, &total, &out), out);
    iconv_close(cd);
    if (from != plat::kCodePageEucJp) {
        UErrorCode err = U_ZERO_ERROR;
        IcuConverter sourceConv = OpenIcu(from, &err);
        IcuConverter targetConv = OpenIcu(to, &err);
        out.clear();
        check(
            "ICU, 8 KiB chunks",
            U_SUCCESS(err) && IcuChunked(sourceConv.get(), targetConv.get(), source, &total, &out),
            out);
    }
    return same;
}

void Register(const char* name, void (*run)(benchmark::State&, int, int), int from, int to) {
    benchmark::RegisterBenchmark(name, run, from, to)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    const int utf8 = plat::kCodePageUtf8;
    const int sjis = plat::kCodePageSjis;
    const int euc = plat::kCodePageEucJp;
    Register("Utf8ToSjis/Ours", Ours, utf8, sjis);
    Register("Utf8ToSjis/OursOneCall", OursOneCall, utf8, sjis);
    Register("Utf8ToSjis/Iconv", Iconv, utf8, sjis);
    Register("Utf8ToSjis/IconvOneCall", IconvOneCall, utf8, sjis);
    Register("Utf8ToSjis/IconvOneCallLargePages", IconvOneCallLargePages, utf8, sjis);
    Register("Utf8ToSjis/Icu", Icu, utf8, sjis);
    Register("SjisToUtf8/Ours", Ours, sjis, utf8);
    Register("SjisToUtf8/OursOneCall", OursOneCall, sjis, utf8);
    Register("SjisToUtf8/Iconv", Iconv, sjis, utf8);
    Register("SjisToUtf8/IconvOneCall", IconvOneCall, sjis, utf8);
    Register("SjisToUtf8/IconvOneCallLargePages", IconvOneCallLargePages, sjis, utf8);
    Register("SjisToUtf8/Icu", Icu, sjis, utf8);
    Register("EucJpToSjis/Ours", Ours, euc, sjis);
    Register("EucJpToSjis/Iconv", Iconv, euc, sjis);
    benchmark::RegisterBenchmark("DetectSample/Utf8", DetectSample, utf8)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DetectSample/EucJp", DetectSample, euc)
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    bool same = SameBytes(utf8, sjis);
    same = SameBytes(sjis, utf8) && same;
    same = SameBytes(euc, sjis) && same;
    if (!same) {
        std::printf("outputs differ from iconv's: no timing\n");
        return 1;
    }
    const char* iconvChunks = "glibc iconv (CP932, EUC-JP) in 8 KiB chunks";
    const char* icuChunks =
        "ICU ucnv_convertEx (ibm-943, fallbacks on) in 8 KiB chunks through UTF-16";
    const char* iconvOneCall = "glibc iconv converting the whole text in one call";
    const char* iconvOneCallLarge =
        "glibc iconv converting the whole text in one call into a buffer on large pages";
    benchsupport::RatioReporter reporter({
        {"UTF-8 to Shift-JIS", "Utf8ToSjis/Ours", "Utf8ToSjis/Iconv", iconvChunks},
        {"UTF-8 to Shift-JIS", "Utf8ToSjis/Ours", "Utf8ToSjis/Icu", icuChunks},
        {"UTF-8 to Shift-JIS, one call", "Utf8ToSjis/OursOneCall", "Utf8ToSjis/IconvOneCall",
         iconvOneCall},
        {"UTF-8 to Shift-JIS, one call", "Utf8ToSjis/OursOneCall",
         "Utf8ToSjis/IconvOneCallLargePages", iconvOneCallLarge},
        {"Shift-JIS to UTF-8", "SjisToUtf8/Ours", "SjisToUtf8/Iconv", iconvChunks},
        {"Shift-JIS to UTF-8", "SjisToUtf8/Ours", "SjisToUtf8/Icu", icuChunks},
        {"Shift-JIS to UTF-8, one call", "SjisToUtf8/OursOneCall", "SjisToUtf8/IconvOneCall",
         iconvOneCall},
        {"Shift-JIS to UTF-8, one call", "SjisToUtf8/OursOneCall",
         "SjisToUtf8/IconvOneCallLargePages", iconvOneCallLarge},
        {"EUC-JP to Shift-JIS", "EucJpToSjis/Ours", "EucJpToSjis/Iconv", iconvChunks},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
