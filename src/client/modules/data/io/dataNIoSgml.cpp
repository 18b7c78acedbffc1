// The SGML import of the import/export object: the catalogue, the normalised
// working copy, the parse, the segments as sentences and the tags inside them
// as tag phrases.
//
// Segment offsets are byte positions in the working copy, which is kept in
// memory whole, so a piece of any length is copied exactly and the elements
// together hold every byte of the working copy.
#include <strings.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataChangesCaution.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "lib/segment/sjisBlock.h"
#include "lib/segment/sjisHalfKanaChanges.h"
#include "lib/segment/sjisNormalize.h"
#include "lib/segment/tagFilter.h"
#include "lib/segment/tagPhrase.h"
#include "lib/sgml/sgmlCatalogue.h"
#include "lib/sgml/sgmlFile.h"
#include "lib/sgml/sgmlMessageBox.h"
#include "lib/sgml/sgmlParser.h"
#include "platform/charChanges.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/groupedDigits.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

// A block can be one byte longer than this, 32768, when it begins with a byte carried over from
// the block before.
constexpr size_t kSgmlBlockSize = 32767;
// Ten bad blocks still pass once the user has agreed to go on; the eleventh makes the document
// refused.
constexpr int kSgmlMaxBadBlocks = 10;
// A Western 8-bit byte becomes at most seven letters.
constexpr size_t kWesternGrowth = 7;
// The limit is the parser's own, because each document type gets a slot of its own in the list of
// files handed to Parse.
constexpr size_t kMaxDtds = CSgmlParser::kMaxDtdFiles;
constexpr int16_t kPairedTagKind = 16;
constexpr int16_t kSingleTagKind = 33;

// The parser's own messages (when the import does not take its reports)
// shown through the message service; the parser's text is an argument,
// never a format.
class ParserMessageBox : public CSgmlMessageBox {
  public:
    explicit ParserMessageBox(CdataNIoMessages& messages) : messages_(messages) {}
    void Show(const std::string& text, const std::string& caption) override {
        // A message without a caption gets a style of its own, 0x202 instead of 0x201, and the
        // caption text itself is not shown.
        messages_.Display(caption.empty() ? 0x202u : 0x201u, "%s", text);
    }

  private:
    // A reference, so the message service has to outlive the box and the parser that uses it.
    CdataNIoMessages& messages_;
};

