/*
 * Keeps the state that the generated scanner and parser share while one declaration file is read,
 * and passes their results to the declarations. Read sets the state back, runs the parser and then
 * frees the literals and kept texts, so pointers to these are good only during the run. Messages
 * take their place from the token calls.
 */
#include "lib/sgml/sgmlDtdReader.h"

#include <algorithm>

#include "lib/sgml/sgmlDtdRun.h"
#include "lib/sgml/sgmlFile.h"
#include "lib/sgml/sgmlLineEnds.h"
#include "lib/sgml/sgmlMessages.h"

CSgmlDtdReader::CSgmlDtdReader(CSgmlDeclarations& decls, CSgmlLog& log, bool suppressBuild)
    : decls_(decls), log_(log), suppress_(suppressBuild), contexts_(log) {}

int CSgmlDtdReader::Read(FILE* file, const std::string& path, const std::string& displayName,
                         const std::string& baseDir, bool isDocument) {
    displayName_ = displayName;
    isDocument_ = isDocument;
    recoverPending_ = false;
    declDepth = 0;
    doctypeDepth = 0;
    recoverDepth = 0;
    lastToken = 0;
    baseDir_ = baseDir.empty() ? sgmlfile::DirOf(path) : baseDir;
    line_ = 1;
    offset_ = 0;
    tokenOffset_ = 0;
    tokenText_.clear();
    instanceOffset_ = -1;
    stop_ = false;
    budgetReported_ = false;
    contexts_.Reset();
    doctypeSeen = false;
    sectionIgnore = false;
    includeSections = 0;
    ignoreDepth = 0;
    int result = SgmlDtdRun(*this, file);
    literals_.clear();
    kept_.clear();
    return result;
}

void CSgmlDtdReader::SyntaxError(std::string_view message) {
    log_.SyntaxError(displayName_, line_, tokenText_, message);
}

void CSgmlDtdReader::Advance(const char* text, int length) {
    // The token starts where the one before ended: at offset 100 a token of 5 bytes gets 100 and
    // leaves 105. Inside an entity the line and offset stand still.
    tokenOffset_ = offset_;
    tokenText_.assign(text, static_cast<size_t>(length));
    if (!inputs_.empty()) {
        return;
    }
    offset_ += length;
    line_ += SgmlLineEnds(text, length);
}

void CSgmlDtdReader::Unread(const char* text, int length) {
    // Without the min, giving back more than the token holds would wrap the unsigned size.
    tokenText_.resize(tokenText_.size() - std::min(tokenText_.size(), static_cast<size_t>(length)));
    if (!inputs_.empty()) {
        return;
    }
    offset_ -= length;
    line_ -= SgmlLineEnds(text, length);
}

int CSgmlDtdReader::PushContext(int context) {
    if (!contexts_.Push(context)) {
        stop_ = true;
        return 0;
    }
    return 1;
}

int CSgmlDtdReader::PopContext() {
    return contexts_.Pop();
}

const char* CSgmlDtdReader::Keep(const char* text, int length) {
    return kept_.emplace_back(text, static_cast<size_t>(length)).c_str();
}

SgmlLiteral* CSgmlDtdReader::NewLiteral() {
    return &literals_.emplace_back();
}

std::string CSgmlDtdReader::Join(const SgmlLiteral* literal) {
    std::string text;
    if (literal == nullptr) {
        return text;
    }
    for (const auto& [isReference, chunk] : literal->chunks) {
        const CSgmlEntity* entity = isReference ? decls_.FindParamEntity(chunk) : nullptr;
        // Charge comes last, so budget is spent only on a text that is put in. An unknown entity,
        // one of another type or a refused charge leaves the reference as written.
        if (entity != nullptr && entity->type == kSgmlEntText && Charge(entity->text.size())) {
            text += entity->text;
        } else {
            text += chunk;
        }
    }
    return text;
}

void CSgmlDtdReader::DeclareEntity(SgmlEntityKind kind, const char* name, int type,
                                   const char* text) {
    if (suppress_ || name == nullptr) {
        return;
    }
    // The entity remembers the base folder of the innermost open input, or the file's own when
    // there is none.
    decls_.DeclareEntity(kind, name, static_cast<SgmlEntityType>(type), text ? text : "",
                         BaseDir());
}

void CSgmlDtdReader::SetDoctype(const char* name, const char* externalId) {
    if (suppress_ || name == nullptr) {
        return;
    }
    if (!decls_.SetDoctype(name, externalId ? externalId : "")) {
        log_.Error(sgmlmsg::DoctypeTooLong());
    }
}

bool CSgmlDtdReader::Charge(size_t bytes) {
    // The used budget is kept in the declarations and carries over from file to file, while Read
    // resets the reported flag.
    if (decls_.ChargeExpansion(bytes)) {
        return true;
    }
    if (!budgetReported_) {
        budgetReported_ = true;
        log_.Error(sgmlmsg::EntityBudget());
    }
    return false;
}
