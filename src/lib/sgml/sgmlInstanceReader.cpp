/*
 * Sits between the generated scanner and parser and the instance context, tracking the byte offset
 * and line of the current token and handing finished items on. An entity reference whose text
 * holds markup is replaced by the items of a nested reader, which shares the name pool, log and
 * context. Read and ReadText both reset the scan state through Begin before the parser runs.
 */
#include "lib/sgml/sgmlInstanceReader.h"

#include "lib/sgml/sgmlInstanceRun.h"
#include "lib/sgml/sgmlLineEnds.h"

CSgmlInstanceReader::CSgmlInstanceReader(CSgmlNamePool& names, CSgmlLog& log,
                                         CSgmlInstanceContext* context, int entityDepth)
    : names_(names),
      log_(log),
      context_(context),
      entityDepth_(entityDepth),
      script_(names.Intern("SCRIPT")),
      style_(names.Intern("STYLE")),
      contexts_(log) {}

int CSgmlInstanceReader::Read(FILE* file, long offset, long line, const std::string& displayName) {
    Begin(offset, line, displayName);
    return SgmlInstanceRun(*this, file);
}

int CSgmlInstanceReader::ReadText(std::string_view text, long line,
                                  const std::string& displayName) {
    Begin(0, line, displayName);
    return SgmlInstanceRun(*this, nullptr, text);
}

void CSgmlInstanceReader::Begin(long offset, long line, const std::string& displayName) {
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
}

// Takes the tail of the current token back: returning 2 bytes of a 5-byte token leaves length 3
// and moves offset_ back by 2, while the token's start stays. The text must be exactly the
// returned bytes, or the line count drifts.
void CSgmlInstanceReader::Unread(const char* text, int length) {
    tokenLength_ -= length;
    offset_ -= length;
    line_ -= SgmlLineEnds(text, length);
}

SgmlInstTok CSgmlInstanceReader::Token(int kind, bool blank) const {
    return SgmlInstTok{tokenOffset_, tokenLength_, tokenLine_, kind, nullptr, blank, false};
}

void CSgmlInstanceReader::Item(const SgmlInstTok& token) {
    if (context_ == nullptr) {
        return;
    }
    if (token.kind == kSgmlEntityRef && ReadEntityMarkup(token)) {
        return;
    }
    context_->ProcessItem(token);
}

// Needs at least one byte, the leading "&". Both "&amp;" and "&amp" ended by a line feed look up
// "amp".
const char* CSgmlInstanceReader::EntityName(const char* text, int length) const {
    std::string_view name(text, static_cast<size_t>(length));
    name.remove_prefix(1);
    if (!name.empty() && (name.back() == ';' || name.back() == '\n')) {
        name.remove_suffix(1);
    }
    return names_.Find(name);
}

bool CSgmlInstanceReader::ReadEntityMarkup(const SgmlInstTok& reference) {
    // The depth limit also ends an entity that refers to itself: readers at depth 0 to 15 may
    // expand, and at 16 the reference stays a plain item.
    if (reference.name == nullptr || entityDepth_ >= kMaxEntityDepth) {
        return false;
    }
    std::string text;
    if (!context_->EntityMarkup(reference.name, &text)) {
        return false;
    }
    context_->BeginEntity(reference);
    CSgmlInstanceReader nested(names_, log_, context_, entityDepth_ + 1);
    const int rc = nested.ReadText(text, reference.line, displayName_);
    context_->EndEntity();
    // A failed nested parse stops the outer one too. The result is still true, because the
    // reference has already been replaced by items.
    stop_ = stop_ || rc != 0;
    return true;
}

bool CSgmlInstanceReader::RawContentFollows() {
    // The name is cleared as it is taken, so one start tag can switch to raw content only once.
    // SCRIPT and STYLE qualify even when undeclared or without a context.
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
    // Compares interned addresses, and has meaning only after RawContentFollows returned true and
    // set rawName_.
    return names_.Find(std::string_view(text, static_cast<size_t>(length))) == rawName_;
}

void CSgmlInstanceReader::SyntaxError(std::string_view message) {
    // The token is empty before the first Advance or when Unread has taken all of it back.
    std::string_view token = tokenText_ == nullptr || tokenLength_ <= 0
                                 ? std::string_view()
                                 : std::string_view(tokenText_, static_cast<size_t>(tokenLength_));
    log_.SyntaxError(displayName_, line_, token, message);
}

int CSgmlInstanceReader::PushContext(int context) {
    // A refused push sets the stop flag as well as returning 0, so the parse ends even if the
    // scanner ignores the result.
    if (!contexts_.Push(context)) {
        stop_ = true;
        return 0;
    }
    return 1;
}

int CSgmlInstanceReader::PopContext() {
    return contexts_.Pop();
}