bool IsWhiteText(const std::string& text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The document's name without extension, cut to eight bytes (seven when the
// eighth would be the first byte of a double-byte character).
std::string LogBaseName(const std::string& document) {
    std::string folder;
    std::string name;
    SplitPathDirName(document, folder, name);
    // The extension goes first, so that it takes none of the eight bytes: "report2024.sgm" becomes
    // "report2024" and then "report20".
    name = name.substr(0, name.size() - GetPathExt(name).size());
    if (name.size() > 8) {
        name.resize(plat::IsSjisLeadByte(static_cast<unsigned char>(name[7])) ? 7 : 8);
    }
    return name;
}

// Removes the working copy when the import ends, however it ends.
class TempFile {
  public:
    explicit TempFile(std::string path) : path_(std::move(path)) {}
    // This also runs on the early returns of RunSgmlImport, some of which come before the working
    // copy has been made. Copying is forbidden because a copy's end would remove the file while
    // the import still needs it.
    ~TempFile() { plat::RemoveFile(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// A byte range of the element text: first and last byte; absent when empty.
struct Span {
    explicit Span(const CPosData& range, const char* text)
        : present(!range.IsEmpty() && range.GetBuf() != nullptr),
          first(present ? static_cast<int>(range.GetBuf() - text) : 0),
          last(present ? first + range.GetLength() - 1 : 0) {}
    // The order of these fields matters: members are initialised in the order they are declared,
    // and first is worked out from present, last from both. The range must point into the same
    // buffer as text; one that starts 4 bytes in and is 3 long gives first 4 and last 6.
    bool present;
    int first;
    int last;
};

}  // namespace

int CdataNIo::SgmlParseCallback(int kind) {
    // sgmlMessageCount_ holds two counts in one number: above zero the warnings so far, below zero
    // the errors. Two warnings followed by two errors take it through 1, 2, -1 and -2. The first
    // error discards the count of warnings, and later warnings leave it alone, so a negative value
    // stays negative to the end of the parse.
    if (kind == 1) {
        sgmlMessageCount_ = sgmlMessageCount_ > 0 ? -1 : sgmlMessageCount_ - 1;
        return sgmlMessageCount_;
    }
    if (kind == 2) {
        // Counted only: the import's report tells of warnings once, where a
        // box for each would stop the user at every one.
        if (sgmlMessageCount_ >= 0) {
            ++sgmlMessageCount_;
        }
        return 0;
    }
    // Any other kind is answered with its number less two, so kind 3 gives 1.
    return kind - 2;
}

int CdataNIo::IsFixedText(std::string* text, bool fixed) {
    // With fixed set, the caller already knows the piece is not for translation, so letters in it
    // do not matter. Without it, one ASCII letter or one byte from 0x80 up gives 0 and leaves the
    // text as it was.
    if (!fixed) {
        for (char c : *text) {
            unsigned char u = static_cast<unsigned char>(c);
            if (IsAsciiLetter(u) || u >= 0x80) {
                return 0;
            }
        }
    }
    std::string out;
    out.reserve(text->size());
    const std::string& in = *text;
    for (size_t i = 0; i < in.size();) {
        // Going character by character keeps a backslash value that is the second byte of a
        // double-byte character from being taken for an escape.
        size_t length = plat::SjisCharLength(in, i);
        if (length == 1 && in[i] == '\\' && i + 1 < in.size()) {
            char next = in[i + 1];
            // The backslash goes together with its bracket, so "\[12\]" becomes "12". In "\\[" the
            // two backslashes are kept as a pair and the bracket stays.
            if (next == '[' || next == ']') {
                i += 2;
                continue;
            }
            // Any other escape stays as a pair; a double-byte character
            // after the backslash stays whole.
            if (!plat::IsSjisLeadByte(static_cast<unsigned char>(next))) {
                length = 2;
            }
        }
        out.append(in, i, length);
        i += length;
    }
    *text = std::move(out);
    return 1;
}

void CdataNIo::StripParserEscapes(std::string* text) {
    std::string& t = *text;
    // Three forms are cut out: a backslash with a bar or an underscore, a backslash with a closing
    // brace directly after a line feed, and a backslash, one letter and an opening brace. So
    // "\B{Text", a line feed and "\}" become "Text" and the line feed. After a cut the index stays
    // put, because the next byte has moved into its place.
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '\\' && i + 1 < t.size()) {
            unsigned char next = static_cast<unsigned char>(t[i + 1]);
            if (next == '|' || next == '_' || (next == '}' && i > 0 && t[i - 1] == '\n')) {
                t.erase(i, 2);
                continue;
            }
            // The single-byte codes 0xA1 to 0xDF, half-width katakana in Shift-JIS, count as
            // letters here as well.
            bool letter = IsAsciiLetter(next) || (next >= 0xA1 && next <= 0xDF);
            if (letter && i + 2 < t.size() && t[i + 2] == '{') {
                t.erase(i, 3);
                continue;
            }
        }
        i += plat::SjisCharLength(t, i);
    }
}

int CdataNIo::ReadCatalogue(const char* cataloguePath, std::string* translatePath,
                            std::string* ignorePath, std::string* removePath) {
    // removePath may be null, for a caller that has no use for the REMOVE table; the other three
    // pointers are required. The result is 1 for a catalogue, 0 for a file that is itself the
    // document type, and negative on failure.
    if (cataloguePath == nullptr || translatePath == nullptr || ignorePath == nullptr) {
        return -1;
    }
    translatePath->clear();
    ignorePath->clear();
    if (removePath != nullptr) {
        removePath->clear();
    }
    std::string path = cataloguePath;
    std::vector<std::string> lines;
    uint64_t size = 0;
    if (const int error = sgmlcat::ReadLines(path, &lines, &size); error != 0) {
        // A file that is no catalogue is itself the document type.
        const std::string unread =
            sgmlcat::IsCatalogueFile(path)
                ? plat::Sjis("SGML のカタログファイルを開けませんでした。\n%s")
                : messages_.LoadString(40036);
        messages_.Display(kMsgStyleFailure, unread + "\n%s", path,
                          ReadFailureText(error, size, sgmlcat::kMaxFileBytes));
        return -2000;
    }
    // Kept for CatalogueDtds, which reads the file again for its DTD lines or, when it is no
    // catalogue, returns it as the one document type.
    cataloguePath_ = path;
    // Tables of an earlier import must not mark the tags of this document.
    translateTable_.reset();
    ignoreTable_.reset();
    if (!sgmlcat::IsCatalogueFile(path)) {
        return 0;
    }
    const std::string folder = sgmlfile::DirOf(path);
    struct Table {
        const char* keyword;
        std::string* path;
        // The first file the keyword names that could not be read; told when
        // no later line of the keyword names one that can.
        std::string unread;
    };
    std::array<Table, 3> tables{
        {{"TRANSLATE", translatePath, {}}, {"IGNORE", ignorePath, {}}, {"REMOVE", removePath, {}}}};
    for (const std::string& line : lines) {
        for (Table& table : tables) {
            // Keywords are matched at the start of the line, and a line serves one keyword at
            // most. The value begins one byte after the keyword, at byte 10 for TRANSLATE and byte
            // 7 for IGNORE.
            if (!sgmlcat::StartsWith(line, table.keyword)) {
                continue;
            }
            // The first readable file of a keyword wins, and later lines of that keyword are
            // passed over.
            if (table.path != nullptr && table.path->empty()) {
                // The value starts after the keyword and one separator.
                std::string named =
                    sgmlcat::NamedPath(folder, line, std::strlen(table.keyword) + 1);
                if (sgmlcat::CanRead(named)) {
                    *table.path = named;
                } else if (table.unread.empty()) {
                    table.unread = named;
                }
            }
            break;
        }
    }
    for (const Table& table : tables) {
        // A table that cannot be read does not stop the import; the user is told, and its path
        // stays empty, which the later steps take as no table.
        if (table.path != nullptr && table.path->empty() && !table.unread.empty()) {
            messages_.Display(kMsgStyleCaution,
                              plat::Sjis("タグテーブルファイルを開けませんでした。"
                                         "このファイルなしで読み込みます。\n%s"),
                              table.unread);
        }
    }
    if (!translatePath->empty()) {
        translateTable_ = std::make_unique<CSpExtTagTbl>(translatePath->c_str());
    }
    if (!ignorePath->empty()) {
        ignoreTable_ = std::make_unique<CSpExtTagTbl>(ignorePath->c_str());
    }
    return 1;
}

int CdataNIo::CatalogueDtds(int catalogue, std::vector<std::string>* dtds) {
    dtds->clear();
    // Zero is ReadCatalogue's answer for a file that is no catalogue.
    if (catalogue == 0) {
        dtds->push_back(cataloguePath_);
        return 0;
    }
    std::vector<std::string> lines;
    if (sgmlcat::ReadLines(cataloguePath_, &lines) != 0) {
        messages_.Display(kMsgStyleFailure, 40036, cataloguePath_);
        return -2000;
    }
    const std::string folder = sgmlfile::DirOf(cataloguePath_);
    for (const std::string& line : lines) {
        if (!sgmlcat::StartsWith(line, "DTD")) {
            continue;
        }
        std::string path = sgmlcat::NamedPath(folder, line, 4);
        // An unreadable document type is reported and left out, and the import goes on with the
        // others, so the list can come back empty together with a result of 0.
        if (!sgmlcat::CanRead(path)) {
            messages_.Display(kMsgStyleFailure, 40036, path);
            continue;
        }
        // Read as a document type, its lines would be blamed on the
        // document.
        if (sgmlcat::IsSameFile(path, cataloguePath_)) {
            messages_.Display(kMsgStyleFailure,
                              plat::Sjis("カタログファイルが自分自身を DTD ファイルとして"
                                         "指定しているため、読み込めません。\n%s"),
                              cataloguePath_);
            return -2000;
        }
        // The lines after the limit are dropped; the message names the first file left out.
        if (dtds->size() == kMaxDtds) {
            messages_.Display(kMsgStyleCaution, 40035, path);
            break;
        }
        dtds->push_back(path);
    }
    return 0;
}

int CdataNIo::NormalizeSgmlDocument(const std::string& document, bool english, std::string* text) {
    // English text read as Western 8-bit text is transliterated, so it is
    // not held to Shift-JIS.
    const bool western = english && appParam_ != nullptr && appParam_->File().eightBitConv != 0;
    // The result is 1 when the text is ready, 0 when too many blocks are bad, -1 when the user
    // declines and -2000 when the document cannot be read. An empty document gives 1 and an empty
    // text.
    std::string raw;
    if (!ReadInputFile(document, kMsgStyleFailure, &raw)) {
        return -2000;
    }
    text->clear();
    text->reserve(raw.size());
    std::vector<char> buffer;
    std::string block;
    std::string carry;
    int badBlocks = 0;
    plat::CharChanges changes;  // half-width katakana made full-width
    for (size_t start = 0; start < raw.size();) {
        block = carry;
        block.append(raw, start, kSgmlBlockSize);
        start += kSgmlBlockSize;
        carry.clear();
        // Every bad block is counted, but the question is put for the first one alone. Western
        // text skips both the count and the question, because of the order of the tests.
        if (IsSjisTextBlock(block.data(), block.size()) == 0 && !western && badBlocks++ == 0) {
            messages_.Display(kMsgStyleConfirm, 40086, document);
            if (messages_.GetResultCode() != kMsgAnswerYes) {
                return -1;
            }
        }
        // A double-byte character or CR LF cut by the block end is finished
        // in the next block.
        if (start < raw.size() && SjisBlockCarry != 0) {
            carry.assign(1, block.back());
            block.pop_back();
        }
        if (!western) {
            NoteHalfKana(block, changes);
            changes.Resolve(block, 0);
        }
        // The output can be longer than the input, so the buffer is sized for the largest growth:
        // seven bytes for each Western byte, otherwise two, and one more. It is sized again for
        // each block, as a carried byte changes the block's length.
        buffer.resize(block.size() * (western ? kWesternGrowth : 2) + 1);
        size_t written =
            NormalizeSjisText(buffer.data(), block.data(), block.size(), english, western);
        text->append(buffer.data(), written);
        // The start has already moved on a whole block, so it is held to the document's size:
        // 40,000 bytes are shown as 32,767 and then 40,000.
        messages_.Display(kMsgStyleStatus, 40080,
                          plat::GroupedDigits(start < raw.size() ? start : raw.size()));
    }
    // Checked after the loop, so the whole document has been gone through by then. RunSgmlImport
    // passes the 0 on, and ImportSgml returns no sentences without its general error message.
    if (badBlocks > kSgmlMaxBadBlocks) {
        messages_.Display(kMsgStyleFailure, 40088, document);
        return 0;
    }
    if (!changes.Empty()) {
        messages_.Display(kMsgStyleCaution, ChangesCaution(0, changes));
    }
    return 1;
}

int CdataNIo::InsertSgmlElement(Import& import, const std::string& source,
                                const std::string& translation, uint16_t status,
                                uint16_t optionCode) {
    // The source is handed over a second time as the memo, the sentence as it was read.
    if (store_->InsertSent(import.after, source.c_str(), translation.c_str(), status, optionCode,
                           nstore::ListMode::kElements, source.c_str(), 1, 0) != 0) {
        messages_.Display(kMsgStyleError, 0);
        import.failed = true;
        return -1;
    }
    // The new element stands directly after the old insertion point, so the raised number is both
    // its own number and the point for the next insertion. Callers use the result as the element's
    // number.
    ++import.after;
    ++import.elements;
    return import.after;
}

bool CdataNIo::InsertSgmlBetween(Import& import, const std::string& text, size_t from, size_t to) {
    // Two segments that touch leave nothing between them; that counts as success and adds no
    // element.
    if (to <= from) {
        return true;
    }
    std::string between = text.substr(from, to - from);
    StripParserEscapes(&between);
    // The same text goes on both sides, marked as a translated separator, so that it is kept in
    // the translation without being a sentence.
    return InsertSgmlElement(import, between, between, nsent::kTranslated | nsent::kSeparator, 0) >
           0;
}

void CdataNIo::InsertSgmlSegments(Import& import, const std::string& text,
                                  const CSegMgrBase& segmenter) {
    const int count = segmenter.GetSegmentCount();
    size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const CSegPos* segment = segmenter.GetSegment(i);
        const size_t offset = static_cast<size_t>(segment->GetOffset());
        const size_t length = static_cast<size_t>(segment->GetLength());
        // Segments come in file order without overlap; anything else ends
        // the sentences, and the rest of the text stays one element.
        if (segment->GetOffset() < 0 || offset < end || offset + length > text.size()) {
            break;
        }
        // The gap has to go in before the sentence, since both are added at import.after and the
        // elements must follow the order of the text.
        if (!InsertSgmlBetween(import, text, end, offset)) {
            return;
        }
        std::string piece = text.substr(offset, length);
        StripParserEscapes(&piece);
        // The end is counted in bytes of the working copy, not in the length of the piece, which
        // the removal of escapes may have shortened.
        end = offset + length;
        const uint32_t attr = segment->m_nAttr;
        uint16_t option = (attr & 0x100) != 0                 ? 2
                          : (attr & segflag::kAttrTitle) != 0 ? 1
                          : segment->m_nMark != 0             ? 3
                                                              : 0;
        uint16_t status = 0;
        std::string translation;
        // This may also change the piece, taking out its escaped brackets, so the translation is
        // copied from it afterwards and both sides stay alike.
        if (IsFixedText(&piece, (attr & segflag::kAttrNotText) != 0) == 1) {
            status = nsent::kTranslated | nsent::kTransLock;
            translation = piece;
        } else if (IsWhiteText(piece)) {
            status = nsent::kSeparator;
        }
        int element = InsertSgmlElement(import, piece, translation, status, option);
        if (element < 0) {
            return;
        }
        if ((status & nsent::kSeparator) == 0) {
            ++import.pairs;
        }
        if ((status & nsent::kTransLock) == 0) {
            // A failure leaves the sentence without tag phrases; the store
            // has shown it.
            BuildTagPhrases(element, nstore::ListMode::kElements);
        }
        messages_.Progress(i + 1, 40082, i, count - i);
    }
    // Takes the text after the last sentence, or all that is left when the loop broke off at a
    // segment out of order.
    InsertSgmlBetween(import, text, end, text.size());
}

