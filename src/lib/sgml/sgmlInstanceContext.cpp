#include "lib/sgml/sgmlInstanceContext.h"

#include "lib/sgml/sgmlMessages.h"

CSgmlInstanceContext::CSgmlInstanceContext(const CSgmlDeclarations& decls, CSgmlLog& log,
                                           CSgmlStructureBuilder& builder)
    : decls_(decls), log_(log), builder_(builder) {}

int CSgmlInstanceContext::ClassOf(int kind) {
    switch (kind) {
        case kSgmlStartTag:
        case kSgmlEndTag:
            return 0;
        case kSgmlNullEndTag:
            return 3;
        case kSgmlMarkup:
            return 2;
        default:
            return 1;
    }
}

bool CSgmlInstanceContext::HasRawContent(const char* name) const {
    const CSgmlElement* element = decls_.FindElement(name);
    return element != nullptr && element->contentKind == 0 &&
           (element->declared == kSgmlCdata || element->declared == kSgmlRcdata);
}

void CSgmlInstanceContext::ProcessItem(const SgmlInstItem& item) {
    if (pending_ && ClassOf(item.kind) != ClassOf(pendingKind_)) {
        Flush();
    }
    if (item.kind == kSgmlStartTag || item.kind == kSgmlEndTag) {
        CSgmlTag tag;
        tag.offset = item.offset;
        tag.length = item.length;
        tag.line = item.line;
        tag.kind = item.kind;
        tag.name = item.name;
        tag.element = item.name != nullptr ? decls_.FindElement(item.name) : nullptr;
        if (tag.element == nullptr) {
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
    pendingBlank_ = pendingBlank_ && item.blank;
}

void CSgmlInstanceContext::Flush() {
    if (!pending_) {
        return;
    }
    pending_ = false;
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
