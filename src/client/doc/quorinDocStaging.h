// A headless sentence store beside a document's own, into which a file is
// opened first: only a load that succeeded there replaces the document's
// contents, so a file that breaks off half-way leaves the document as it
// was.
#pragma once

#include "client/modules/data/store/dataNBase.h"

class CdataAppParam;
class CdataNIo;
class CmsgApi;

class CquorinDocStaging {
  public:
    // The store takes the document's direction and the program's folders.
    CquorinDocStaging(bool englishToJapanese, CdataAppParam& app, CmsgApi* messages);

    // 0, or the store's initialisation failure.
    short Init();
    CdataNBase& Store() { return store_; }
    CdataNIo& Io() { return *store_.GetIo(); }
    // Hands every loaded element over to the target, which holds none, without
    // copying them; the target's import/export object takes the import kind
    // and extension of the load.
    short MoveInto(CdataNBase& target);

  private:
    CdataNBase store_;
    const bool englishToJapanese_;
    CdataAppParam& app_;
    CmsgApi* messages_;
};