int CdataNIo::ImportSgml(const char* documentPath, const char* cataloguePath, int parserMessages,
                         int segmenterOption, int position) {
    if (store_ == nullptr) {
        return -1;
    }
    int sentences = 0;
    int result = RunSgmlImport(documentPath != nullptr ? documentPath : "", cataloguePath,
                               parserMessages, segmenterOption, position, &sentences);
    // Failures of all the steps come together here for one general message, in addition to what
    // the step itself has shown. A result of zero can also mean that no sentence went in.
    if (result < 0) {
        messages_.Display(kMsgStyleFileError, 40018, result);
        return result;
    }
    return sentences;
}

int CdataNIo::RunSgmlImport(const std::string& document, const char* cataloguePath,
                            int parserMessages, int segmenterOption, int position, int* inserted) {
    messages_.Display(kMsgStyleStatus, "");
    // Reset for each import, as the outcome of the parse is read from this count alone.
    sgmlMessageCount_ = 0;
    SetExtension(GetPathExt(document));
    char name[64];
    // The object's number is part of both names, so objects with different numbers can share the
    // work folder. For number 7 the log of report.sgm is report_00007_err.txt.
    std::snprintf(name, sizeof name, "_%05u_err.txt", static_cast<unsigned>(id_));
    sgmlErrorLogPath_ = workFolder_ + LogBaseName(document) + name;
    std::snprintf(name, sizeof name, "#sgml%05u.tmp", static_cast<unsigned>(id_));
    TempFile workingCopy(workFolder_ + name);

    const bool english = store_->IsEnglishToJapanese();
    CdataNPaneApi* pane = store_->GetPane();
    if (pane != nullptr) {
        pane->ClearPairSelection(0);
    }
    std::string translatePath;
    std::string ignorePath;
    std::string removePath;
    const int catalogue = ReadCatalogue(cataloguePath, &translatePath, &ignorePath, &removePath);
    if (catalogue < 0) {
        return catalogue;
    }

    std::string text;
    int rc = NormalizeSgmlDocument(document, english, &text);
    if (rc <= 0) {
        return rc;
    }
    // The text goes to a second temporary file first, because the tag filter reads one file and
    // writes another; without a REMOVE table that file is simply renamed to the working copy.
    if (plat::ReplaceFileContents(tempPath_, text) != 0) {
        messages_.Display(kMsgStyleFailure, 40089);
        return -2000;
    }
    // Clears away a working copy left under the same name, which depends on the object's number
    // alone.
    plat::RemoveFile(workingCopy.Path());
    if (!removePath.empty()) {
        CTagFilter filter;
        rc = filter.FilterFile(workingCopy.Path().c_str(), removePath.c_str(), tempPath_.c_str());
        plat::RemoveFile(tempPath_);
        if (rc != 0) {
            messages_.Display(kMsgStyleFailure, 40089);
            // The filter's -1 is turned into the code used here for file failures; its other codes
            // are passed on as they are.
            return rc == -1 ? -2000 : rc;
        }
        // The filter has changed the bytes, so the text in memory is read again. The segmenter
        // works on the file while the sentences are cut from this text, so the two must match byte
        // for byte, or every offset would be wrong.
        if (plat::ReadWholeFile(workingCopy.Path(), &text) != 0) {
            messages_.Display(kMsgStyleFailure, 40001);
            return -2002;
        }
    } else if (plat::RenameFile(tempPath_, workingCopy.Path()) != 0) {
        messages_.Display(kMsgStyleFailure, 40089);
        return -2000;
    }
    messages_.Display(kMsgStyleStatus, 40083);

    ParserMessageBox box(messages_);
    CSgmlParser parser(box);
    std::unique_ptr<CSegMgrBase> segmenter;
    if (english) {
        segmenter = std::make_unique<CSegmentMgr_E>(
            nonEndAbbrevPath_.empty() ? nullptr : nonEndAbbrevPath_.c_str(),
            genAbbrevPath_.empty() ? nullptr : genAbbrevPath_.c_str());
    } else {
        segmenter = std::make_unique<CSegmentMgr_J>();
    }
    segmenter->m_nMode = segflag::kModeBodiesOnly;
    segmenter->m_nLineBreakMode = segmenterOption;
    if (catalogue == 1) {
        parser.SetTagTables(translatePath.empty() ? nullptr : translatePath.c_str(),
                            ignorePath.empty() ? nullptr : ignorePath.c_str());
    }
    std::vector<std::string> dtds;
    rc = CatalogueDtds(catalogue, &dtds);
    if (rc < 0) {
        return rc;
    }

    messages_.Display(kMsgStyleStatus, 40081);
    // The structure holds bare pointers into workingCopy, dtds and sgmlErrorLogPath_, so none of
    // these may change or go away before Parse has returned.
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = workingCopy.Path().c_str();
    for (size_t i = 0; i < dtds.size(); ++i) {
        files.path[SGML_PARSE_FILES::kFirstDtd + i] = dtds[i].c_str();
    }
    files.path[SGML_PARSE_FILES::kLog] = sgmlErrorLogPath_.c_str();
    // Files the document names are found beside the document, not beside
    // the working copy.
    parser.SetDocumentFolder(sgmlfile::DirOf(document));
    SgmlReportCallback report;
    // Without a callback the count stays at zero, so the question below is not asked and the
    // import goes on even when the parser has found errors.
    if (parserMessages != 0) {
        report = [this](int kind) { return SgmlParseCallback(kind); };
    }
    {
        // The inner block ends the wait cursor before the question below is put to the user.
        CdataNWaitCursor waitCursor;
        parser.Parse(files, report, false);
    }

    bool proceed = true;
    if (sgmlMessageCount_ < 0) {
        messages_.Display(kMsgStyleQuestion, 40098, sgmlErrorLogPath_);
        proceed = messages_.GetResultCode() == kMsgAnswerYes;
    }
    if (proceed) {
        // The text is cut into segments before the import begins on the store, so a failure here
        // returns with no sentence inserted.
        rc = parser.SegmentText(*segmenter, workingCopy.Path());
        if (rc < 0) {
            if (!segmenter->GetScanMessage().empty()) {
                messages_.Display(kMsgStyleFailure, "%s", segmenter->GetScanMessage());
            }
            return rc;
        }
    }

    // With no pane to ask, sentence numbering is assumed.
    const int numbering =
        pane == nullptr || pane->GetSentMode() == nstore::ListMode::kSentences ? 1 : 0;
    // The import kind was set by the caller for this document; inserting
    // at the start must not reset it.
    const uint16_t kind = importKind_;
    Import import(*this, *store_, position, numbering);
    const bool begun = import.Begin();
    importKind_ = kind;
    if (!begun) {
        return -1;
    }
    // When the user declines after errors, no sentence goes in, but the import is still begun and
    // ended, and an empty store still gets its one element.
    if (proceed) {
        InsertSgmlSegments(import, text, *segmenter);
        store_->ResetModified();
    }
    // The document is never left without an element.
    if (store_->GetElementCount() == 0 &&
        store_->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0) != 0) {
        messages_.Display(kMsgStyleError, 0);
    }
    *inserted = import.End(false);

    // The report follows the parse, not the user's answer: after errors it gives the negative
    // count even if the sentences went in, after warnings a notice, and otherwise the number of
    // sentences.
    if (sgmlMessageCount_ < 0) {
        messages_.Display(kMsgStyleRefusal, 40084, sgmlMessageCount_);
    } else {
        if (sgmlMessageCount_ == 0) {
            messages_.Display(kMsgStyleStatus, 40008, import.pairs);
        } else {
            messages_.Display(kMsgStyleNotice, 40085);
        }
        // The log stays while it holds errors, also those the parser showed
        // itself.
        if (parser.TotalErrors() == 0) {
            plat::RemoveFile(sgmlErrorLogPath_);
        }
    }
    return 0;
}

