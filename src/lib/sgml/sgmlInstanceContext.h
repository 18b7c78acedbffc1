// Collects the items of a document instance as the instance parser reduces
// them: tags go into the item list at once (with their declarations), runs of
// text items are merged into one data run, other markup is dropped.
#pragma once

#include <string>
#include <vector>

#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlItems.h"
#include "lib/sgml/sgmlLog.h"

// One item as the parser reports it.
struct SgmlInstItem {
    long offset;
    long length;
    int kind;
    const char* name;  // interned tag name
    bool blank;
};

class CSgmlInstanceContext {
  public:
    CSgmlInstanceContext(const CSgmlDeclarations& decls, CSgmlLog& log);

    void ProcessItem(const SgmlInstItem& item);
    // Ends the pending text run.
    void Flush();

    std::vector<CSgmlTag>& Items() { return items_; }
    void Reserve(size_t count) { items_.reserve(count); }
    void Clear();

  private:
    static int ClassOf(int kind);

    const CSgmlDeclarations& decls_;
    CSgmlLog& log_;
    std::vector<CSgmlTag> items_;
    bool pending_ = false;
    int pendingKind_ = 0;
    long pendingOffset_ = 0;
    long pendingEnd_ = 0;
    bool pendingBlank_ = true;
};
