/*
 * Runs one parse from file paths to an element structure, then cuts the translatable text out of
 * the document by that structure. Parse reads the document's declarations, then the DTD files,
 * then the instance, which reaches the structure through context_ and builder_. The counts in log_
 * belong to the file being read: they are reported first and added to the totals afterwards.
 * ExtractText and SegmentText use the offsets the last Parse left, so they need the same document
 * bytes.
 */
#include "lib/sgml/sgmlParser.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "lib/segment/segFlags.h"
#include "lib/segment/segMgrBase.h"
#include "lib/sgml/sgmlDtdReader.h"
#include "lib/sgml/sgmlFile.h"
#include "lib/sgml/sgmlInstanceReader.h"
#include "lib/sgml/sgmlMessages.h"
#include "lib/sgml/sgmlStructureBuilder.h"

CSgmlParser::CSgmlParser(CSgmlMessageBox& box)
    : box_(box),
      decls_(names_),
      log_(box),
      builder_(decls_, names_, log_, structure_),
      context_(decls_, log_, builder_) {
    // The lookups go through the members at call time, so tables set after construction are seen,
    // and an absent table matches no name. They capture this, which ties them to the address of
    // the parser.
    decls_.SetTagTables([this](const char* name) { return translate_ && translate_->Find(name); },
                        [this](const char* name) { return ignore_ && ignore_->Find(name); });
}

void CSgmlParser::SetTagTables(const char* translatePath, const char* ignorePath) {
    translate_.reset(translatePath != nullptr ? new CSpExtTagTbl(translatePath) : nullptr);
    ignore_.reset(ignorePath != nullptr ? new CSpExtTagTbl(ignorePath) : nullptr);
}

// Moves the counts of the finished file into the totals. Report must come first, because it reads
// the counts of the current file.
void CSgmlParser::ResetCounts() {
    totalErrors_ += log_.Errors();
    totalWarnings_ += log_.Warnings();
    log_.ResetCounts();
}

void CSgmlParser::Report(const SgmlReportCallback& report) {
    // With a callback the message box is not used, and what the callback returns is ignored.
    if (report) {
        if (log_.Errors() != 0) {
            report(1);
        }
        if (log_.Warnings() != 0) {
            report(2);
        }
        return;
    }
    if (log_.Errors() != 0) {
        box_.Show(sgmlmsg::SyntaxErrorsFound(), std::string());
    }
    if (log_.Warnings() != 0) {
        box_.Show(sgmlmsg::StructureMismatch(), sgmlmsg::WarningCaption());
    }
}

// Ends the parse for a file that could not be opened, positioned or closed. The callers return
// false right after, and Parse then returns -1, so the log is closed here.
void CSgmlParser::FileFailed(const char* path, const SgmlReportCallback& report) {
    log_.Error(sgmlmsg::FileOpenWarning() + (path ? path : "") + ")\r\n");
    Report(report);
    ResetCounts();
    log_.Close();
}

bool CSgmlParser::ReadDeclarations(const char* path, const std::string& displayName,
                                   const SgmlReportCallback& report, bool isDocument) {
    FILE* file = sgmlfile::OpenRegular(path ? path : "");
    if (file == nullptr) {
        FileFailed(path, report);
        return false;
    }
    CSgmlDtdReader reader(decls_, log_, suppress_);
    reader.Read(file, path, displayName, isDocument ? documentFolder_ : std::string(), isDocument);
    if (std::fclose(file) != 0) {
        FileFailed(path, report);
        return false;
    }
    // Only the document holds the instance; the DTD files must leave its offset and line as they
    // are.
    if (isDocument) {
        instanceOffset_ = reader.InstanceOffset();
        instanceLine_ = reader.Line();
    }
    Report(report);
    return true;
}