int CdataNIo::RebuildTagPhrases(int index) {
    return BuildTagPhrases(index, nstore::ListMode::kElements);
}

bool CdataNIo::MarksTags() const {
    // Only a catalogue with a readable TRANSLATE table leads to tag phrases; the IGNORE table may
    // be absent. For other import kinds BuildTagPhrases returns 0 without touching the element.
    return translateTable_ != nullptr &&
           (importKind_ == kImportSgmlIgnore || importKind_ == kImportSgmlTranslate);
}

int CdataNIo::MarkSingleTag(int element, nstore::ListMode mode, int first, int last, int nameEnd) {
    // A tag marked on its own hides what follows its name (its attributes).
    return store_->AddTagPhrase(element, first, last, nameEnd, last - 1, mode, kSingleTagKind, 0);
}

int CdataNIo::BuildTagPhrases(int element, nstore::ListMode mode) {
    if (!MarksTags()) {
        return 0;
    }
    if (store_ == nullptr || store_->GetPhrases(element, nstore::Side::kSource, mode) == nullptr) {
        return -1;
    }
    const char* source = store_->GetText(element, nstore::Side::kSource, mode);
    // The phrases point into this copy, and Span works out its positions from the copy's address,
    // so it has to stay unchanged until the loop is done.
    const std::string text = source != nullptr ? source : "";
    CSpVector<CTagPhrase> phrases(text.data(), static_cast<int32_t>(text.size()),
                                  translateTable_.get(), ignoreTable_.get());
    auto add = [&](int first, int last, int value, int value2, int16_t kind) {
        return store_->AddTagPhrase(element, first, last, value, value2, mode, kind, 0);
    };
    auto addTag = [&](const CTPPos& tag) {
        Span outer(tag, text.data());
        // A tag that is absent counts as done. For one without a name, the hidden part starts
        // directly after its first byte.
        if (!outer.present) {
            return 0;
        }
        Span name(tag.m_name, text.data());
        return MarkSingleTag(element, mode, outer.first, outer.last,
                             name.present ? name.last + 1 : outer.first + 1);
    };
    for (int i = 0; i < phrases.GetCount(); ++i) {
        const CTagPhrase& phrase = phrases[i];
        Span start(phrase.m_start, text.data());
        Span body(phrase.m_text, text.data());
        Span end(phrase.m_end, text.data());
        // A paired tag around text is one phrase; its boundaries are the
        // text's own ends where a tag is missing.
        int value = start.present ? start.last : body.first - 1;
        // These are the last byte before the text and the first byte after it. In <b>Go</b> the
        // start tag is 0 to 2, the text 3 to 4 and the end tag 5 to 8, so the values are 2 and 5
        // and the phrase covers 0 to 8. Without the end tag the second value is still 5, and the
        // phrase ends at 4.
        int value2 = end.present ? end.first : body.last + 1;
        int rc = 0;
        if (phrase.m_bPaired && (start.present || end.present) && phrase.HasText() &&
            value2 > value + 1) {
            rc = add(start.present ? start.first : body.first, end.present ? end.last : body.last,
                     value, value2, kPairedTagKind);
        } else {
            // With no text to enclose, the tags are marked one by one: the start tag, then the end
            // tag if the phrase is paired and the first went in.
            rc = addTag(phrase.m_start);
            if (rc >= 0 && phrase.m_bPaired) {
                rc = addTag(phrase.m_end);
            }
        }
        if (rc < 0) {
            // The phrases added before the failure are taken back, so that a sentence is not left
            // with just some of its tags marked.
            store_->RemoveTagPhrases(element, mode, 0, 0);
            return rc;
        }
    }
    return 0;
}
