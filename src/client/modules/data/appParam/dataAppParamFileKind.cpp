// File kinds, their detection and the names of output and temporary files.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCsvReader.h"
#include "client/modules/data/io/dataFileHead.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataTextStatistics.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

// Process-wide: temporary names stay unique across settings objects.
int g_tempNameCounter = 0;

// MakeTempFileName gives up after this many names that turn out to exist; any other failure ends
// its loop at once.
constexpr int kTempNameAttempts = 100;

// An absolute folder without "." or ".." parts (and perhaps a name's start
// after its last "/", which the temporary name goes on from).
bool IsPlainAbsolute(std::string_view folder) {
    if (!folder.starts_with('/')) {
        return false;
    }
    // The scan starts behind the leading "/" and cuts at each further one; find's npos is clamped
    // to the size so that the last part is checked too. "/tmp/../x" yields "tmp" and then "..",
    // which is refused, while "/tmp/" yields "tmp" and an empty part, which passes.
    for (size_t start = 1; start <= folder.size();) {
        const size_t end = std::min(folder.find('/', start), folder.size());
        const std::string_view part = folder.substr(start, end - start);
        if (part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}
constexpr size_t kSniffSize = 4096;
constexpr int kBilingualLines = 50;
constexpr int kCsvRecords = 50;

// Bilingual detection looks at 50 lines or records; this much of a file
// holds them unless its lines are very long.
constexpr size_t kDetectionBytes = 1 << 20;

// 13 when every one of the first records of the head has two fields or
// more (pairs separated by a comma), else 2.
int CsvBilingualKind(const std::string& bytes) {
    CsvReader reader;
    const char* position = bytes.data();
    const char* end = bytes.data() + bytes.size();
    int read = 0;
    int good = 0;
    for (int record = 0; record < kCsvRecords && position < end; ++record) {
        ++read;
        // A record that cannot be read still counts in read but not in good, so a single one turns
        // the answer to 2.
        if (!reader.ReadRecord(position, end)) {
            reader.SkipLine();
            position = reader.GetPosition();
            continue;
        }
        if (reader.GetFields().size() >= 2) {
            ++good;
        }
    }
    // 50 records of two fields give good 50 and read 50, hence 13; if one of them has a single
    // field it is 49 of 50, hence 2. The test good > 0 keeps empty input, where both are 0, from
    // passing as pairs.
    return (good > 0 && good == read) ? 13 : 2;
}

}  // namespace

CmsgApi& CdataAppParam::msgApi() const {
    return MsgApiOrMainFrame(m_pMsgApi);
}

std::string CdataAppParam::workFolder() const {
    std::string work = GetWorkPath();
    if (work.empty()) {
        // Before the folders are set up, temporary files go to the system's
        // temporary folder rather than the current one.
        plat::GetTempFolder(&work);
    }
    return work;
}

std::string CdataAppParam::GetFileKindName(int kind) {
    // Indexed by kind - 1, so a new kind goes at the end and the bound below grows with it;
    // inserting one would renumber the rest. Kind 8 and numbers outside 1 to 15 give an empty
    // text.
    static constexpr const char* kNames[] = {"out", "text", "html", "org", "tra", "trf",  "trp", "",
                                             "trm", "doc",  "pdf",  "rtf", "csv", "work", "tmx"};
    return (kind >= 1 && kind <= 15) ? kNames[kind - 1] : "";
}

// By the name table 10 to 12 are doc, pdf and rtf; 13 is csv and stays outside.
int CdataAppParam::IsDocbridgeKind(int kind) {
    return (kind >= 10 && kind < 13) ? 1 : 0;
}

int CdataAppParam::IsSourceTextKind(int kind) {
    return (kind == 2 || kind == 4 || kind == 5 || IsDocbridgeKind(kind) != 0) ? 1 : 0;
}

int CdataAppParam::IsWebViewableFile(std::string_view path) {
    std::string ext = GetPathExt(path);
    // Only ASCII capitals are lowered, by adding 32, so ".JPG" matches ".jpg". The comparison is
    // exact after that: ".jpeg" is not in the list and gives 0.
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    for (const char* viewable : {".htm", ".html", ".txt", ".pdf", ".bmp", ".jpg", ".gif", ".png"}) {
        if (ext == viewable) {
            return 1;
        }
    }
    return 0;
}

std::string CdataAppParam::GetNativeExtension(int direction) const {
    return NativeExtensionTable(GetEditionIndex(), direction);
}

std::string CdataAppParam::GetDictExtension(int direction) {
    return UserDicExtensionTable(direction);
}

std::string CdataAppParam::GetOutputSuffix(int direction, int outputType, bool tagged) const {
    return OutputSuffix(direction, outputType, tagged, GetNativeExtension(direction));
}

// Besides returning the name it stores the kind in m_nCurrentFileKind, so a call made just for the
// name still changes the object.
std::string CdataAppParam::GetFileKindForOutput(int outputType) {
    m_nCurrentFileKind = FileKindOfOutputType(outputType);
    return GetFileKindName(m_nCurrentFileKind);
}

std::string CdataAppParam::RemoveDirectionSuffix(std::string_view name) {
    std::string result(name);
    // The longer forms must come first: with "_e" before "_ej", "a_ej" would become "aj". Matches
    // are removed wherever they stand in the name, so "a_ej_b_j" becomes "a_b".
    for (std::string_view suffix : {"_ej", "_je", "_e", "_j"}) {
        for (size_t pos = result.find(suffix); pos != std::string::npos;
             pos = result.find(suffix, pos)) {
            result.erase(pos, suffix.size());
        }
    }
    return result;
}

std::string CdataAppParam::MakeOutputName(int direction, int outputType,
                                          std::string_view path) const {
    return ComposePath(path, GetOutputSuffix(direction, outputType, true));
}

std::string CdataAppParam::MakeUniqueFileName(std::string_view folder, std::string_view title,
                                              std::string_view extension) {
    // Counts up from 1 until a name is free and creates nothing, unlike MakeTempFileName. The
    // parts are joined as given, so the folder must bring its own trailing "/".
    for (int n = 1;; ++n) {
        std::string name =
            std::string(folder) + std::string(title) + std::to_string(n) + std::string(extension);
        if (!plat::FileExists(name)) {
            return name;
        }
    }
}

// On success the file already exists under the returned name, and the caller has to remove it; an
// empty text means failure. The folder is joined without a separator, so it ends in "/" or in the
// start of a name.
std::string CdataAppParam::MakeTempFileName(std::string_view path, std::string_view title,
                                            std::string_view extension,
                                            std::string_view folder) const {
    if (!folder.empty() && !IsPlainAbsolute(folder)) {
        return {};
    }
    std::string dir = folder.empty() ? workFolder() : std::string(folder);
    std::string base(title);
    std::string ext(extension);
    // A given path replaces both title and extension; these two count only when the path is empty.
    // The path's own folder is split off and not used.
    if (!path.empty()) {
        std::string pathFolder;
        SplitFileTitle(path, pathFolder, base, ext);
        int direction = -1;
        // A temporary file named after a doc, pdf or rtf file gets ".txt" instead of that
        // extension.
        if (IsDocbridgeKind(FileKindOfExtension(ext, direction)) != 0) {
            ext = ".txt";
        }
    }
    DdataLocalTime now = host().Now();
    // The numbers are not padded, so January 11 and November 1 both begin with "111". The stamp
    // alone is therefore not unique; the counter, the random part and the exclusive creation below
    // make the name so.
    std::string stamp = std::to_string(now.month) + std::to_string(now.day) +
                        std::to_string(now.hour) + std::to_string(now.minute) +
                        std::to_string(now.second);
    std::random_device random;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        char part[16];
        // "-" and eight hex digits take 9 characters and the terminator, which fits the 16.
        std::snprintf(part, sizeof part, "-%08x", static_cast<unsigned>(random()));
        std::string name =
            dir + "$$" + base + stamp + std::to_string(g_tempNameCounter++) + part + ext;
        // Creating the file claims the name in the same step, so no test for existence is needed
        // beforehand.
        const int error = plat::CreatePrivateFile(name);
        if (error == 0) {
            return name;
        }
        // Only a name already taken is worth another try; another error, such as a folder that
        // cannot be written, would come back for each new name.
        if (error != EEXIST) {
            return {};
        }
    }
    return {};
}

