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
      builder_(decls_, names_, log_, nodes_, tags_),
      context_(decls_, log_, builder_) {
    decls_.SetTagTables([this](const char* name) { return translate_ && translate_->Find(name); },
                        [this](const char* name) { return ignore_ && ignore_->Find(name); });
}

void CSgmlParser::SetTagTables(const char* translatePath, const char* ignorePath) {
    translate_.reset(translatePath != nullptr ? new CSpExtTagTbl(translatePath) : nullptr);
    ignore_.reset(ignorePath != nullptr ? new CSpExtTagTbl(ignorePath) : nullptr);
}

void CSgmlParser::ResetCounts() {
    totalErrors_ += log_.Errors();
    totalWarnings_ += log_.Warnings();
    log_.ResetCounts();
}

void CSgmlParser::Report(const SgmlReportCallback& report) {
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
    if (isDocument) {
        instanceOffset_ = reader.InstanceOffset();
        instanceLine_ = reader.Line();
    }
    Report(report);
    return true;
}

bool CSgmlParser::ReadInstance(const char* path, long line, const SgmlReportCallback& report) {
    FILE* file = sgmlfile::OpenRegular(path);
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
    CSgmlInstanceReader reader(names_, log_, suppress_ ? nullptr : &context_);
    reader.Read(file, instanceOffset_, line, sgmlmsg::DocumentName());
    // What was read is finished also when the parse ended early, so the
    // text up to that point still reaches the segmenter.
    if (!suppress_) {
        context_.Flush();
        root_ = builder_.Finish();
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
    decls_.Discard();
    context_.Clear();
    nodes_.clear();
    tags_.clear();
    root_ = nullptr;
    totalErrors_ = 0;
    totalWarnings_ = 0;
    log_.ResetCounts();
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
        ResetCounts();
        if (!ReadDeclarations(files.path[slot], files.path[slot], report, false)) {
            return -1;
        }
    }
    ResetCounts();
    instanceOffset_ = instanceOffset;
    if (instanceOffset_ != -1 && !ReadInstance(document, instanceLine, report)) {
        return -1;
    }
    ResetCounts();
    log_.Close();
    return 0;
}

std::vector<CSgmlPos> CSgmlParser::CollectRanges() const {
    std::vector<CSgmlPos> ranges;
    ranges.reserve(nodes_.size() / 2);
    auto add = [&ranges](const CSgmlPos& range) {
        if (!ranges.empty() && ranges.back().offset + ranges.back().length == range.offset) {
            ranges.back().length += range.length;
        } else {
            ranges.push_back(range);
        }
    };
    // Walked with an explicit stack: the tree may be deep.
    struct Work {
        const CSgmlNode* node;
        const CSgmlTag* range;
    };
    std::vector<Work> stack{{root_, nullptr}};
    while (!stack.empty()) {
        Work work = stack.back();
        stack.pop_back();
        if (work.range != nullptr) {
            add(*work.range);
            continue;
        }
        const CSgmlNode* node = work.node;
        if (node == nullptr) {
            continue;
        }
        stack.push_back({node->next, nullptr});
        if (node->kind == 0) {
            add(*node->item);
            continue;
        }
        const CSgmlElement* element = node->start != nullptr ? node->start->element : nullptr;
        if (element != nullptr && (element->flags & kSgmlElemIgnore) != 0) {
            continue;
        }
        if (element != nullptr && (element->flags & kSgmlElemTranslate) != 0) {
            add(*node->start);
            if (node->end != nullptr) {
                stack.push_back({nullptr, node->end});
            }
        }
        stack.push_back({node->child, nullptr});
    }
    return ranges;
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
    // forward through the file, so a range costs no seek of its own.
    constexpr long kWindow = 1L << 20;
    int result = 0;
    std::string window;
    long windowStart = 0;
    std::string buffer;
    for (const CSgmlPos& range : CollectRanges()) {
        if (range.length <= 0) {
            continue;
        }
        if (range.offset < windowStart ||
            range.offset + range.length > windowStart + static_cast<long>(window.size())) {
            window.resize(static_cast<size_t>(std::max(kWindow, range.length)));
            size_t got = std::fseek(file, range.offset, SEEK_SET) == 0
                             ? std::fread(window.data(), 1, window.size(), file)
                             : 0;
            window.resize(got);
            windowStart = range.offset;
            if (static_cast<long>(got) < range.length) {
                result = -2002;
                break;
            }
        }
        buffer.assign(window, static_cast<size_t>(range.offset - windowStart),
                      static_cast<size_t>(range.length));
        result = piece(range.offset, buffer);
        if (result < 0) {
            break;
        }
        result = 0;
    }
    std::fclose(file);
    return result;
}

int CSgmlParser::SegmentText(CSegMgrBase& segmenter, const std::string& documentPath) const {
    if (documentPath.empty()) {
        return -1;
    }
    segmenter.m_nMode |= segflag::kModeTagAware;
    return ExtractText(documentPath, [&segmenter](long offset, const std::string& text) {
        int scanned = segmenter.SegmentPiece(static_cast<int32_t>(offset), text.data(),
                                             static_cast<int32_t>(text.size()), true);
        return scanned < 0 ? scanned : 0;
    });
}
