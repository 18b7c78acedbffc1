#include "lib/sgml/sgmlInstanceReader.h"

#include "lib/sgml/sgmlInstanceRun.h"
#include "lib/sgml/sgmlLineEnds.h"

CSgmlInstanceReader::CSgmlInstanceReader(CSgmlNamePool& names, CSgmlLog& log,
                                         CSgmlInstanceContext* context)
    : names_(names), log_(log), context_(context), contexts_(log) {}

int CSgmlInstanceReader::Read(FILE* file, long offset, long line, const std::string& displayName) {
    displayName_ = displayName;
    line_ = line;
    offset_ = offset;
    tokenOffset_ = offset;
    tokenText_ = nullptr;
    tokenLength_ = 0;
    stop_ = false;
    contexts_.Reset();
    ignoreDepth = 0;
    return SgmlInstanceRun(*this, file);
}

void CSgmlInstanceReader::Advance(const char* text, int length) {
    tokenOffset_ = offset_;
    tokenText_ = text;
    tokenLength_ = length;
    offset_ += length;
    line_ += SgmlLineEnds(text, length);
}

void CSgmlInstanceReader::Unread(const char* text, int length) {
    tokenLength_ -= length;
    offset_ -= length;
    line_ -= SgmlLineEnds(text, length);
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
    if (!contexts_.Push(context)) {
        stop_ = true;
        return 0;
    }
    return 1;
}

int CSgmlInstanceReader::PopContext() {
    return contexts_.Pop();
}
