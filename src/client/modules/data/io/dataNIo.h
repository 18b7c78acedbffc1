// The import/export object of one sentence store: line text, pair text,
// bilingual CSV, TMX and tagged (SGML) documents in; plain text, pair text,
// CSV and TMX out.
//
// Files are read whole and checked as Shift-JIS throughout; lines of any
// length are kept whole. Every export is written to a temporary file and
// renamed over the target, so a failed export leaves the previous file as
// it was and reports the failure. Text files are written with CR LF line
// ends, as the Windows program wrote them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/modules/data/io/dataNIoApi.h"
#include "client/modules/data/io/dataNIoMessages.h"
#include "client/modules/data/store/dataNListMode.h"
#include "client/modules/data/store/dataNPosition.h"
#include "lib/segment/spExtTagTbl.h"

class CdataAppParam;
class CdataNBase;
class CdataNTmLibrary;
class CmsgApi;
class CdataNPaneApi;
class CSegMgrBase;

// The result of a load stopped on request (中止, the program's end): it
// shows no message, and the caller has nothing to tell the user.
inline constexpr int kLoadStopped = -4000;
inline bool IsLoadStopped(int code) {
    return code == kLoadStopped;
}
// The result of a load refused with a message of its own, which the caller
// adds nothing to.
inline constexpr int kLoadRefused = -4001;

// A side's text as a TMX segment gave it, with the byte ranges (first, last)
// of its codes.
struct TmxCodedText {
    std::string text;
    std::vector<std::pair<int, int>> codes;
};

class CdataNIo : public CdataNIoApi {
  public:
    // A document or pair file to open or import: the longest translation
    // documents are a few megabytes of text.
    static constexpr size_t kMaxInputFileBytes = size_t{64} << 20;

    explicit CdataNIo(CmsgApi& messages);
    // Messages go to standard error until SetMsgApi.
    CdataNIo();
    ~CdataNIo() override;
    CdataNIo(const CdataNIo&) = delete;
    CdataNIo& operator=(const CdataNIo&) = delete;

    // 0, or -1 when the store is null. dataFolder may be null.
    int Setup(CdataNBase* store, const char* dataFolder, const char* workFolder, uint32_t id);
    void Clear() override;
    void SetExtension(std::string_view extension);
    // The file the user chose, named by the text loads' messages when they
    // read a converted copy of it; empty: the file read is named.
    void SetShownPath(std::string_view path) { shownPath_ = path; }
    // The TMX library to use in place of the one in the program folder.
    void SetTmLibrary(CdataNTmLibrary* library) { tmLibrary_ = library; }

    // The import kinds of a tagged document: its tags translated or ignored.
    static constexpr uint16_t kImportSgmlIgnore = 0x100;
    static constexpr uint16_t kImportSgmlTranslate = 0x200;
    uint16_t GetImportKind() const { return importKind_; }
    void SetImportKind(uint16_t kind) { importKind_ = kind; }
    const std::string& GetExtension() const { return extension_; }
    const std::string& GetCataloguePath() const { return cataloguePath_; }
    void SetCataloguePath(std::string_view path) { cataloguePath_ = path; }
    const std::string& GetNonEndAbbrevPath() const { return nonEndAbbrevPath_; }
    const std::string& GetGenAbbrevPath() const { return genAbbrevPath_; }
    const std::string& GetTempPath() const { return tempPath_; }
    const std::string& GetWorkFolder() const { return workFolder_; }
    uint32_t GetId() const { return id_; }

