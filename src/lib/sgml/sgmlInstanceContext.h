// Collects the items of a document instance as the instance parser reduces
// them and passes them on to the structure builder: tags at once (with their
// declarations), runs of text items merged into one data run; other markup
// is dropped.
#pragma once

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
};

class CSgmlInstanceContext {
  public:
    CSgmlInstanceContext(const CSgmlDeclarations& decls, CSgmlLog& log,
                         CSgmlStructureBuilder& builder);

    void ProcessItem(const SgmlInstItem& item);
    // Ends the pending text run.
    void Flush();
    void Clear() { pending_ = false; }
    // The element of that name is declared with CDATA or RCDATA content.
    bool HasRawContent(const char* name) const;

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
};
