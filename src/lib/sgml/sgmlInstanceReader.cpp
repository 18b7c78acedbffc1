#include "lib/sgml/sgmlInstanceReader.h"

#include "lib/sgml/sgmlInstanceRun.h"
#include "lib/sgml/sgmlLineEnds.h"

CSgmlInstanceReader::CSgmlInstanceReader(CSgmlNamePool& names, CSgmlLog& log,
                                         CSgmlInstanceContext* context)
    : names_(names),
      log_(log),
      context_(context),
      script_(names.Intern("SCRIPT")),
      style_(names.Intern("STYLE")),
      contexts_(log) {}

int CSgmlInstanceReader::Read(FILE* file, long offset, long line, const std::string& displayName) {
    displayName_ = displayName;
    line_ = line;
    offset_ = offset;
    tokenOffset_ = offset;
    tokenText_ = nullptr;
    tokenLength_ = 0;
    stop_ = false;
    tagIsStart_ = false;
    tagName_ = nullptr;
    rawName_ = nullptr;
    contexts_.Reset();
    ignoreDepth = 0;
    return SgmlInstanceRun(*this, file);
}

void CSgmlInstanceReader::Unread(const char* text, int length) {
    tokenLength_ -= length;
    offset_ -= length;
    line_ -= SgmlLineEnds(text, length);
}

SgmlInstTok CSgmlInstanceReader::Token(int kind, bool blank) const {
    return SgmlInstTok{tokenOffset_, tokenLength_, tokenLine_, kind, nullptr, blank};
}

void CSgmlInstanceReader::Item(const SgmlInstTok& token) {
    if (context_ != nullptr) {
        context_->ProcessItem(token);
    }
}

bool CSgmlInstanceReader::RawContentFollows() {
    const char* name = tagIsStart_ ? tagName_ : nullptr;
    tagName_ = nullptr;
    if (name == nullptr || (name != script_ && name != style_ &&
                            (context_ == nullptr || !context_->HasRawContent(name)))) {
        return false;
    }
    rawName_ = name;
    return true;
}

bool CSgmlInstanceReader::EndsRawContent(const char* text, int length) const {
    return names_.Find(std::string_view(text, static_cast<size_t>(length))) == rawName_;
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
