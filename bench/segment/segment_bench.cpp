// Sentence segmentation of 20 MB of running English and Japanese text from
// the shared generator (Zipf vocabulary of 50,000 words, log-normal sentence
// lengths, Japanese with kanji, kana and Latin), with what running text has
// beside words: titles before names ("Dr. Kato"), abbreviations ("e.g.",
// "etc."), decimals and amounts, phrases in parentheses and quotes, quoted
// sentences, Japanese quotations carried on by a particle, Latin names set
// off by blanks, katakana compounds with a middle dot, and dates in half- and
// full-width digits. The peer is
// ICU's sentence BreakIterator over the same text in UTF-16, in the same
// run, nine repetitions each taking turns with the other side's; for English with ICU's
// abbreviation suppressions (en@ss=standard), so that both sides keep "Mr." inside its sentence.
// Each paragraph is one line of one to eight sentences, as a word processor saves it. Before
// timing, both sides' sentence ends are compared with the ends the generator wrote: ours may miss
// or add at most kTolerance of them, ICU at most kPeerTolerance (its rules end a sentence at a full
// stop inside a Japanese quotation carried on by a particle, and after a title that its list
// lacks); the bench also fails when our segments (bounds and attributes) differ from those the
// generated scanner tables give alone, without the hand-written paths that make the speed. The
// count and a digest of our segments are printed, so that a change of the segmenter can show it
// keeps every segment. Rates are wall time (the CPU time is in the table); the ratio lines print
// our median next to ICU's, with one segmenter reused from text to text and, as each open of a
// document meets it, with a fresh one (and a fresh iterator) for each text and other work
// between the texts. First, the first segmentation of each side in the process, which a user meets
// on opening the first text; then the memory each side's segmentation of one line of 16 MB
// takes, measured alone, per byte of input. Last, prose written by hand apart from the generator
// (prose/), checked the same way, each text segmented in a new process with the segmenter made
// as opening a document makes it, beside a fresh ICU iterator in a new process: nothing of an
// earlier segmentation is left warm, as for a user's open; its ratio has the goal as well.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "lib/segment/abbrevMgr.h"
#include "lib/segment/documentSegmenter.h"
#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "platform/codePage.h"
#include "support/goals.h"
#include "support/median.h"
#include "support/ratioReporter.h"
#include "support/realisticText.h"
#include "support/residentPeak.h"
#include "support/spawnSelf.h"

namespace {

using benchsupport::StatusKiB;

constexpr size_t kTextBytes = 20u << 20;
constexpr size_t kLineBytes = 16u << 20;
// Share of the generator's sentence ends a side may miss or add. ICU keeps
// a sentence that starts with a number and goes on in lower case with the
// one before ("... of 42 files. 7 of them ..."), as its rule for a period
// before lower-case text says: about 2% of the English sentences here.
constexpr double kTolerance = 0.03;
constexpr double kPeerTolerance = 0.3;

struct Text {
    std::string sjis;
    icu::UnicodeString utf16;
    // Shift-JIS offset of every UTF-16 index (all generated characters are
    // in the BMP: ASCII takes one byte, the rest two).
    std::vector<int32_t> sjisAt;
    // Where each generated sentence ends, as a Shift-JIS offset.
    std::vector<int32_t> ends;
};

const std::string kNonEnd = std::string(TOLVANE_STAGE_DIR) + "/ej/data/non_end_abbrev.tbl";
const std::string kGeneral = std::string(TOLVANE_STAGE_DIR) + "/ej/data/gen_abbrev.tbl";

// The segmenters as the program runs them, and as they run with the
// generated tables alone (no hand-written paths), which must give the same
// segments.
class TablesOnlyE : public CSegmentMgr_E {
  public:
    TablesOnlyE()
        : CAbbrevMgr(kNonEnd.c_str(), kGeneral.c_str()),
          CSegmentMgr_E(kNonEnd.c_str(), kGeneral.c_str()) {
        m_input.m_bTablesOnly = true;
    }
};

class TablesOnlyJ : public CSegmentMgr_J {
  public:
    TablesOnlyJ() { m_input.m_bTablesOnly = true; }
};

std::unique_ptr<CSegMgrBase> MakeSegmenter(bool japanese, bool tablesOnly = false) {
    std::unique_ptr<CSegMgrBase> seg;
    if (tablesOnly) {
        seg = japanese ? std::unique_ptr<CSegMgrBase>(std::make_unique<TablesOnlyJ>())
                       : std::make_unique<TablesOnlyE>();
    } else if (japanese) {
        seg = std::make_unique<CSegmentMgr_J>();
    } else {
        seg = std::make_unique<CSegmentMgr_E>(kNonEnd.c_str(), kGeneral.c_str());
    }
    seg->m_nMode = segflag::kModeBodiesOnly;
    return seg;
}

// Null when ICU has no sentence rules.
std::unique_ptr<icu::BreakIterator> MakeIcu(bool japanese) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createSentenceInstance(
        japanese ? icu::Locale::getJapanese() : icu::Locale("en@ss=standard"), status));
    return U_SUCCESS(status) ? std::move(it) : nullptr;
}

