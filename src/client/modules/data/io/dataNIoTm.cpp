// TMX import and export of the import/export object, through memcore.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/io/dataNTmLibrary.h"
#include "client/modules/data/io/dataNWaitCursor.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/memcore/tmAutoRelease.h"
#include "components/msgdesk/msgApi.h"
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

std::string Sjis(std::u16string_view text, size_t* lost) {
    size_t missing = 0;
    std::string converted = plat::SjisFromUtf16(text, &missing);
    *lost += missing;
    return converted;
}

// A segment in the program's text with the byte ranges (first, last) of the
// native codes it holds, found by the library that kept them.
struct Segment {
    std::string text;
    std::vector<std::pair<int, int>> codes;
};

Segment SjisSegment(const char16_t* text, vntm::TMNativeCodeLength codeLength, size_t* lost) {
    Segment segment;
    if (text == nullptr) {
        return segment;
    }
    const std::u16string_view all(text);
    size_t plain = 0;
    for (size_t at = 0; at < all.size(); ++at) {
        const size_t code = codeLength != nullptr ? codeLength(all.data(), all.size(), at) : 0;
        if (code == 0) {
            continue;
        }
        segment.text += Sjis(all.substr(plain, at - plain), lost);
        const int first = static_cast<int>(segment.text.size());
        segment.text += Sjis(all.substr(at, code), lost);
        segment.codes.emplace_back(first, static_cast<int>(segment.text.size()) - 1);
        at += code - 1;
        plain = at + 1;
    }
    segment.text += Sjis(all.substr(plain), lost);
    return segment;
}

// The end of a code's name: "<" and its letters.
int NameEnd(const std::string& text, int first) {
    int end = first + 1;
    while (end < static_cast<int>(text.size()) && text[static_cast<size_t>(end)] >= 'a' &&
           text[static_cast<size_t>(end)] <= 'z') {
        ++end;
    }
    return end;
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
    size_t lost = 0;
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
        const Segment english =
            SjisSegment(entry->text(vntm::kLangEnglish), library.NativeCodeLength(), &lost);
        const Segment japanese =
            SjisSegment(entry->text(vntm::kLangJapanese), library.NativeCodeLength(), &lost);
        const Segment& source = englishSource != 0 ? english : japanese;
        const std::string& translation = englishSource != 0 ? japanese.text : english.text;
        uint16_t status = translation.empty() ? 0 : nsent::kTranslated | nsent::kTransLock;
        if (!import.AddSeparator() ||
            !import.AddPair(source.text, translation, status, &source.text)) {
            if (!import.stopped) {
                messages_.Display(kMsgStyleStatus, 40000);
            }
            break;
        }
        MarkTmxCodes(import.after, source.codes, status);
        ++entries;
        messages_.Progress(entries, 40099, reader->progress());
    }
    reader->close();
    if (IsLoadStopped(import.End(false)) || IsLoadStopped(result)) {
        return kLoadStopped;
    }
    if (lost > 0) {
        messages_.Display(kMsgStyleNotice,
                          plat::Sjis("Shift-JIS で表せない文字が %d 文字ありました。"
                                     "「?」に置き換えて読み込みました。"),
                          static_cast<int>(lost));
    }
    return result;
}

void CdataNIo::MarkTmxCodes(int element, const std::vector<std::pair<int, int>>& codes,
                            uint16_t status) {
    if (codes.empty()) {
        return;
    }
    const char* stored =
        store_->GetText(element, nstore::Side::kSource, nstore::ListMode::kElements);
    const std::string text = stored != nullptr ? stored : "";
    for (const auto& [first, last] : codes) {
        if (MarkSingleTag(element, nstore::ListMode::kElements, first, last, NameEnd(text, first)) <
            0) {
            store_->RemoveTagPhrases(element, nstore::ListMode::kElements, 0, 0);
            break;
        }
    }
    // A tag takes the translated mark off; the segment's translation is
    // the file's.
    store_->SetStatus(element, status, nstore::ListMode::kElements, 0);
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
        const std::string source = StoredText(number, nstore::Side::kSource).value_or("");
        const std::string translation = StoredText(number, nstore::Side::kTarget).value_or("");
        bool hasSource = !source.empty();
        bool hasTranslation = !translation.empty();
        if (!hasSource && !hasTranslation) {
            continue;
        }
        if (createEntry(entry.reset()) != 0 || !entry) {
            failed = true;
            break;
        }
        if (hasSource) {
            entry->set_text(sourceLanguage, plat::Utf16FromSjis(source).c_str());
        }
        if (hasTranslation) {
            entry->set_text(targetLanguage, plat::Utf16FromSjis(translation).c_str());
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