    // memoryLength > 0: pathOrText is that many bytes of text; otherwise it
    // is a path. Results: the pairs inserted (numbering mode != 0) or the
    // elements inserted, or a negative code.
    int LoadLines(int memoryLength, const char* pathOrText, int position, int side,
                  int numberingMode);
    // mode 0 opens, 1 inserts, 2 reads alternating lines; csv != 0 reads
    // bilingual CSV records instead (ImportCsv).
    int ImportPairs(int memoryLength, const char* pathOrText, int position, int mode,
                    int numberingMode, int csv);
    // Records "source","translation"[,"M"|"H"]; a record with one field is
    // a source without translation. Results as ImportPairs.
    int ImportCsv(int memoryLength, const char* pathOrText, int position, int mode,
                  int numberingMode);
    // Whole-text load, line breaks joined: with segmentFlag 0 the text (at
    // most 1024 bytes after normalising) becomes one source element; with
    // segmentFlag 1 its sentences fill the translations of the sentences
    // from sentence (or element) position on, and go into new sentences
    // past the last one. flag is accepted and unused; other segment flags
    // are refused with -1.
    int LoadText(int memoryLength, const char* pathOrText, int position, int numberingMode,
                 int segmentFlag, int flag);
    // Opens a text of any length as its sentences: each sentence of the
    // source language becomes a sentence element (status 0, the text as its
    // memo; a list label or a text without letters is its own translation,
    // status 0x03), the text between sentences (blanks, line breaks) an
    // element of its own holding it on both sides (status 0x09), so the
    // elements' sources put together give the text back. position -1
    // appends. Results as LoadLines.
    int LoadSegmented(int memoryLength, const char* pathOrText, int position, int numberingMode);
    // The main frame's message service; null returns to standard error.
    void SetMsgApi(CmsgApi* messages) { messages_.Bind(messages); }
    // The loads of texts and pairs look at the token every few hundred
    // sentences (and the read and the segmenter within their long runs),
    // and return kLoadStopped soon once it is stopped, the sentences
    // inserted so far left in the store for the caller to drop.
    void SetStopToken(std::stop_token stop) { stop_ = std::move(stop); }
    // A text opened as its sentences (LoadSegmented) that the segmenter cuts
    // into more than limit sentences is refused, with kLoadRefused and a
    // message, as soon as the segmenter passes it (0: no limit).
    void SetSentenceLimit(int limit) { sentenceLimit_ = limit; }
    // The settings object whose 8-bit conversion switch the text loads read
    // (English text taken as Western 8-bit text, not checked as Shift-JIS);
    // without one the switch is off.
    void SetAppParam(CdataAppParam* appParam) { appParam_ = appParam; }

    // Characters of the last text written, or -1 (write failure), -2000.
    int SaveText(const char* path, int side, int first, int last, int numberingMode);
    // 0; -1 without an editor pane; -2000 when the file cannot be created.
    int ExportPairs(const char* path, int first, int last, int numberingMode, int csv);

    // 0; -1 when the library is missing, the file cannot be opened or the
    // placeholder cannot be deleted; -2002 when the file breaks off (the
    // pairs read so far stay).
    int ImportTm(const char* path, int position, int numberingMode, int englishSource);
    // 0 (a failure on the way is shown); -1 without a pane, without the
    // library, or when the file cannot be created.
    int ExportTm(const char* path, int first, int last, int numberingMode, int englishSource);

    // The store's seam: memory loads after an element index.
    int LoadLines(const char* text, int length, int after, int side) override;
    int ImportPairs(const char* text, int length, int after) override;
    int LoadText(const char* text, int length, int after, int segmentOption) override;
    // BuildTagPhrases of the element (element addressing).
    int RebuildTagPhrases(int index) override;
    bool MarksTags() const override;

  private:
    struct Import;  // one running import: position, counts, pane updates

    // Reads a file or takes memory text, checks it as Shift-JIS; 0 with
    // the text, or the failure's result (message shown).
    int ReadInput(int memoryLength, const char* pathOrText, bool recordExtension,
                  std::string* text);
    // The whole file when it holds at most kMaxInputFileBytes; else false,
    // the failure shown in the style (a file too large with its size).
    bool ReadInputFile(const std::string& path, unsigned failureStyle, std::string* text);
    int InsertLines(const std::string& text, int position, int side, int numberingMode);
    int InsertPairs(const std::string& text, int position, int mode, int numberingMode);
    // Writes the bytes as they are (line ends already CR LF).
    int WriteFile(const std::string& path, const std::string& bytes, unsigned failureStyle);
    // A side's stored text for the exchange formats (CSV, TMX): every byte
    // the translator keeps, shown or not (blanks between Japanese
    // characters, doubled and end blanks, U+3000), with each line break as
    // one LF; null when the sentence has no such side.
    std::optional<std::string> StoredText(int sentence, nstore::Side side) const;
    // Reads and normalises a whole text (line breaks joined when join is
    // set); 1 with the text, or the failure's result (message shown).
    int ReadNormalised(int memoryLength, const char* pathOrText, bool english, bool join,
                       std::string* text);
    int LoadTextBody(int memoryLength, const char* pathOrText, int position, int numberingMode,
                     int segmentFlag);
    int LoadSegmentedBody(int memoryLength, const char* pathOrText, int position,
                          int numberingMode);
    // The sentence bodies of the text, cut by the segmenter of its language
    // (a scan that breaks off, or passes limit sentences when limit is not
    // 0, is reported, the sentences found so far stay); null when the text
    // is too long for segment offsets.
    std::unique_ptr<CSegMgrBase> SegmentText(const std::string& text, bool english, int limit = 0);
    // Fills translations from sentence *position on (advanced past the
    // last one filled); a failed insertion stops it and marks the import.
    void InsertTranslationSegments(Import& import, const std::string& text,
                                   const CSegMgrBase& segments, int* position);
    CdataNPaneApi* Pane() const;

