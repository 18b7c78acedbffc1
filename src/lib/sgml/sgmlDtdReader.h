// Reads one declaration file: the prolog of a document (up to the first
// character of its instance) or a DTD file. A generated scanner with a stack
// of entity inputs feeds an LALR(1) parser; the declarations go into
// CSgmlDeclarations, messages into CSgmlLog.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlLog.h"
#include "lib/sgml/sgmlScanContexts.h"

// Chunks of a literal: text, or a parameter-entity reference ("%name;").
struct SgmlLiteral {
    std::vector<std::pair<bool, std::string>> chunks;  // (is reference, text)
};

class CSgmlDtdReader {
  public:
    static constexpr size_t kMaxEntityDepth = 16;
    static constexpr int kMaxMarkedSections = 20;
    static constexpr size_t kMaxReference = 1024;

    CSgmlDtdReader(CSgmlDeclarations& decls, CSgmlLog& log, bool suppressBuild);

    // Parses the open file. Result 0 accepted, 1 aborted after a syntax
    // error, 2 parser stack overflow. The caller closes the file. Files the
    // declarations name resolve against baseDir ("": the folder of path).
    // In a document the first character that is not a declaration starts
    // the instance; in a DTD file it is a syntax error.
    int Read(FILE* file, const std::string& path, const std::string& displayName,
             const std::string& baseDir = std::string(), bool isDocument = true);
    bool IsDocument() const { return isDocument_; }

    // Byte offset of the first character of the instance, -1 when the file
    // ended without one.
    long InstanceOffset() const { return instanceOffset_; }
    // Line of the scanner when it stopped.
    long Line() const { return line_; }

    // --- used by the generated scanner and parser ---
    CSgmlDeclarations& Decls() { return decls_; }
    bool Suppressed() const { return suppress_; }
    void SyntaxError(std::string_view message);
    void PlainError(std::string_view message) { log_.Error(message); }
    void Warning(std::string_view message) { log_.Warning(message); }

    // Token accounting; offsets advance only while reading the file itself.
    void Advance(const char* text, int length);
    void Unread(const char* text, int length);
    long TokenOffset() const { return tokenOffset_; }

    void SetInstanceOffset(long offset) { instanceOffset_ = offset; }
    void Stop() { stop_ = true; }
    bool Stopped() const { return stop_; }

    // Lexical context stack.
    int PushContext(int context);  // false/0 on overflow
    int PopContext();              // the context now on top
    int Depth() const { return contexts_.Depth(); }
    int TruncateContexts(int depth) { return contexts_.Truncate(depth); }

    // Error recovery: after a syntax error whose token was not the ">" of a
    // declaration, the scanner skips the rest of the bad declaration before
    // it reads the next token.
    void BeginRecovery(bool skip) { recoverPending_ = skip; }
    bool TakeRecovery() {
        bool pending = recoverPending_;
        recoverPending_ = false;
        return pending;
    }

    // A stable copy of token text for the parser's values (one file).
    const char* Keep(const char* text, int length);
    SgmlLiteral* NewLiteral();
    // The literal's text: references to internal parameter entities are
    // replaced by their text, others stay as written.
    std::string Join(const SgmlLiteral* literal);
    void DeclareEntity(SgmlEntityKind kind, const char* name, int type, const char* text);
    void SetDoctype(const char* name, const char* externalId);
    // Takes expansion budget; reports once per file when it is used up.
    bool Charge(size_t bytes);

    // Entity inputs above the file.
    struct Input {
        void* buffer = nullptr;  // the scanner's buffer of this level
        void* below = nullptr;   // the buffer to return to
        FILE* file = nullptr;
        std::string text;
        std::string baseDir;
    };
    std::vector<Input>& Inputs() { return inputs_; }
    const std::string& BaseDir() const {
        return inputs_.empty() ? baseDir_ : inputs_.back().baseDir;
    }

    // Marked sections and the document-type mark.
    bool doctypeSeen = false;
    bool sectionIgnore = false;  // keyword seen for the section being opened
    int includeSections = 0;
    int ignoreDepth = 0;
    // Context depth of the markup declaration being read (0 between
    // declarations) and of the document type declaration; where recovery
    // returns to; the last token passed to the parser.
    int declDepth = 0;
    int doctypeDepth = 0;
    int recoverDepth = 0;
    int lastToken = 0;

  private:
    CSgmlDeclarations& decls_;
    CSgmlLog& log_;
    bool suppress_;
    std::string displayName_;
    std::string baseDir_;
    long line_ = 1;
    long offset_ = 0;
    long tokenOffset_ = 0;
    // A copy: the scanner frees an entity's buffer when the entity ends, and
    // an error reported after that still names the token.
    std::string tokenText_;
    long instanceOffset_ = -1;
    bool stop_ = false;
    bool budgetReported_ = false;
    bool isDocument_ = true;
    bool recoverPending_ = false;
    CSgmlScanContexts contexts_;
    std::vector<Input> inputs_;
    std::deque<SgmlLiteral> literals_;
    std::deque<std::string> kept_;
};