int CdataAppParam::RemoveFile(std::string_view path) {
    // A file that is not there counts as removed, so callers may clean up without checking first.
    if (!plat::FileExists(path)) {
        return 1;
    }
    return plat::RemoveFile(path) == 0 ? 1 : 0;
}

int CdataAppParam::CreateFolder(std::string_view path) {
    // A folder that exists already is a success, so repeated calls are harmless.
    if (plat::IsFolder(path)) {
        return 1;
    }
    return plat::MakeFolder(path) == 0 ? 1 : 0;
}

int CdataAppParam::DeleteWebTempFiles() const {
    std::string work = workFolder();
    for (const char* code : {"EJ", "JE"}) {
        plat::FolderListing listing;
        // A listing that fails for one direction does not keep the other from being cleaned.
        if (plat::ListFolder(work, std::string("WEB-") + code + "*.*", &listing) != 0) {
            continue;
        }
        for (const plat::FolderEntry& entry : listing.entries) {
            if (!entry.isFolder) {
                // The results are ignored: a file that cannot be deleted is left behind and the
                // method still returns 1.
                RemoveFile(work + entry.name);
            }
        }
    }
    return 1;
}

int CdataAppParam::DetectFileKind(std::string_view path, int& direction, int& contentKind) {
    direction = -1;
    contentKind = 0;
    if (path.empty()) {
        return 0;
    }
    int kind = FileKindOfExtension(GetPathExt(path), direction);
    contentKind = kind;
    // Text is the one kind whose contents are examined after its extension was recognised; kind
    // stays 2 and contentKind becomes 1, 2 or 13. detectEncoding may hand back a temporary copy,
    // which is examined in place of the original and then deleted; an empty name means the
    // original is used.
    if (kind == 2) {
        int codePage = 0;
        std::string copy = detectEncoding(path, codePage, false);
        contentKind = DetectBilingualText(copy.empty() ? path : copy);
        if (!copy.empty()) {
            RemoveFile(copy);
        }
    } else if (kind == 0) {
        // An unknown extension leaves the decision to the contents, and both results get the same
        // value.
        kind = SniffFileKind(path);
        contentKind = kind;
    }
    return kind;
}

