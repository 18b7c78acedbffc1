#include "lib/sgml/sgmlInstanceReader.h"

#include "lib/sgml/sgmlInstanceRun.h"
#include "lib/sgml/sgmlMessages.h"

CSgmlInstanceReader::CSgmlInstanceReader(CSgmlNamePool& names, CSgmlLog& log,
                                         CSgmlInstanceContext* context)
    : names_(names), log_(log), context_(context) {}

int CSgmlInstanceReader::Read(FILE* file, long offset, long line, const std::string& displayName) {
    displayName_ = displayName;
    line_ = line;
    offset_ = offset;
    tokenOffset_ = offset;
    tokenText_ = nullptr;
    tokenLength_ = 0;
    stop_ = false;
    contextReported_ = false;
    contexts_.clear();
    ignoreDepth = 0;
    return SgmlInstanceRun(*this, file);
}

void CSgmlInstanceReader::Advance(const char* text, int length) {
    tokenOffset_ = offset_;
    tokenText_ = text;
    tokenLength_ = length;
    offset_ += length;
    long lf = 0;
    long cr = 0;
    for (int i = 0; i < length; ++i) {
        lf += text[i] == '\n';
        cr += text[i] == '\r';
    }
    line_ += lf > cr ? lf : cr;
}

void CSgmlInstanceReader::Unread(const char* text, int length) {
    tokenLength_ -= length;
    offset_ -= length;
    long lf = 0;
    long cr = 0;
    for (int i = 0; i < length; ++i) {
        lf += text[i] == '\n';
        cr += text[i] == '\r';
    }
    line_ -= lf > cr ? lf : cr;
}

SgmlInstTok CSgmlInstanceReader::Token(int kind, bool blank) const {
    return SgmlInstTok{tokenOffset_, tokenLength_, kind, nullptr, blank};
}

void CSgmlInstanceReader::Item(const SgmlInstTok& token) {
    if (context_ != nullptr) {
        context_->ProcessItem(
            SgmlInstItem{token.offset, token.length, token.kind, token.name, token.blank});
    }
}

void CSgmlInstanceReader::SyntaxError(std::string_view message) {
    std::string_view token = tokenText_ == nullptr || tokenLength_ <= 0
                                 ? std::string_view()
                                 : std::string_view(tokenText_, static_cast<size_t>(tokenLength_));
    log_.SyntaxError(displayName_, line_, token, message);
}

int CSgmlInstanceReader::PushContext(int context) {
    if (static_cast<int>(contexts_.size()) >= kMaxContexts) {
        if (!contextReported_) {
            contextReported_ = true;
            log_.Error(sgmlmsg::ContextOverflow());
        }
        stop_ = true;
        return 0;
    }
    contexts_.push_back(context);
    return 1;
}

int CSgmlInstanceReader::PopContext() {
    if (contexts_.size() <= 1) {
        if (!contextReported_) {
            contextReported_ = true;
            log_.Error(sgmlmsg::ContextUnderflow());
        }
        return contexts_.empty() ? 0 : contexts_.back();
    }
    contexts_.pop_back();
    return contexts_.back();
}
