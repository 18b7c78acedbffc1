// The import/export object: set-up, input reading, line and pair imports.
#include "client/modules/data/io/dataNIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/io/dataNIoText.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/sjisBlock.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"
#include "platform/pathUtil.h"

namespace {

constexpr size_t kBlockSize = 32767;
constexpr size_t kMaxExtension = 16;

// Every block of the text must be Shift-JIS; a character or CR LF cut by a
// block end is carried into the next block, and a lead byte that ends the
// text is half a character.
bool IsSjisText(std::string_view text) {
    // Each pass advances by at least 32766 bytes while more text follows, so the loop ends. An
    // empty text passes without a check.
    size_t start = 0;
    while (start < text.size()) {
        size_t length = std::min(kBlockSize, text.size() - start);
        if (IsSjisTextBlock(text.data() + start, length) == 0) {
            return false;
        }
        // Example with 40000 bytes: the first block covers offsets 0 to 32766. With a carry the
        // next block starts at 32766, so the cut byte is checked again together with its
        // successor; without one it starts at 32767.
        bool more = start + length < text.size();
        // A final carry caused by a lone CR is accepted, because a CR is a complete line end by
        // itself.
        if (!more && SjisBlockCarry != 0 && text.back() != '\r') {
            return false;
        }
        start += length - (more && SjisBlockCarry != 0 ? 1 : 0);
    }
    return true;
}

// Removes the "<$T=>" marker of an opened pair: from the source always,
// from the translation as "<$T=>" or "<$T>".
void StripTranslationMarkers(std::string* source, std::string* translation) {
    // The erase is unconditional, so the caller must already have checked that the source starts
    // with the five-byte marker; InsertPairs does this before calling.
    source->erase(0, 5);
    if (translation->starts_with("<$T=>")) {
        translation->erase(0, 5);
    } else if (translation->starts_with("<$T>")) {
        translation->erase(0, 4);
    }
}

}  // namespace

// The destination is cleared first, so text must not be a view of it. For "a\r\n\nb" successive
// calls give "a" (next position 3), "" (4) and "b" with state 0 (5); one more call gives -1. A
// line end that closes the text therefore yields no extra empty line.
size_t ReadTextLine(std::string* destination, std::string_view text, size_t position, int* state) {
    destination->clear();
    if (position >= text.size()) {
        *state = -1;
        return text.size();
    }
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        destination->assign(text.substr(position));
        *state = 0;
        return text.size();
    }
    destination->assign(text.substr(position, end - position));
    *state = 1;
    // CR LF is consumed as one end; otherwise the LF would be read as an additional empty line.
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        return end + 2;
    }
    return end + 1;
}