// Every segment as start, end and attributes.
std::vector<std::array<int64_t, 3>> OurSegments(CSegMgrBase& seg, const Text& text) {
    seg.Clear();
    seg.SegmentPiece(0, text.sjis.data(), static_cast<int32_t>(text.sjis.size()), true);
    std::vector<std::array<int64_t, 3>> segments;
    segments.reserve(static_cast<size_t>(seg.GetSegmentCount()));
    for (int i = 0; i < seg.GetSegmentCount(); ++i) {
        const CSegPos* s = seg.GetSegment(i);
        segments.push_back({s->m_nOffset, s->m_nOffset + s->m_nLength, s->m_nAttr});
    }
    seg.Clear();
    return segments;
}

std::vector<int32_t> Ends(const std::vector<std::array<int64_t, 3>>& segments) {
    std::vector<int32_t> ends;
    ends.reserve(segments.size());
    for (const auto& s : segments) {
        ends.push_back(static_cast<int32_t>(s[1]));
    }
    return ends;
}

// ICU's boundaries fall after the blanks that follow a sentence: the end is
// before them.
std::vector<int32_t> IcuEnds(icu::BreakIterator& it, const Text& text) {
    it.setText(text.utf16);
    std::vector<int32_t> ends;
    for (int32_t p = it.next(); p != icu::BreakIterator::DONE; p = it.next()) {
        int32_t q = p;
        while (q > 0 && (text.utf16[q - 1] == u' ' || text.utf16[q - 1] == u'\n')) {
            --q;
        }
        ends.push_back(text.sjisAt[static_cast<size_t>(q)]);
    }
    return ends;
}

// A digest of every segment's bounds and attributes, printed so that a
// change to the segmenter can show it leaves every segment as it was.
uint64_t Digest(const std::vector<std::array<int64_t, 3>>& segments) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& s : segments) {
        for (int64_t v : s) {
            h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ull;
        }
    }
    return h;
}

// Sentence ends of a side that are not the generator's, and the
// generator's that the side lacks.
size_t Disagreements(std::vector<int32_t> side, const std::vector<int32_t>& truth) {
    std::sort(side.begin(), side.end());
    std::vector<int32_t> differ;
    std::set_symmetric_difference(side.begin(), side.end(), truth.begin(), truth.end(),
                                  std::back_inserter(differ));
    return differ.size();
}

// The text in both forms, with the UTF-8 offsets where its sentences end.
Text FromUtf8(const std::string& utf8, const std::vector<size_t>& utf8Ends) {
    Text text;
    text.sjis = plat::SjisFromUtf8(utf8);
    text.utf16 = icu::UnicodeString::fromUTF8(utf8);
    text.sjisAt.reserve(static_cast<size_t>(text.utf16.length()) + 1);
    std::vector<int32_t> sjisOfUtf8(utf8.size() + 1);
    int32_t sjis = 0;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        sjisOfUtf8[i] = sjis;
        text.sjisAt.push_back(sjis);
        sjis += length == 1 ? 1 : 2;
        i += length;
    }
    sjisOfUtf8[utf8.size()] = sjis;
    text.sjisAt.push_back(sjis);
    for (size_t end : utf8Ends) {
        text.ends.push_back(sjisOfUtf8[end]);
    }
    return text;
}

