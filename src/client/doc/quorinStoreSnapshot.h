// A copy of every element of a sentence store, taken before an operation
// that may fail half-way (an insert), and put back when it did: the store
// then holds what it held before, engine results included (the work file
// they live in is not touched).
#pragma once

#include "client/modules/data/store/dataNSentList.h"

class CdataNBase;

class CquorinStoreSnapshot {
  public:
    // 0, or the store's failure (nothing taken).
    short Take(CdataNBase& store);
    // Replaces the store's elements with the copy and forgets its undo step.
    short Restore(CdataNBase& store);

    // Removes every element of the store without renewing its work file,
    // so that a snapshot's engine results stay readable.
    static void Empty(CdataNBase& store);

  private:
    CdataNSentList elements_;
    bool modified_ = false;
};