bool CSgmlParser::ReadInstance(const char* path, long line, const SgmlReportCallback& report) {
    FILE* file = sgmlfile::OpenRegular(path);
    // An offset of 0 needs no seek, since a newly opened file stands at its start.
    if (file == nullptr ||
        (instanceOffset_ > 0 && std::fseek(file, instanceOffset_, SEEK_SET) != 0)) {
        if (file != nullptr) {
            std::fclose(file);
        }
        FileFailed(path, report);
        return false;
    }
    builder_.Reset();
    context_.Clear();
    // Without a context the reader has nowhere to pass content, so a syntax-only parse builds no
    // structure.
    CSgmlInstanceReader reader(names_, log_, suppress_ ? nullptr : &context_);
    reader.Read(file, instanceOffset_, line, sgmlmsg::DocumentName());
    // What was read is finished also when the parse ended early, so the
    // text up to that point still reaches the segmenter.
    if (!suppress_) {
        // The context was constructed over the builder, so it is flushed while the builder can
        // still take events.
        context_.Flush();
        builder_.Finish();
    }
    if (std::fclose(file) != 0) {
        FileFailed(path, report);
        return false;
    }
    Report(report);
    return true;
}

int CSgmlParser::Parse(const SGML_PARSE_FILES& files, const SgmlReportCallback& report,
                       bool suppressBuild) {
    suppress_ = suppressBuild;
    // The name pool is not cleared here, so canonical pointers from an earlier parse remain valid.
    decls_.Discard();
    context_.Clear();
    structure_.Clear();
    totalErrors_ = 0;
    totalWarnings_ = 0;
    log_.ResetCounts();
    // -1 stands for no instance and makes Parse skip ReadInstance below.
    instanceOffset_ = -1;
    instanceLine_ = 1;

    const char* logPath = files.path[SGML_PARSE_FILES::kLog];
    if (logPath != nullptr && *logPath != '\0') {
        log_.Open(logPath);
    }
    const char* document = files.path[SGML_PARSE_FILES::kDocument];
    if (document != nullptr && !ReadDeclarations(document, sgmlmsg::DocumentName(), report, true)) {
        return -1;
    }
    long instanceOffset = document != nullptr ? instanceOffset_ : -1;
    long instanceLine = instanceLine_;
    for (int slot = SGML_PARSE_FILES::kFirstDtd;
         slot < SGML_PARSE_FILES::kFirstDtd + kMaxDtdFiles && files.path[slot] != nullptr; ++slot) {
        // Closes the counts of the file before, the document or the previous DTD, so that the next
        // report covers one file alone.
        ResetCounts();
        if (!ReadDeclarations(files.path[slot], files.path[slot], report, false)) {
            return -1;
        }
    }
    ResetCounts();
    instanceOffset_ = instanceOffset;
    // The instance is read after all DTD files, when the declarations its elements are checked
    // against are complete.
    if (instanceOffset_ != -1 && !ReadInstance(document, instanceLine, report)) {
        return -1;
    }
    // A document without an element (no instance, or nothing but comments
    // in it) would otherwise read as empty without a word.
    if (document != nullptr && !suppress_ && structure_.Empty()) {
        log_.StructureWarning(sgmlmsg::AtLine(sgmlmsg::DocumentName(), instanceLine) +
                              sgmlmsg::NoDocumentElement() + "\r\n");
        Report(report);
    }
    ResetCounts();
    log_.Close();
    return 0;
}

// Replays the events with a stack for open elements outside IGNORE and a bare counter inside it.
// Leaves outside IGNORE are always passed; the tags themselves are passed only for TRANSLATE
// elements.
template <class Add>
void CSgmlParser::VisitRanges(Add&& add) const {
    // Per open element: whether it is a TRANSLATE element, whose end tag
    // is text too. Inside an IGNORE element only the depth is counted.
    std::vector<bool> translate;
    long ignoreDepth = 0;
    CSgmlEvent event;
    CSgmlStructure::Reader reader(structure_);
    while (reader.Next(event)) {
        switch (event.type) {
            case CSgmlEvent::kOpen: {
                // An element without a declaration has no flags, so its tags are skipped and its
                // text is kept.
                const uint32_t flags = event.element != nullptr ? event.element->flags : 0;
                // Inside an ignored element every open counts, whatever its flags, so that the
                // matching closes bring the depth back to 0. These elements are not pushed on the
                // stack, and their closes do not pop it.
                if (ignoreDepth > 0 || (flags & kSgmlElemIgnore) != 0) {
                    ++ignoreDepth;
                    break;
                }
                translate.push_back((flags & kSgmlElemTranslate) != 0);
                if (translate.back()) {
                    // An implied start tag has length 0, so it adds no bytes.
                    add(event.offset, event.length);
                }
                break;
            }
            case CSgmlEvent::kClose:
                if (ignoreDepth > 0) {
                    --ignoreDepth;
                } else if (!translate.empty()) {
                    if (translate.back() && !event.implied) {
                        add(event.offset, event.length);
                    }
                    translate.pop_back();
                }
                break;
            case CSgmlEvent::kLeaf:
                if (ignoreDepth == 0) {
                    add(event.offset, event.length);
                }
                break;
        }
    }
}