Text Generate(bool japanese) {
    benchsupport::RealisticText gen(japanese ? 11 : 7);
    std::string utf8;
    std::vector<size_t> utf8Ends;
    const size_t bytes = japanese ? kTextBytes * 3 / 2 : kTextBytes;
    while (utf8.size() < bytes) {
        size_t sentences = 1 + gen.Next() % 8;
        for (size_t i = 0; i < sentences; ++i) {
            if (i > 0 && !japanese) {
                utf8 += ' ';
            }
            utf8 += japanese ? gen.RunningJapanese() : gen.RunningEnglish();
            utf8Ends.push_back(utf8.size());
        }
        utf8 += '\n';
    }
    return FromUtf8(utf8, utf8Ends);
}

// Prose written by hand apart from the generator (prose/*.txt: a sentence a
// line, or a clause that ends in a colon or semicolon, where the English
// segmenter ends one; paragraphs between blank lines), its paragraphs drawn in a new
// order each round until the text holds kProseBytes of Shift-JIS, each a
// line as a word processor saves it. Empty when the file cannot be read.
constexpr size_t kProseBytes = 4u << 20;
Text Prose(bool japanese) {
    std::ifstream in(std::string(TOLVANE_PROSE_DIR) +
                     (japanese ? "/japanese.txt" : "/english.txt"));
    std::vector<std::vector<std::string>> paragraphs(1);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(line);
        }
    }
    std::erase_if(paragraphs, [](const auto& p) { return p.empty(); });
    std::string utf8;
    std::vector<size_t> utf8Ends;
    std::mt19937 order(japanese ? 3 : 5);
    // Japanese takes two bytes a character in Shift-JIS and three in UTF-8.
    const size_t bytes = japanese ? kProseBytes * 3 / 2 : kProseBytes;
    while (!paragraphs.empty() && utf8.size() < bytes) {
        std::shuffle(paragraphs.begin(), paragraphs.end(), order);
        for (const auto& paragraph : paragraphs) {
            for (size_t i = 0; i < paragraph.size(); ++i) {
                if (i > 0 && !japanese) {
                    utf8 += ' ';
                }
                utf8 += paragraph[i];
                utf8Ends.push_back(utf8.size());
            }
            utf8 += '\n';
        }
    }
    return FromUtf8(utf8, utf8Ends);
}

// Whether both sides find the text's sentences within the tolerance, and
// our segments are those of the generated tables alone; prints the counts.
bool Agrees(const char* name, bool japanese, const Text& source) {
    const Text* text = &source;
    std::unique_ptr<icu::BreakIterator> icu = MakeIcu(japanese);
    std::unique_ptr<CSegMgrBase> seg = MakeSegmenter(japanese);
    // Without its abbreviation lists the English scanner would end
    // sentences after "Mr." and the like.
    bool agree = icu != nullptr && (japanese || IsNonEndAbbrev("Mr."));
    if (agree) {
        const size_t limit = static_cast<size_t>(kTolerance * text->ends.size());
        const size_t peerLimit = static_cast<size_t>(kPeerTolerance * text->ends.size());
        auto segments = OurSegments(*seg, *text);
        bool tablesAgree = segments == OurSegments(*MakeSegmenter(japanese, true), *text);
        size_t ours = Disagreements(Ends(segments), text->ends);
        size_t peer = Disagreements(IcuEnds(*icu, *text), text->ends);
        std::printf(
            "%s: %zu written sentences; sentence ends differing from them: ours %zu (at most "
            "%zu allowed), ICU %zu (at most %zu); our segments %s the generated tables' alone; "
            "%zu segments, digest %016llx\n",
            name, text->ends.size(), ours, limit, peer, peerLimit,
            tablesAgree ? "equal" : "DIFFER FROM", segments.size(),
            static_cast<unsigned long long>(Digest(segments)));
        agree = tablesAgree && ours <= limit && peer <= peerLimit;
    } else {
        std::printf("%s: no ICU sentence iterator or no abbreviation lists in %s\n", name,
                    TOLVANE_STAGE_DIR);
    }
    return agree && !text->ends.empty();
}

