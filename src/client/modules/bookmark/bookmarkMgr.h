// Asked by the editor's bookmark command before it marks a range of
// sentences: bookmarks are limited to 10,000 per document.
#pragma once

#include <cstdint>

class CdataNBase;

class CbookmarkMgr {
  public:
    static constexpr int kLimit = 10000;

    CbookmarkMgr() = default;
    virtual ~CbookmarkMgr() = default;

    // 0: the range may be marked; 1: the limit would be passed; 2: the range
    // is not a range of sentences.
    int CanAdd(int first, int last) const;
    // Counts the sentences of the store that carry the current category's
    // mark; called when the active document or its marks change.
    void Recount(CdataNBase& store);
    int32_t GetCount() const { return count_; }

  private:
    int32_t count_ = 0;
};
