// TMX import and export of the import/export object, through memcore.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/modules/data/io/dataChangesCaution.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/io/dataNTmLibrary.h"
#include "client/modules/data/io/dataNWaitCursor.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNSent.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/memcore/tmCodeRuns.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/sjisHalfKanaChanges.h"
#include "platform/charChanges.h"
#include "platform/codePage.h"
#include "platform/saveFailureText.h"

namespace {

constexpr size_t kMaxUserName = 128;

// The name of the system account running the program.
std::u16string UserName() {
    std::string name;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        name = found->pw_name;
    } else if (const char* user = std::getenv("USER")) {
        name = user;
    }
    std::u16string wide = plat::Utf16FromSjis(plat::SjisFromUtf8(name));
    return wide.substr(0, kMaxUserName);
}

// Text bound for the store: what is not kept as it was is noted in changes.
struct SjisText {
    size_t lost = 0;
    plat::CharChanges changes;

    std::string operator()(std::u16string_view text) {
        return plat::SjisTextFromUtf16(text, changes, &lost);
    }
};

using Segment = TmxCodedText;

// A TMX code as a tag: its name shown, the rest hidden.
constexpr int16_t kTmxCodeKind = 33;

// A segment in the program's text with the codes the library marked in it.
Segment SjisSegment(const vntm::TMEntry& entry, int language, SjisText& sjis) {
    Segment segment;
    vntm::TMVisitRuns(entry, language, [&](std::u16string_view run, bool code) {
        const int first = static_cast<int>(segment.text.size());
        segment.text += sjis(run);
        if (code) {
            segment.codes.emplace_back(first, static_cast<int>(segment.text.size()) - 1);
        }
    });
    return segment;
}

// The end of a code's name: "<", a "/" of an end tag and its letters.
int NameEnd(const std::string& text, int first) {
    int end = first + 1;
    if (end < static_cast<int>(text.size()) && text[static_cast<size_t>(end)] == '/') {
        ++end;
    }
    while (end < static_cast<int>(text.size()) && text[static_cast<size_t>(end)] >= 'a' &&
           text[static_cast<size_t>(end)] <= 'z') {
        ++end;
    }
    return end;
}

// The tag phrases of one side for its codes, each shown as its name with the
// rest hidden, as far as a side's table holds them and their bytes fit its
// positions; *left counts the codes left out.
std::vector<int16_t> CodeTable(const std::string& text,
                               const std::vector<std::pair<int, int>>& codes, int* left) {
    std::vector<int16_t> table(1, 0);
    for (const auto& [first, last] : codes) {
        const int nameEnd = NameEnd(text, first);
        if (NPhraseRefusal(table.data(), kTmxCodeKind, first, last, nameEnd, last - 1) != 0) {
            ++*left;
            continue;
        }
        table.insert(table.end(),
                     {kTmxCodeKind, static_cast<int16_t>(first), static_cast<int16_t>(last),
                      static_cast<int16_t>(nameEnd), static_cast<int16_t>(last - 1)});
        ++table[0];
    }
    return table;
}

// A side's text as the library takes it, with the byte ranges of its tag
// phrases marked as codes (a paired tag's two tags each one); a line break
// is one LF whatever it was typed as.
struct WideSegment {
    std::u16string text;
    std::vector<vntm::TMCode> codes;
};