// Generated and checked once per language; the Shift-JIS form is about
// 20 MB. Null when a side disagrees with the generator beyond the
// tolerance.
const Text* GetText(bool japanese) {
    static std::map<bool, std::unique_ptr<Text>> texts;
    auto it = texts.find(japanese);
    if (it != texts.end()) {
        return it->second.get();
    }
    auto text = std::make_unique<Text>(Generate(japanese));
    const bool agree = Agrees(japanese ? "Japanese" : "English", japanese, *text);
    const Text* result = agree ? text.get() : nullptr;
    texts.emplace(japanese, agree ? std::move(text) : nullptr);
    return result;
}

// What runs between two of a user's opens: the previous document is closed
// (its segmenter or iterator goes with it) and other work passes over more
// memory than the processor's caches hold, so that the next open meets its
// tables and code cold. The memory the previous text's lists held goes back
// to the system, as a program that has not segmented yet has none: otherwise
// the next segmenter's lists land on pages already mapped, and the faults
// that take half of a first open's time (a fault per page of the segment
// list) never show. Outside the timed part.
constexpr size_t kOtherWorkBytes = 256u << 20;
template <typename Segmenter>
void BetweenOpens(benchmark::State& state, Segmenter& previous) {
    static std::vector<unsigned char> other(kOtherWorkBytes);
    state.PauseTiming();
    previous.reset();
    malloc_trim(0);
    for (size_t i = 0; i < other.size(); i += 64) {
        other[i] = static_cast<unsigned char>(other[i] + 1);
    }
    benchmark::ClobberMemory();
    state.ResumeTiming();
}

// fresh: a new segmenter for every text, as each open of a document makes
// one, with other work between the texts; else one segmenter reused, its
// lists kept from the text before.
void Ours(benchmark::State& state, bool japanese, bool fresh) {
    const Text* text = GetText(japanese);
    if (text == nullptr) {
        state.SkipWithError("the segments disagree with the generated sentences");
        return;
    }
    std::unique_ptr<CSegMgrBase> seg = MakeSegmenter(japanese);
    int64_t segments = 0;
    for (auto _ : state) {
        if (fresh) {
            BetweenOpens(state, seg);
            seg = MakeSegmenter(japanese);
        }
        seg->Clear();
        seg->SegmentPiece(0, text->sjis.data(), static_cast<int32_t>(text->sjis.size()), true);
        segments = seg->GetSegmentCount();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text->sjis.size()));
    state.counters["sentences"] = static_cast<double>(segments);
}

void Icu(benchmark::State& state, bool japanese, bool fresh) {
    const Text* text = GetText(japanese);
    if (text == nullptr) {
        state.SkipWithError("the segments disagree with the generated sentences");
        return;
    }
    std::unique_ptr<icu::BreakIterator> it = MakeIcu(japanese);
    if (!it) {
        state.SkipWithError("ICU sentence iterator unavailable");
        return;
    }
    int64_t segments = 0;
    for (auto _ : state) {
        if (fresh) {
            BetweenOpens(state, it);
            it = MakeIcu(japanese);
        }
        it->setText(text->utf16);
        segments = 0;
        for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
            ++segments;
        }
    }
    // Bytes of the same text as the program holds it, so the rates compare.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text->sjis.size()));
    state.counters["sentences"] = static_cast<double>(segments);
}

