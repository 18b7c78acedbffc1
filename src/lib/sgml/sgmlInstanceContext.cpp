#include "lib/sgml/sgmlInstanceContext.h"

#include "lib/sgml/sgmlMessages.h"

CSgmlInstanceContext::CSgmlInstanceContext(const CSgmlDeclarations& decls, CSgmlLog& log)
    : decls_(decls), log_(log) {}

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

void CSgmlInstanceContext::ProcessItem(const SgmlInstItem& item) {
    if (pending_ && ClassOf(item.kind) != ClassOf(pendingKind_)) {
        Flush();
    }
    if (item.kind == kSgmlStartTag || item.kind == kSgmlEndTag) {
        CSgmlTag& tag = items_.emplace_back();
        tag.offset = item.offset;
        tag.length = item.length;
        tag.kind = item.kind;
        tag.name = item.name;
        tag.element = item.name != nullptr ? decls_.FindElement(item.name) : nullptr;
        if (tag.element == nullptr) {
            log_.StructureWarning(sgmlmsg::UndefinedTag() + (item.name ? item.name : "") + ")\r\n");
        }
        return;
    }
    if (!pending_) {
        pending_ = true;
        pendingKind_ = item.kind;
        pendingOffset_ = item.offset;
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
    CSgmlTag& run = items_.emplace_back();
    run.offset = pendingOffset_;
    run.length = pendingEnd_ - pendingOffset_;
    run.kind = kSgmlData;
    run.blank = pendingBlank_;
}

void CSgmlInstanceContext::Clear() {
    items_.clear();
    pending_ = false;
}