WideSegment WideSegmentOf(std::string_view stored, const int16_t* phrases) {
    std::vector<std::pair<int, int>> ranges;
    const auto* items =
        phrases != nullptr ? reinterpret_cast<const NPHRASE_ITEM*>(phrases + 1) : nullptr;
    for (int k = 0; items != nullptr && k < phrases[0]; ++k) {
        const NPHRASE_ITEM& item = items[k];
        const int cls = item.kind & nphrase::kClassMask;
        if (cls == nphrase::kSingleTag && item.start <= item.end) {
            ranges.emplace_back(item.start, item.end);
        } else if (cls == nphrase::kPairedTag && item.start <= item.value &&
                   item.value2 <= item.end) {
            ranges.emplace_back(item.start, item.value);
            ranges.emplace_back(item.value2, item.end);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    WideSegment segment;
    const int size = static_cast<int>(stored.size());
    int plain = 0;
    for (const auto& [first, last] : ranges) {
        if (first < plain || last >= size) {
            continue;
        }
        segment.text += plat::Utf16FromSjis(CdataNIo::LfLineBreaks(
            stored.substr(static_cast<size_t>(plain), static_cast<size_t>(first - plain))));
        const size_t at = segment.text.size();
        segment.text += plat::Utf16FromSjis(
            stored.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
        segment.codes.push_back({at, segment.text.size() - at});
        plain = last + 1;
    }
    segment.text +=
        plat::Utf16FromSjis(CdataNIo::LfLineBreaks(stored.substr(static_cast<size_t>(plain))));
    return segment;
}

}  // namespace

int CdataNIo::ImportTm(const char* path, int position, int numberingMode, int englishSource) {
    CdataNTmLibrary& library = tmLibrary_ != nullptr ? *tmLibrary_ : CdataNTmLibrary::Default();
    vntm::TMCreateFileReader createReader = library.FileReaderFactory();
    if (store_ == nullptr || createReader == nullptr) {
        return -1;
    }
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    if (createReader(reader.reset()) != 0 || !reader) {
        return -1;
    }
    // Bounded as every file a document reads, and stopped with the load:
    // one unit may be the whole file.
    reader->set_limits(
        kMaxInputFileBytes,
        [](void* io) { return static_cast<CdataNIo*>(io)->stop_.stop_requested() ? 1 : 0; }, this);
    if (path == nullptr || reader->open(path, vntm::kFormatTmx14, "UTF-8", 0, 0, 0) != 0) {
        const std::string why = reader->error_text();
        if (path == nullptr || why.empty()) {
            messages_.Display(kMsgStyleRefusal, 40001);
        } else {
            messages_.Display(kMsgStyleRefusal, messages_.LoadString(40001) + "\n%s\n%s",
                              std::string(path), plat::SjisFromUtf8(why));
        }
        return -1;
    }
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    SjisText sjis;
    int codesLeft = 0;
    int result = 0;
    int entries = 0;
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    for (;;) {
        int end = 0;
        if (reader->next(entry.reset(), &end) != 0) {
            if (stop_.stop_requested()) {
                result = kLoadStopped;
                break;
            }
            messages_.Display(kMsgStyleRefusal,
                              plat::Sjis("TMX ファイルを最後まで読み込めませんでした。\n%s\n%s"),
                              std::string(path), plat::SjisFromUtf8(reader->error_text()));
            result = -2002;
            break;
        }
        if (end != 0 || !entry) {
            break;
        }
        const Segment english = SjisSegment(*entry.get(), vntm::kLangEnglish, sjis);
        const Segment japanese = SjisSegment(*entry.get(), vntm::kLangJapanese, sjis);
        // The store holds half-width katakana of either side in full width,
        // and folds the quotes of an English source that holds any.
        const size_t changedBefore = sjis.changes.Changed();
        NoteHalfKana(english.text, sjis.changes);
        if (englishSource != 0 && sjis.changes.Changed() != changedBefore) {
            NoteFoldedQuotes(english.text, sjis.changes);
        }
        NoteHalfKana(japanese.text, sjis.changes);
        sjis.changes.ResolveLine();
        const Segment& source = englishSource != 0 ? english : japanese;
        const Segment& translation = englishSource != 0 ? japanese : english;
        uint16_t status = translation.text.empty() ? 0 : nsent::kTranslated | nsent::kTransLock;
        if (!import.AddSeparator() ||
            !import.AddPair(source.text, translation.text, status, &source.text)) {
            if (!import.stopped) {
                messages_.Display(kMsgStyleStatus, 40000);
            }
            break;
        }
        codesLeft += MarkTmxCodes(import.after, source, translation, status);
        ++entries;
        messages_.Progress(entries, 40099, reader->progress());
    }
    reader->close();
    if (IsLoadStopped(import.End(false)) || IsLoadStopped(result)) {
        return kLoadStopped;
    }
    if (sjis.lost > 0 || !sjis.changes.Empty()) {
        // The lines it names are the file's translation units.
        messages_.Display(kMsgStyleCaution, ChangesCaution(sjis.lost, sjis.changes));
    }
    if (codesLeft > 0) {
        messages_.Display(kMsgStyleNotice,
                          plat::Sjis("1 文に保てるタグの数を超えたコードが %d 個ありました。"
                                     "文字列として読み込みました。"),
                          codesLeft);
    }
    return result;
}

int CdataNIo::MarkTmxCodes(int element, const TmxCodedText& source, const TmxCodedText& translation,
                           uint16_t status) {
    if (source.codes.empty() && translation.codes.empty()) {
        return 0;
    }
    int left = 0;
    // The store may have changed a text as it took it (half-width kana):
    // its codes are then where the file's were not, and stay text.
    auto stored = [&](nstore::Side side) {
        const char* text = store_->GetText(element, side, nstore::ListMode::kElements);
        return std::string(text != nullptr ? text : "");
    };
    if (!source.codes.empty() && stored(nstore::Side::kSource) != source.text) {
        left += static_cast<int>(source.codes.size());
    } else {
        const std::vector<int16_t> table = CodeTable(source.text, source.codes, &left);
        for (const NPHRASE_ITEM& item :
             std::span(reinterpret_cast<const NPHRASE_ITEM*>(table.data() + 1), table[0])) {
            // A refusal the store has shown leaves the side without tags.
            if (MarkSingleTag(element, nstore::ListMode::kElements, item.start, item.end,
                              item.value) < 0) {
                store_->RemoveTagPhrases(element, nstore::ListMode::kElements, 0, 0);
                left += table[0];
                break;
            }
        }
    }
    // The translation's tags after the source's: a new source tag clears them.
    if (!translation.codes.empty() && stored(nstore::Side::kTarget) != translation.text) {
        left += static_cast<int>(translation.codes.size());
    } else if (!translation.codes.empty()) {
        const std::vector<int16_t> table = CodeTable(translation.text, translation.codes, &left);
        if (store_->SetTranslationTags(element, nstore::ListMode::kElements, table.data()) < 0) {
            left += table[0];
        }
    }
    // A tag takes the translated mark off; the segment's translation is
    // the file's.
    store_->SetStatus(element, status, nstore::ListMode::kElements, 0);
    return left;
}

int CdataNIo::ExportTm(const char* path, int first, int last, int numberingMode,
                       int englishSource) {
    (void)numberingMode;  // entries are always taken by sentence number
    if (Pane() == nullptr || path == nullptr) {
        return -1;
    }
    CdataNTmLibrary& library = tmLibrary_ != nullptr ? *tmLibrary_ : CdataNTmLibrary::Default();
    vntm::TMCreateFileWriter createWriter = library.FileWriterFactory();
    vntm::TMCreateEntry createEntry = library.EntryFactory();
    vntm::TMCreateProperties createProperties = library.PropertiesFactory();
    if (createWriter == nullptr || createEntry == nullptr || createProperties == nullptr) {
        return -1;
    }
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    vntm::TMAutoRelease<vntm::TMProperties> properties;
    if (createWriter(writer.reset()) != 0 || !writer || createProperties(properties.reset()) != 0 ||
        !properties) {
        return -1;
    }
    properties->set(u"description", u"");
    properties->set(u"comment", u"");
    const int sourceLanguage = englishSource != 0 ? vntm::kLangEnglish : vntm::kLangJapanese;
    const int targetLanguage = englishSource != 0 ? vntm::kLangJapanese : vntm::kLangEnglish;
    const int languages[] = {sourceLanguage, targetLanguage};
    if (writer->open(path, vntm::kFormatTmx14, "UTF-8", languages, 2, properties.get(), 0) != 0) {
        messages_.Display(kMsgStyleFailure, 40230, plat::SaveFailurePlace(path, writer->error()));
        return -1;
    }
    CdataNWaitCursor waitCursor;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const std::u16string user = UserName();
    int count = store_->GetSentCount();
    first = first < 1 ? 1 : first;
    last = (last > count || last < 0) ? count : last;
    bool failed = false;
    int exported = 0;
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    for (int number = first; number <= last; ++number) {
        auto stored = [&](nstore::Side side) {
            const char* text = store_->GetText(number, side, nstore::ListMode::kSentences);
            const int length = store_->GetTextLength(number, side, nstore::ListMode::kSentences);
            return text == nullptr || length <= 0
                       ? WideSegment{}
                       : WideSegmentOf(
                             std::string_view(text, static_cast<size_t>(length)),
                             store_->GetPhrases(number, side, nstore::ListMode::kSentences));
        };
        const WideSegment source = stored(nstore::Side::kSource);
        const WideSegment translation = stored(nstore::Side::kTarget);
        bool hasSource = !source.text.empty();
        bool hasTranslation = !translation.text.empty();
        if (!hasSource && !hasTranslation) {
            continue;
        }
        if (createEntry(entry.reset()) != 0 || !entry) {
            failed = true;
            break;
        }
        // Only what came in as codes (the tag phrases) goes out as codes.
        if (hasSource) {
            entry->set_text(sourceLanguage, source.text.c_str());
            entry->set_codes(sourceLanguage, source.codes.data(), source.codes.size());
        }
        if (hasTranslation) {
            entry->set_text(targetLanguage, translation.text.c_str());
            entry->set_codes(targetLanguage, translation.codes.data(), translation.codes.size());
        }
        entry->set_date(now);
        if (!user.empty()) {
            entry->set_user(user.c_str());
        }
        if (writer->add(entry.get()) != 0) {
            failed = true;
            break;
        }
        ++exported;
        messages_.Progress(exported, 40091, number - first, last - number);
    }
    // A writer released without close writes nothing: a failed export
    // leaves any earlier file as it was.
    if (failed || writer->close() != 0) {
        // The file and why, as the window's Save tells it.
        messages_.Display(kMsgStyleFailure, 40230,
                          plat::SaveFailurePlace(path, failed ? 0 : writer->error()));
        return -2004;
    }
    messages_.Display(kMsgStyleStatus, 42105);
    return 0;
}