// One line of 16 MB: generated sentences joined by spaces (English) or
// nothing (Japanese).
std::string OneLineUtf8(bool japanese) {
    benchsupport::RealisticText gen(japanese ? 13 : 17);
    const size_t bytes = japanese ? kLineBytes * 3 / 2 : kLineBytes;
    std::string utf8;
    while (utf8.size() < bytes) {
        if (!japanese && !utf8.empty()) {
            utf8 += ' ';
        }
        utf8 += japanese ? gen.RunningJapanese() : gen.RunningEnglish();
    }
    return utf8;
}

// The memory one side's segmentation of one 16 MB line takes, measured
// alone: the resident peak is reset (Linux's clear_refs) once the text is
// made, and what it rises to above the resident size then is the side's.
void OneLine(benchmark::State& state, bool japanese, bool icu) {
    std::string utf8 = OneLineUtf8(japanese);
    const std::string sjis = plat::SjisFromUtf8(utf8);
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(utf8);
    utf8 = std::string();
    size_t grown = 0;
    int64_t segments = 0;
    for (auto _ : state) {
        // Freed heap memory goes back to the system first: otherwise a side's
        // allocations reuse resident pages and show as nothing.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        size_t before = StatusKiB("VmRSS:");
        if (icu) {
            std::unique_ptr<icu::BreakIterator> it = MakeIcu(japanese);
            if (!it) {
                state.SkipWithError("ICU sentence iterator unavailable");
                return;
            }
            it->setText(utf16);
            for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
                ++segments;
            }
        } else {
            std::unique_ptr<CSegMgrBase> seg = MakeSegmenter(japanese);
            seg->SegmentPiece(0, sjis.data(), static_cast<int32_t>(sjis.size()), true);
            segments = seg->GetSegmentCount();
        }
        grown = StatusKiB("VmHWM:") - std::min(before, StatusKiB("VmHWM:"));
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["peak_KiB"] = static_cast<double>(grown);
    state.counters["bytes_per_input_byte"] =
        static_cast<double>(grown) * 1024.0 / static_cast<double>(sjis.size());
}

