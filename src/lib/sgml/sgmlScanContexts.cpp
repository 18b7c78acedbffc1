/*
 * Keeps a bounded stack of scanner contexts whose bottom entry survives Pop and Truncate. Reset
 * leaves it empty, so a first Push must supply that entry.
 */
#include "lib/sgml/sgmlScanContexts.h"

#include "lib/sgml/sgmlMessages.h"

void CSgmlScanContexts::Reset() {
    reported_ = false;
    contexts_.clear();
}

bool CSgmlScanContexts::Push(int context) {
    if (static_cast<int>(contexts_.size()) >= kMaxContexts) {
        // Overflow and underflow share this flag: after either one, both stay silent until Reset.
        if (!reported_) {
            reported_ = true;
            log_.Error(sgmlmsg::ContextOverflow());
        }
        return false;
    }
    contexts_.push_back(context);
    return true;
}

int CSgmlScanContexts::Pop() {
    if (contexts_.size() <= 1) {
        if (!reported_) {
            reported_ = true;
            log_.Error(sgmlmsg::ContextUnderflow());
        }
        return contexts_.empty() ? 0 : contexts_.back();
    }
    contexts_.pop_back();
    return contexts_.back();
}

int CSgmlScanContexts::Truncate(int depth) {
    // A depth of 0 or less still keeps one context.
    size_t keep = static_cast<size_t>(depth < 1 ? 1 : depth);
    if (contexts_.size() > keep) {
        contexts_.resize(keep);
    }
    return contexts_.empty() ? 0 : contexts_.back();
}
