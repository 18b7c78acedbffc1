// The SGML parser of one import: reads the document's prolog and the DTD
// files, then the document instance, builds the document structure, writes
// every message into the error log, and hands the byte ranges of the
// translatable text to the caller.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/segment/spExtTagTbl.h"
#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlInstanceContext.h"
#include "lib/sgml/sgmlItems.h"
#include "lib/sgml/sgmlLog.h"
#include "lib/sgml/sgmlMessageBox.h"
#include "lib/sgml/sgmlNamePool.h"
#include "lib/sgml/sgmlParseFiles.h"
#include "lib/sgml/sgmlStructure.h"
#include "lib/sgml/sgmlStructureBuilder.h"

class CSegMgrBase;

// Called after each file with 1 when it had syntax errors, then with 2 when
// it had structure warnings.
using SgmlReportCallback = std::function<int(int)>;

class CSgmlParser {
  public:
    static constexpr int kMaxDtdFiles = 15;

    explicit CSgmlParser(CSgmlMessageBox& box);
    CSgmlParser(const CSgmlParser&) = delete;
    CSgmlParser& operator=(const CSgmlParser&) = delete;

    // Replaces the TRANSLATE and IGNORE tables by the tables of the two
    // files; a null path leaves that table absent. Element declarations read
    // them when they are made, so the tables are set before Parse.
    void SetTagTables(const char* translatePath, const char* ignorePath);

    // The folder that files named by the document itself resolve against,
    // for a document parsed from a copy kept in another folder ("": the
    // folder of the document path given to Parse).
    void SetDocumentFolder(std::string folder) { documentFolder_ = std::move(folder); }

    // 0 when every file could be opened and closed, -1 otherwise. With
    // suppressBuild set only the syntax is checked.
    int Parse(const SGML_PARSE_FILES& files, const SgmlReportCallback& report, bool suppressBuild);

    // Reads each byte range of the document that is translatable text (in
    // file order, adjacent ranges merged) and passes it on: 0 when all were
    // passed, -1 for an empty path or a document that cannot be opened,
    // -2002 when a range cannot be read whole; a negative result of the
    // callback also ends the walk and is returned.
    int ExtractText(const std::string& documentPath,
                    const std::function<int(long offset, const std::string& text)>& piece) const;
    // Feeds every translatable range to the segmenter (tag-aware mode), so
    // that each segment's offset is a byte position in the document file.
    // Results as ExtractText; a scan the segmenter abandoned ends it too.
    int SegmentText(CSegMgrBase& segmenter, const std::string& documentPath) const;

    const CSgmlDeclarations& Declarations() const { return decls_; }
    // The element tree of the instance (empty when none was read).
    const CSgmlStructure& Structure() const { return structure_; }
    long InstanceOffset() const { return instanceOffset_; }
    // Totals over all files of the last parse.
    long TotalErrors() const { return totalErrors_; }
    long TotalWarnings() const { return totalWarnings_; }

  private:
    bool ReadDeclarations(const char* path, const std::string& displayName,
                          const SgmlReportCallback& report, bool isDocument);
    bool ReadInstance(const char* path, long line, const SgmlReportCallback& report);
    void FileFailed(const char* path, const SgmlReportCallback& report);
    void Report(const SgmlReportCallback& report);
    void ResetCounts();
    // Calls add(offset, length) with each translatable range, in file order.
    template <class Add>
    void VisitRanges(Add&& add) const;

    CSgmlMessageBox& box_;
    std::unique_ptr<CSpExtTagTbl> translate_;
    std::unique_ptr<CSpExtTagTbl> ignore_;
    std::string documentFolder_;
    CSgmlNamePool names_;
    CSgmlDeclarations decls_;
    CSgmlLog log_;
    CSgmlStructure structure_;
    CSgmlStructureBuilder builder_;
    CSgmlInstanceContext context_;
    bool suppress_ = false;
    long instanceOffset_ = -1;
    long instanceLine_ = 1;
    long totalErrors_ = 0;
    long totalWarnings_ = 0;
};