// Turns a"b into "a""b". Working byte by byte is sound for Shift-JIS, since 0x22 is never the
// second byte of a two-byte character.
std::string QuoteCsvField(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

CdataNIo::CdataNIo(CmsgApi& messages) : messages_(messages) {}

CdataNIo::CdataNIo() = default;

CdataNIo::~CdataNIo() {
    // The path is empty until Setup has succeeded, so an object that was never set up removes
    // nothing.
    if (!tempPath_.empty()) {
        plat::RemoveFile(tempPath_);
    }
}

// A null store is refused before any member changes. Otherwise the temporary name is built from
// direction and id, for example "#ej00007.tmp" for id 7 from English to Japanese. Objects sharing
// a folder and direction need different ids, or they would name the same file and the first one
// destroyed would remove it.
int CdataNIo::Setup(CdataNBase* store, const char* dataFolder, const char* workFolder,
                    uint32_t id) {
    if (store == nullptr) {
        return -1;
    }
    store_ = store;
    id_ = id;
    char name[32];
    std::snprintf(name, sizeof name, "%s%05u.tmp", store->IsEnglishToJapanese() ? "#ej" : "#je",
                  static_cast<unsigned>(id));
    // Emptied first so that a repeated Setup without a data folder does not keep the earlier table
    // paths.
    nonEndAbbrevPath_.clear();
    genAbbrevPath_.clear();
    if (dataFolder == nullptr) {
        // Without a data folder the bare name is used, which is relative to the current directory,
        // and workFolder is ignored.
        tempPath_ = name;
        workFolder_.clear();
        return 0;
    }
    // Both directions: the translation text of a Japanese-to-English
    // document is English too.
    nonEndAbbrevPath_ = CombinePath(dataFolder, "ej/data/non_end_abbrev.tbl");
    genAbbrevPath_ = CombinePath(dataFolder, "ej/data/gen_abbrev.tbl");
    std::string folder = workFolder != nullptr ? workFolder : "";
    tempPath_ = CombinePath(folder, name);
    workFolder_ = AddBackslash(folder);
    return 0;
}

// Drops only what belongs to one import; the store, id and the paths made by Setup stay, so the
// object can be used again without another Setup.
void CdataNIo::Clear() {
    importKind_ = 0;
    extension_.clear();
    cataloguePath_.clear();
    translateTable_.reset();
    ignoreTable_.reset();
}

void CdataNIo::SetExtension(std::string_view extension) {
    extension_ = extension.substr(0, kMaxExtension);
}

CdataNPaneApi* CdataNIo::Pane() const {
    return store_ != nullptr ? store_->GetPane() : nullptr;
}

// Returns 1 when the caller may go on, 0 for an empty text, -1 for text that is not Shift-JIS and
// -2000 when the file cannot be read. Callers pass on any result of 0 or less unchanged, as the
// message has been shown here.
int CdataNIo::ReadInput(int memoryLength, const char* pathOrText, bool recordExtension,
                        std::string* text) {
    if (memoryLength > 0) {
        text->assign(pathOrText, static_cast<size_t>(memoryLength));
    } else {
        std::string path = pathOrText != nullptr ? pathOrText : "";
        if (!ReadInputFile(path, kMsgStyleRefusal, text)) {
            return -2000;
        }
        // The extension is taken once the file has been read, before the empty and Shift-JIS
        // checks, so a text refused by those still sets it. Memory text never does.
        if (recordExtension) {
            SetExtension(GetPathExt(path));
        }
    }
    if (text->empty()) {
        messages_.Display(kMsgStyleStatus, 40013);
        return 0;
    }
    if (!IsSjisText(*text)) {
        messages_.Display(kMsgStyleRefusal, 40015);
        return -1;
    }
    return 1;
}

bool CdataNIo::ReadInputFile(const std::string& path, unsigned failureStyle, std::string* text) {
    uint64_t size = 0;
    // An empty or null path is treated as a missing file without asking the disk.
    const int error =
        path.empty() ? ENOENT : plat::ReadWholeFileUpTo(path, kMaxInputFileBytes, text, &size);
    if (error == EFBIG) {
        messages_.Display(failureStyle, messages_.LoadString(40001) + "\n%s\n%s", path,
                          plat::FileTooLargeText(size, kMaxInputFileBytes));
    } else if (error != 0) {
        messages_.Display(failureStyle, 40001);
    }
    return error == 0;
}

int CdataNIo::LoadLines(int memoryLength, const char* pathOrText, int position, int side,
                        int numberingMode) {
    if (store_ == nullptr) {
        return -1;
    }
    std::string text;
    int rc = ReadInput(memoryLength, pathOrText, true, &text);
    if (rc <= 0) {
        return rc;
    }
    return InsertLines(text, position, side, numberingMode);
}

// Each line, even an empty one, first gets a separator, and only non-empty lines add a pair, so
// blank lines survive as separators alone. Side 0 fills the source; any other side fills the
// translation, marked translated and locked.
int CdataNIo::InsertLines(const std::string& text, int position, int side, int numberingMode) {
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    size_t lines = CountLines(text);
    size_t at = 0;
    int state = 0;
    std::string line;
    for (size_t done = 0;; ++done) {
        at = ReadTextLine(&line, text, at, &state);
        // A last line without a line end has state 0 and is still inserted; only the following
        // call gives -1.
        if (state < 0) {
            break;
        }
        if (!import.AddSeparator()) {
            break;
        }
        if (!line.empty()) {
            bool added = side == 0 ? import.AddPair(line, "", 0, nullptr)
                                   : import.AddPair(
                                         "", line, nsent::kTranslated | nsent::kTransLock, nullptr);
            if (!added) {
                break;
            }
            import.Progress(40082, static_cast<int>(lines - done));
        }
    }
    // Reached after a failed insertion too, so End closes every import that Begin opened and
    // supplies the result.
    return import.End();
}

int CdataNIo::ImportPairs(int memoryLength, const char* pathOrText, int position, int mode,
                          int numberingMode, int csv) {
    if (store_ == nullptr) {
        return -1;
    }
    if (csv != 0) {
        return ImportCsv(memoryLength, pathOrText, position, mode, numberingMode);
    }
    std::string text;
    int rc = ReadInput(memoryLength, pathOrText, false, &text);
    // Cleared before the result is tested, so a failed import also leaves no extension from an
    // earlier load.
    extension_.clear();
    if (rc <= 0) {
        return rc;
    }
    return InsertPairs(text, position, mode, numberingMode);
}

// The text must not be empty, as its first byte chooses the format; ReadInput ensures this. A
// leading "-" means marked pairs, otherwise lines alternate between source and translation. Mode 2
// skips the test and the question.
int CdataNIo::InsertPairs(const std::string& text, int position, int mode, int numberingMode) {
    bool pairFormat = false;
    if (mode != 2) {
        pairFormat = text[0] == '-';
        if (!pairFormat) {
            messages_.Display(kMsgStyleQuestion, 40002);
            // Answering yes abandons the import before Import begins, so the store is untouched;
            // other answers continue with alternating lines.
            if (messages_.GetResultCode() == kMsgAnswerYes) {
                messages_.Display(kMsgStyleWarning, 40003);
                return 0;
            }
        }
    }
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    size_t lines = CountLines(text);
    size_t at = 0;
    size_t linesRead = 0;
    int state = 0;
    std::string line;
    std::string source;
    std::string translation;
    auto next = [&](std::string* out) {
        at = ReadTextLine(out, text, at, &state);
        if (state >= 0) {
            ++linesRead;
        }
        return state >= 0;
    };
    for (;;) {
        uint16_t origin = 0;
        if (pairFormat) {
            bool marker = false;
            // Lines before the next "--" marker are skipped, so extra lines between pairs do no
            // harm. The two lines after a marker are taken as they are, even if they begin with
            // "--".
            while (next(&line)) {
                if (line.starts_with("--")) {
                    marker = true;
                    break;
                }
            }
            if (!marker) {
                break;
            }
            // A marker such as "--/M" or "--/m" gives the pair the origin kOriginMt; other markers
            // leave it 0.
            if (line.size() >= 4 && line[2] == '/' && (line[3] == 'M' || line[3] == 'm')) {
                origin = nsent::kOriginMt;
            }
        }
        // A pair whose translation line is absent at the end of the text is not added.
        if (!next(&source) || !next(&translation)) {
            break;
        }
        // Markers are removed only when both sides carry one; a pair marked on one side keeps its
        // text unchanged.
        if (pairFormat && mode == 0 && !source.empty() && !translation.empty() &&
            source.starts_with("<$T=>") &&
            (translation.starts_with("<$T=>") || translation.starts_with("<$T>"))) {
            StripTranslationMarkers(&source, &translation);
        }
        if (!import.AddSeparator() || !import.AddPair(source, translation, origin, &source)) {
            break;
        }
        // The guard keeps the unsigned subtraction from wrapping. A marked pair takes three lines,
        // so after the first of 9 lines' pairs 6 are left and 2 pairs are reported; alternating
        // lines are divided by 2.
        size_t left = lines > linesRead ? lines - linesRead : 0;
        import.Progress(40082, static_cast<int>(pairFormat ? left / 3 : left / 2));
    }
    return import.End();
}

int CdataNIo::LoadLines(const char* text, int length, int after, int side) {
    // A length of 0 or less must be stopped here, because ReadInput would take the text for a
    // path.
    if (store_ == nullptr || length <= 0) {
        return -1;
    }
    std::string input;
    int rc = ReadInput(length, text, false, &input);
    if (rc <= 0) {
        return rc;
    }
    return InsertLines(input, after, side, 0);
}

int CdataNIo::ImportPairs(const char* text, int length, int after) {
    if (store_ == nullptr || length <= 0) {
        return -1;
    }
    std::string input;
    int rc = ReadInput(length, text, false, &input);
    if (rc <= 0) {
        return rc;
    }
    // Mode 1 means insertion, so "<$T=>" markers stay in the text, and unmarked input still raises
    // the format question.
    return InsertPairs(input, after, 1, 0);
}