// Each text the way an open meets it: a new process for every text, in
// which our segmenter is made as opening a document makes it, or a fresh ICU
// iterator, over the text read from a file before the clock starts. Nothing
// of an earlier segmentation (tables read, lists, caches) is left for the
// next. The child prints its seconds and what it found.
constexpr char kAsAnOpen[] = "--segment-as-an-open";
// The sentences an open takes at most.
constexpr int kOpenSentenceLimit = 100000;
constexpr int kOpenRounds = 15;
constexpr double kMiB = 1024.0 * 1024.0;

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int SegmentAsAnOpen(bool icu, bool japanese, const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string sjis((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    icu::UnicodeString utf16;
    if (icu) {
        utf16 = icu::UnicodeString::fromUTF8(plat::Utf8FromSjis(sjis));
    }
    std::stop_source stop;
    long found = 0;
    const double cpuStart = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (icu) {
        std::unique_ptr<icu::BreakIterator> it = MakeIcu(japanese);
        if (!it) {
            return 1;
        }
        it->setText(utf16);
        for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
            ++found;
        }
    } else {
        std::unique_ptr<CSegMgrBase> seg = MakeDocumentSegmenter(
            !japanese, kNonEnd.c_str(), kGeneral.c_str(), stop.get_token(), kOpenSentenceLimit);
        if (seg->SegmentPiece(0, sjis.data(), static_cast<int32_t>(sjis.size()), true) != 0) {
            return 1;
        }
        found = seg->GetSegmentCount();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%.9f %.9f %ld\n", seconds.count(), ProcessorSeconds() - cpuStart, found);
    return 0;
}

// The seconds a child took, by the clock and of the processor, or none when
// it failed or found other than expected.
struct Took {
    double wall = 0;
    double cpu = 0;
};
std::optional<Took> SpawnAsAnOpen(bool icu, bool japanese, const std::string& path, long expected) {
    const std::string side = icu ? "icu" : "ours";
    const benchsupport::SpawnedSelf spawned =
        benchsupport::SpawnSelf({kAsAnOpen, side, japanese ? "ja" : "en", path});
    if (spawned.pid < 0) {
        return std::nullopt;
    }
    const pid_t child = spawned.pid;
    FILE* from = spawned.output;
    Took took;
    long found = -1;
    const bool read =
        from != nullptr && std::fscanf(from, "%lf %lf %ld", &took.wall, &took.cpu, &found) == 3;
    if (from != nullptr) {
        std::fclose(from);
    }
    int status = 0;
    const bool ended =
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!read || !ended || found != expected) {
        std::printf("a %s segmentation in a new process found %ld, not %ld\n", side.c_str(), found,
                    expected);
        return std::nullopt;
    }
    return took;
}

// Prose written by hand, each text segmented in a new process as an open
// meets it, both sides taking turns: the medians' ratio, with the goal.
// False when a side disagrees with the written sentences or a child fails.
bool PrintProseAsOpens() {
    bool ok = true;
    for (bool japanese : {false, true}) {
        const std::string name = japanese ? "Japanese prose written apart from the generator"
                                          : "English prose written apart from the generator";
        const Text text = Prose(japanese);
        if (!Agrees(name.c_str(), japanese, text)) {
            ok = false;
            continue;
        }
        // What each child must find: our bodies, ICU's boundaries over the
        // text as the child reads it back from Shift-JIS.
        const auto ours = static_cast<long>(OurSegments(*MakeSegmenter(japanese), text).size());
        long peer = 0;
        std::unique_ptr<icu::BreakIterator> it = MakeIcu(japanese);
        const icu::UnicodeString utf16 =
            icu::UnicodeString::fromUTF8(plat::Utf8FromSjis(text.sjis));
        it->setText(utf16);
        for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
            ++peer;
        }
        std::string path =
            (std::filesystem::temp_directory_path() / "segment-prose-XXXXXX").string();
        const int fd = mkstemp(path.data());
        if (fd < 0 || write(fd, text.sjis.data(), text.sjis.size()) !=
                          static_cast<ssize_t>(text.sjis.size())) {
            std::printf("%s: the text could not be written to %s\n", name.c_str(), path.c_str());
            if (fd >= 0) {
                close(fd);
                std::filesystem::remove(path);
            }
            ok = false;
            continue;
        }
        close(fd);
        std::vector<double> ourSeconds;
        std::vector<double> peerSeconds;
        std::vector<double> ourCpu;
        std::vector<double> peerCpu;
        bool spawned = true;
        for (int round = 0; round < kOpenRounds && spawned; ++round) {
            std::optional<Took> o = SpawnAsAnOpen(false, japanese, path, ours);
            std::optional<Took> p = SpawnAsAnOpen(true, japanese, path, peer);
            spawned = o && p;
            if (spawned) {
                ourSeconds.push_back(o->wall);
                peerSeconds.push_back(p->wall);
                ourCpu.push_back(o->cpu);
                peerCpu.push_back(p->cpu);
            }
        }
        std::filesystem::remove(path);
        if (!spawned) {
            ok = false;
            continue;
        }
        const double mib = static_cast<double>(text.sjis.size()) / kMiB;
        const double o = benchsupport::Median(ourSeconds);
        const double p = benchsupport::Median(peerSeconds);
        const double oc = benchsupport::Median(ourCpu);
        const double pc = benchsupport::Median(peerCpu);
        const std::string label =
            name + ", each text in a new process as an open makes its segmenter";
        std::printf(
            "%s (goal at least 1.0): %.1f MiB, ours %.1f MiB/s (%ld segments), a fresh ICU "
            "sentence BreakIterator%s over the same text in UTF-16 %.1f MiB/s (%ld sentences), "
            "medians of %d, ratio %.2f; by processor time ours %.1f MiB/s, ICU %.1f MiB/s, "
            "ratio %.2f\n",
            label.c_str(), mib, mib / o, ours, japanese ? "" : " (en@ss=standard)", mib / p, peer,
            kOpenRounds, p / o, mib / oc, mib / pc, pc / oc);
        benchsupport::Goals::AtLeast(label + ", ratio", p / o, 1.0);
    }
    return ok;
}

}  // namespace