    CdataNIoMessages messages_;
    CdataAppParam* appParam_ = nullptr;
    uint16_t importKind_ = 0;
    std::string extension_;
    std::string shownPath_;
    CdataNBase* store_ = nullptr;
    std::string nonEndAbbrevPath_;
    std::string genAbbrevPath_;
    std::string tempPath_;
    std::string workFolder_;
    std::string cataloguePath_;
    uint32_t id_ = 0;
    CdataNTmLibrary* tmLibrary_ = nullptr;
    std::stop_token stop_;
    int sentenceLimit_ = 0;

    // SGML import (dataNIoSgml.cpp).
  public:
    // -1 when cataloguePath, translatePath or ignorePath is null; -2000 when
    // the path is empty or the file cannot be read; 0 when it is not a
    // ".cat" file (the caller uses it as the one DTD); 1 after reading. The
    // outputs are emptied first; the first readable file of each keyword
    // wins. After reading, the tag tables are built from the two tables.
    int ReadCatalogue(const char* cataloguePath, std::string* translatePath,
                      std::string* ignorePath, std::string* removePath);
    // Imports a tagged document into the store: the translatable
    // text is cut into sentences, the text between them becomes elements of
    // status 0x09, so the elements together hold the document's bytes. The
    // sentences inserted (elements when the pane numbers elements), or a
    // negative code. parserMessages: the parser reports through
    // SgmlParseCallback, else it shows its own messages.
    // position: where the sentences go, as an import's position (0: a new
    // document at the top).
    int ImportSgml(const char* documentPath, const char* cataloguePath, int parserMessages,
                   int segmenterOption, int position = 0);
    // Marks the tags of the element's source as tag phrases (documents of
    // import kinds 0x100 and 0x200 with tag tables only); 0 or a negative
    // code, the element then has no tag phrases.
    int BuildTagPhrases(int element, nstore::ListMode mode);
    // The parser's report: 1 errors (count goes negative), 2 warnings.
    int SgmlParseCallback(int kind);
    int GetSgmlMessageCount() const { return sgmlMessageCount_; }
    const std::string& GetSgmlErrorLogPath() const { return sgmlErrorLogPath_; }
    // 1 when the text is not to be translated (fixed, or no ASCII letter and
    // no byte above 0x7F); it then loses every backslash before "[" or "]"
    // together with the bracket.
    static int IsFixedText(std::string* text, bool fixed);
    // Removes the marks the parser leaves in extracted text.
    static void StripParserEscapes(std::string* text);
    // The text with each line break (CR LF, CR or LF) as one LF.
    static std::string LfLineBreaks(std::string_view text);

  private:
    // A tag of the element's source from byte first to byte last, shown as
    // its name (up to nameEnd) with the rest hidden; the store's answer.
    int MarkSingleTag(int element, nstore::ListMode mode, int first, int last, int nameEnd);
    // The element's two sides take the codes of the TMX segments they were
    // given as tags, as many as a side's table holds; its status stays. The
    // count of codes that stay text.
    int MarkTmxCodes(int element, const TmxCodedText& source, const TmxCodedText& translation,
                     uint16_t status);
    int RunSgmlImport(const std::string& document, const char* cataloguePath, int parserMessages,
                      int segmenterOption, int position, int* inserted);
    // 1 with the normalised text, else the import's result (message shown).
    int NormalizeSgmlDocument(const std::string& document, bool english, std::string* text);
    // The DTD files of the catalogue (or the one DTD given in its place).
    int CatalogueDtds(int catalogue, std::vector<std::string>* dtds);
    void InsertSgmlSegments(Import& import, const std::string& text, const CSegMgrBase& segmenter);
    bool InsertSgmlBetween(Import& import, const std::string& text, size_t from, size_t to);
    // The new element's index, or -1 (message shown).
    int InsertSgmlElement(Import& import, const std::string& source, const std::string& translation,
                          uint16_t status, uint16_t optionCode);

    std::unique_ptr<CSpExtTagTbl> translateTable_;
    std::unique_ptr<CSpExtTagTbl> ignoreTable_;
    int sgmlMessageCount_ = 0;
    std::string sgmlErrorLogPath_;
};

// Reads one line of a memory text from position: the line without its end
// goes to destination; a line ends at LF, CR or CR LF. state: 1 a line end
// was found, 0 the text ended, -1 nothing was left. Returns the position of
// the next line.
size_t ReadTextLine(std::string* destination, std::string_view text, size_t position, int* state);

// The text in double quotes with every double quote doubled.
std::string QuoteCsvField(std::string_view text);
