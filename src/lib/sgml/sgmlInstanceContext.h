// Collects the items of a document instance as the instance parser reduces
// them and passes them on to the structure builder: tags at once (with their
// declarations), runs of text items merged into one data run; other markup
// is dropped.
#pragma once

#include <string>

#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlItems.h"
#include "lib/sgml/sgmlLog.h"
#include "lib/sgml/sgmlStructureBuilder.h"

// One item as the parser reports it.
struct SgmlInstItem {
    long offset;
    long length;
    long line;
    int kind;
    const char* name;  // interned tag name
    bool blank;
    bool net;  // a start tag closed by "/": the next "/" in content ends it
};

class CSgmlInstanceContext {
  public:
    CSgmlInstanceContext(const CSgmlDeclarations& decls, CSgmlLog& log,
                         CSgmlStructureBuilder& builder);

    void ProcessItem(const SgmlInstItem& item);
    // Ends the pending text run.
    void Flush();
    void Clear() { pending_ = false; }
    // An element opened by a start tag closed by "/" is open: a "/" in
    // content is its null end tag.
    bool NullEndTagOpen() const { return builder_.NullEndTagOpen(); }
    // The element of that name is declared with CDATA or RCDATA content.
    bool HasRawContent(const char* name) const;

    // Entity texts read as markup in one parse at the most; each costs a
    // scanner, so a fan of entities that multiply cannot stall the parse.
    static constexpr int kMaxExpansions = 10000;

    // The replacement text of the general entity (an external entity's file)
    // when it holds markup ("<"); false for other entities, and once the
    // expansion budget or count of the parse is spent.
    bool EntityMarkup(const char* name, std::string* text);
    // Between these, the items come from the text of the entity named by
    // the reference: they are placed at the reference, tags at its two
    // ends and text over it, so that offsets stay those of the file.
    void BeginEntity(const SgmlInstItem& reference);
    void EndEntity();

  private:
    static int ClassOf(int kind);

    const CSgmlDeclarations& decls_;
    CSgmlLog& log_;
    CSgmlStructureBuilder& builder_;
    bool pending_ = false;
    int pendingKind_ = 0;
    long pendingOffset_ = 0;
    long pendingEnd_ = 0;
    long pendingLine_ = 0;
    bool pendingBlank_ = true;
    int entityDepth_ = 0;
    SgmlInstItem reference_{};
    size_t expanded_ = 0;
    int expansions_ = 0;
};