int CdataAppParam::FileKindToOpen(std::string_view path) {
    int direction = -1;
    int contentKind = 0;
    const int kind = DetectFileKind(path, direction, contentKind);
    // A text file whose records are all pairs has kind 2 and contentKind 13, and opens as 13. For
    // other kinds the extension decides.
    return (kind == 2 && contentKind != 2) ? contentKind : kind;
}

int CdataAppParam::DetectBilingualText(std::string_view path) {
    // The head is read once for both layouts.
    std::string bytes;
    if (ReadFileHead(path, kDetectionBytes, bytes) != 0) {
        // An unreadable file is taken as plain text, so this method returns 1, 2 or 13 but not 0.
        return 2;
    }
    int count = 0;
    size_t pos = 0;
    for (int line = 0; line < kBilingualLines && pos < bytes.size(); ++line) {
        size_t end = bytes.find('\n', pos);
        std::string_view text = std::string_view(bytes).substr(
            pos, (end == std::string::npos ? bytes.size() : end) - pos);
        if (line % 3 == 0 && text.starts_with("--/")) {
            ++count;
        }
        pos = end == std::string::npos ? bytes.size() : end + 1;
    }
    return count > 0 ? 1 : CsvBilingualKind(bytes);
}

int CdataAppParam::SniffFileKind(std::string_view path) {
    std::string sample;
    // An unreadable or empty file has no kind, and neither has one with binary bytes in its first
    // 4096; testing this first spares such files the encoding step.
    if (ReadFileHead(path, kSniffSize, sample) != 0 || sample.empty()) {
        return 0;
    }
    if (GetTextStatistics(sample).binary > 0) {
        return 0;
    }
    int codePage = 0;
    std::string copy = detectEncoding(path, codePage, false);
    int kind = DetectBilingualText(copy.empty() ? path : copy);
    if (!copy.empty()) {
        RemoveFile(copy);
    }
    return kind;
}

int CdataAppParam::ConfirmBilingualFile(int mode, std::string_view path, int kind) {
    // Each box's Cancel stops the open: nothing is read.
    if ((mode == 1 || mode == 2) && kind == 13) {
        msgApi().Display(kMsgStyleAskOrCancel,
                         plat::Sjis("カンマ区切りを含む文が検出されました。"
                                    "対訳ファイルとして開きますか？\r\n%s"),
                         path);
        switch (msgApi().GetResultCode()) {
            case kMsgAnswerYes:
                return 13;
            case kMsgAnswerCancel:
                return 0;
            // Any answer but yes or cancel opens the file as plain text.
            default:
                return 2;
        }
    }
    // Modes 3 and 4 ask in the opposite case, when the file turned out to be plain text; here the
    // user can go on with text or cancel, but not force a bilingual kind.
    if (mode == 3 && kind == 2) {
        msgApi().Display(
            kMsgStyleGoOnOrCancel,
            plat::Sjis("対訳ファイルではありません。テキストファイルとして開きます。\r\n%s"), path);
        return msgApi().GetResultCode() == kMsgAnswerCancel ? 0 : 2;
    }
    if (mode == 4 && kind == 2) {
        msgApi().Display(kMsgStyleGoOnOrCancel,
                         plat::Sjis("カンマ区切りを含む文が検出できませんでした。"
                                    "テキストファイルとして開きます。\r\n%s"),
                         path);
        return msgApi().GetResultCode() == kMsgAnswerCancel ? 0 : 2;
    }
    // Other pairs of mode and kind pass unasked; mode 1 with kind 1, for example, returns 1.
    return kind;
}