// The first segmentation of each side in this process, of a document of
// 1 MiB: what a user waits for when the first text is opened, with the
// scanner's tables and buffers (and ICU's rule data) not yet in memory.
void PrintFirstSegmentations() {
    for (bool japanese : {false, true}) {
        benchsupport::RealisticText gen(japanese ? 23 : 29);
        std::string utf8;
        while (utf8.size() < (japanese ? 3u : 2u) << 19) {
            utf8 += japanese ? gen.RunningJapanese() : gen.RunningEnglish();
            utf8 += gen.Next() % 4 == 0 ? "\n" : (japanese ? "" : " ");
        }
        const std::string sjis = plat::SjisFromUtf8(utf8);
        const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(utf8);
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CSegMgrBase> seg = MakeSegmenter(japanese);
        seg->SegmentPiece(0, sjis.data(), static_cast<int32_t>(sjis.size()), true);
        const int ours = seg->GetSegmentCount();
        auto between = std::chrono::steady_clock::now();
        std::unique_ptr<icu::BreakIterator> it = MakeIcu(japanese);
        int peer = 0;
        if (it) {
            it->setText(utf16);
            for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
                ++peer;
            }
        }
        auto end = std::chrono::steady_clock::now();
        using Ms = std::chrono::duration<double, std::milli>;
        std::printf(
            "%s, first segmentation in this process of %.1f MiB: ours %.1f ms (%d segments), ICU "
            "%.1f ms (%d sentences, with loading its rules)\n",
            japanese ? "Japanese" : "English", static_cast<double>(sjis.size()) / (1 << 20),
            Ms(between - start).count(), ours, Ms(end - between).count(), peer);
    }
}

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kAsAnOpen) == 0) {
        return SegmentAsAnOpen(std::strcmp(argv[2], "icu") == 0, std::strcmp(argv[3], "ja") == 0,
                               argv[4]);
    }
    PrintFirstSegmentations();
    for (bool japanese : {false, true}) {
        const std::string lang = japanese ? "Japanese" : "English";
        for (bool fresh : {false, true}) {
            const std::string kind = fresh ? "Fresh/" : "/";
            benchmark::RegisterBenchmark(("Segment" + kind + lang).c_str(), Ours, japanese, fresh)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("IcuSentence" + kind + lang).c_str(), Icu, japanese,
                                         fresh)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (bool japanese : {false, true}) {
        const std::string lang = japanese ? "Japanese" : "English";
        for (bool icu : {false, true}) {
            benchmark::RegisterBenchmark(
                ((icu ? "OneLine16MB/IcuSentence/" : "OneLine16MB/Segment/") + lang).c_str(),
                OneLine, japanese, icu)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    // The two sides' repetitions take turns, so that a change in the
    // machine's load falls on both.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchsupport::RatioReporter reporter({
        {"English", "Segment/English", "IcuSentence/English",
         "ICU sentence BreakIterator (en@ss=standard) over the same text in UTF-16"},
        {"Japanese", "Segment/Japanese", "IcuSentence/Japanese",
         "ICU sentence BreakIterator over the same text in UTF-16"},
        {"English, a fresh segmenter for each text as each open makes", "SegmentFresh/English",
         "IcuSentenceFresh/English",
         "a fresh ICU sentence BreakIterator (en@ss=standard) over the same text in UTF-16", 1.0},
        {"Japanese, a fresh segmenter for each text as each open makes", "SegmentFresh/Japanese",
         "IcuSentenceFresh/Japanese",
         "a fresh ICU sentence BreakIterator over the same text in UTF-16", 1.0},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool prose = PrintProseAsOpens();
    return benchsupport::Goals::ExitCode(reporter.Failed() || !prose ? 1 : 0);
}
