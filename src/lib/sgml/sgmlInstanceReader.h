// Reads a document instance from its recorded offset to the end. A generated
// scanner feeds an LALR(1) parser; every tag, text piece and piece of markup
// becomes an item with its byte offset and length in the file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lib/sgml/sgmlInstanceContext.h"
#include "lib/sgml/sgmlLineEnds.h"
#include "lib/sgml/sgmlLog.h"
#include "lib/sgml/sgmlNamePool.h"
#include "lib/sgml/sgmlScanContexts.h"

// A token of the instance scanner is an item as the parser reports it.
using SgmlInstTok = SgmlInstItem;

class CSgmlInstanceReader {
  public:
    static constexpr long kMaxLiteral = 1024;

    // context null: parse only, collect nothing. entityDepth: how many
    // entity references the text read lies inside.
    CSgmlInstanceReader(CSgmlNamePool& names, CSgmlLog& log, CSgmlInstanceContext* context,
                        int entityDepth = 0);

    // Parses the open file, positioned at offset; line continues the count of
    // the prolog. Result 0 accepted, 1 aborted, 2 stack overflow.
    int Read(FILE* file, long offset, long line, const std::string& displayName);
    // The same over text in memory (an entity's replacement text).
    int ReadText(std::string_view text, long line, const std::string& displayName);

    // --- used by the generated scanner and parser ---
    // Runs for every token; inline, as the scanner's own code.
    void Advance(const char* text, int length) {
        AdvanceOnLine(text, length);
        line_ += SgmlLineEnds(text, length);
    }
    // The same for a token that holds no line end.
    void AdvanceOnLine(const char* text, int length) {
        tokenOffset_ = offset_;
        tokenLine_ = line_;
        tokenText_ = text;
        tokenLength_ = length;
        offset_ += length;
    }
    void Unread(const char* text, int length);
    SgmlInstTok Token(int kind, bool blank = false) const;
    const char* Intern(const char* text, int length) {
        return names_.Intern(std::string_view(text, static_cast<size_t>(length)));
    }
    // The name of "&name;" when a declaration knows it, else null.
    const char* EntityName(const char* text, int length) const;
    void Item(const SgmlInstTok& token);
    void SyntaxError(std::string_view message);
    void PlainError(std::string_view message) { log_.Error(message); }
    int PushContext(int context);
    int PopContext();
    void Stop() { stop_ = true; }
    bool Stopped() const { return stop_; }
    // The tag being scanned; after a start tag of SCRIPT, STYLE or an
    // element declared CDATA or RCDATA its content is read as data up to its
    // own end tag.
    void OpenTag(bool start) {
        tagIsStart_ = start;
        tagName_ = nullptr;
    }
    void TagName(const char* name) { tagName_ = name; }
    bool RawContentFollows();
    bool NullEndTagOpen() const { return context_ != nullptr && context_->NullEndTagOpen(); }
    bool EndsRawContent(const char* text, int length) const;
    int ignoreDepth = 0;

  private:
    CSgmlNamePool& names_;
    CSgmlLog& log_;
    // An entity whose text holds markup is read as part of the document, its
    // items standing at the reference; false when the reference is left as
    // text.
    bool ReadEntityMarkup(const SgmlInstTok& reference);
    void Begin(long offset, long line, const std::string& displayName);

    // Entities nested deeper than this are left as references.
    static constexpr int kMaxEntityDepth = 16;

    CSgmlInstanceContext* context_;
    int entityDepth_;
    std::string displayName_;
    long line_ = 1;
    long offset_ = 0;
    long tokenOffset_ = 0;
    long tokenLine_ = 1;
    const char* tokenText_ = nullptr;
    int tokenLength_ = 0;
    bool stop_ = false;
    bool tagIsStart_ = false;
    const char* tagName_ = nullptr;
    const char* rawName_ = nullptr;
    const char* script_;
    const char* style_;
    CSgmlScanContexts contexts_;
};