int CSgmlParser::ExtractText(
    const std::string& documentPath,
    const std::function<int(long offset, const std::string& text)>& piece) const {
    if (documentPath.empty()) {
        return -1;
    }
    FILE* file = sgmlfile::OpenRegular(documentPath);
    if (file == nullptr) {
        return -1;
    }
    // The ranges come in file order: they are cut from one window read
    // forward through the file, so a range costs no seek of its own. The
    // window is small enough to stay in the cache and to cost few pages of
    // fresh memory.
    constexpr long kWindow = 64L << 10;
    int result = 0;
    std::string window;
    long windowStart = 0;
    std::string buffer;
    auto pass = [&](const CSgmlPos& range) {
        // VisitRanges cannot be stopped from here, so after a failure the remaining ranges are
        // walked without being read or passed on.
        if (result < 0 || range.length <= 0) {
            return;
        }
        // The window is refilled from the start of a range that does not lie wholly inside it.
        // With a window at 0 of 65536 bytes, a range at 65530 of length 10 ends at 65540, so the
        // window moves to 65530.
        if (range.offset < windowStart ||
            range.offset + range.length > windowStart + static_cast<long>(window.size())) {
            // A range longer than the window enlarges it for this read, so that a range is always
            // handed over in one piece.
            window.resize(static_cast<size_t>(std::max(kWindow, range.length)));
            size_t got = std::fseek(file, range.offset, SEEK_SET) == 0
                             ? std::fread(window.data(), 1, window.size(), file)
                             : 0;
            window.resize(got);
            windowStart = range.offset;
            // A short read near the end of the file is normal; it is an error only when the range
            // itself is not covered. A failed seek counts as 0 bytes read.
            if (static_cast<long>(got) < range.length) {
                result = -2002;
                return;
            }
        }
        buffer.assign(window, static_cast<size_t>(range.offset - windowStart),
                      static_cast<size_t>(range.length));
        // Positive results of the callback become 0, so only a negative one ends the work.
        result = std::min(piece(range.offset, buffer), 0);
    };
    // Adjacent ranges are merged: a range that ends where the next one
    // begins takes it over.
    CSgmlPos pending;
    bool any = false;
    // For a TRANSLATE element "<b>x</b>" at offset 0 the ranges (0, 3), (3, 1) and (4, 4) grow
    // into one range (0, 8), and the callback gets the whole string at once.
    VisitRanges([&](long offset, long length) {
        if (any && pending.offset + pending.length == offset) {
            pending.length += length;
            return;
        }
        if (any) {
            pass(pending);
        }
        pending.offset = offset;
        pending.length = length;
        any = true;
    });
    // The last range is still held back when the walk ends, as no later one has pushed it out.
    if (any) {
        pass(pending);
    }
    std::fclose(file);
    return result;
}

int CSgmlParser::SegmentText(CSegMgrBase& segmenter, const std::string& documentPath) const {
    if (documentPath.empty()) {
        return -1;
    }
    // The mode bit is added to those already set and is not taken back here.
    segmenter.m_nMode |= segflag::kModeTagAware;
    return ExtractText(documentPath, [&segmenter](long offset, const std::string& text) {
        // Offset and size go over as 32-bit values, so positions in the document must fit in them.
        int scanned = segmenter.SegmentPiece(static_cast<int32_t>(offset), text.data(),
                                             static_cast<int32_t>(text.size()), true);
        return scanned < 0 ? scanned : 0;
    });
}
