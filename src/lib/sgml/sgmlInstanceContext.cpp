/*
 * Turns parser items into builder calls: a tag goes straight through, while adjoining text items
 * grow one pending run. That run is sent when an item of another class arrives or Flush is called,
 * so the last text of the input needs a closing Flush. Nested entity readers share one context,
 * and with it the pending run, the entity depth and the expansion totals.
 */
#include "lib/sgml/sgmlInstanceContext.h"

#include <cstdio>

#include "lib/sgml/sgmlFile.h"
#include "lib/sgml/sgmlMessages.h"

namespace {

// The whole file when it holds at most limit bytes.
bool ReadSmallFile(const std::string& path, size_t limit, std::string* text) {
    long size = 0;
    FILE* file = sgmlfile::OpenRegular(path, &size);
    if (file == nullptr) {
        return false;
    }
    const bool fits = size >= 0 && static_cast<size_t>(size) <= limit;
    if (fits) {
        text->resize(static_cast<size_t>(size));
        // The second resize trims the text to the bytes really read, in case the read comes up
        // short.
        text->resize(std::fread(text->data(), 1, text->size(), file));
    }
    std::fclose(file);
    return fits;
}

}  // namespace

CSgmlInstanceContext::CSgmlInstanceContext(const CSgmlDeclarations& decls, CSgmlLog& log,
                                           CSgmlStructureBuilder& builder)
    : decls_(decls), log_(log), builder_(builder) {}

int CSgmlInstanceContext::ClassOf(int kind) {
    switch (kind) {
        case kSgmlStartTag:
        case kSgmlEndTag:
        case kSgmlNullEndTag:
            return 0;
        case kSgmlMarkup:
            return 2;
        default:
            return 1;
    }
}

// The declared field has meaning only for content kind 0, so the kind is tested first; an
// undeclared name gives false.
bool CSgmlInstanceContext::HasRawContent(const char* name) const {
    const CSgmlElement* element = decls_.FindElement(name);
    return element != nullptr && element->contentKind == 0 &&
           (element->declared == kSgmlCdata || element->declared == kSgmlRcdata);
}

bool CSgmlInstanceContext::EntityMarkup(const char* name, std::string* text) {
    const CSgmlEntity* entity = decls_.GeneralEntities().Find(name);
    // Cannot wrap: a text larger than what is left is refused below, so expanded_ stays within the
    // budget.
    const size_t left = CSgmlDeclarations::kExpansionBudget - expanded_;
    if (entity == nullptr) {
        return false;
    }
    if (entity->type == kSgmlEntText) {
        *text = entity->text;
    } else if (entity->type != kSgmlEntExternal ||
               !ReadSmallFile(sgmlfile::Resolve(entity->baseDir, entity->text), left, text)) {
        return false;
    }
    // Only accepted texts are charged. On refusal the output string may already be filled, so
    // callers go by the result.
    if (text->find('<') == std::string::npos || text->size() > left ||
        expansions_ >= kMaxExpansions) {
        return false;
    }
    expanded_ += text->size();
    ++expansions_;
    return true;
}

void CSgmlInstanceContext::BeginEntity(const SgmlInstItem& reference) {
    // Only the outermost reference is kept. A reference inside an entity text has offsets of that
    // text, not of the file.
    if (entityDepth_++ == 0) {
        reference_ = reference;
    }
}

void CSgmlInstanceContext::EndEntity() {
    --entityDepth_;
}

void CSgmlInstanceContext::ProcessItem(const SgmlInstItem& given) {
    SgmlInstItem item = given;
    if (entityDepth_ > 0) {
        const bool tag = item.kind == kSgmlStartTag || item.kind == kSgmlEndTag;
        // For a reference at offset 100 with length 4, a start tag lands at 100 and an end tag at
        // 104, both with length 0, and text covers 100 to 104.
        item.offset = reference_.offset + (item.kind == kSgmlEndTag ? reference_.length : 0);
        item.length = tag ? 0 : reference_.length;
        item.line = reference_.line;
    }
    // Pending text must reach the builder before the tag that follows it. Markup counts as a class
    // too, so a comment between two texts splits them into two runs.
    if (pending_ && ClassOf(item.kind) != ClassOf(pendingKind_)) {
        Flush();
    }
    if (item.kind == kSgmlStartTag || item.kind == kSgmlEndTag || item.kind == kSgmlNullEndTag) {
        CSgmlTag tag;
        tag.offset = item.offset;
        tag.length = item.length;
        tag.line = item.line;
        tag.kind = item.kind;
        tag.net = item.net;
        tag.name = item.name;
        // An end tag without a name keeps a null element and gives no warning.
        tag.element = item.name != nullptr ? decls_.FindElement(item.name) : nullptr;
        if (tag.element == nullptr && item.name != nullptr) {
            log_.StructureWarning(sgmlmsg::AtLine(sgmlmsg::DocumentName(), item.line) +
                                  sgmlmsg::UndefinedTag() + (item.name ? item.name : "") + ")\r\n");
        }
        builder_.Add(tag);
        return;
    }
    if (!pending_) {
        pending_ = true;
        pendingKind_ = item.kind;
        pendingOffset_ = item.offset;
        pendingLine_ = item.line;
        pendingBlank_ = true;
    }
    pendingEnd_ = item.offset + item.length;
    // One item that is not blank makes the whole run count as not blank.
    pendingBlank_ = pendingBlank_ && item.blank;
}

void CSgmlInstanceContext::Flush() {
    if (!pending_) {
        return;
    }
    pending_ = false;
    // A pending run of other markup ends here unsent; it served only to separate the texts around
    // it.
    if (ClassOf(pendingKind_) != 1) {
        return;
    }
    CSgmlTag run;
    run.offset = pendingOffset_;
    run.length = pendingEnd_ - pendingOffset_;
    run.line = pendingLine_;
    run.kind = kSgmlData;
    run.blank = pendingBlank_;
    builder_.Add(run);
}
