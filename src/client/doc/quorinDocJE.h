// The Japanese-to-English bilingual document.
#pragma once

#include "client/doc/quorinDoc.h"

class CquorinDocJE : public CquorinDoc {
  public:
    explicit CquorinDocJE(CdataAppParam& app) : CquorinDoc(app, 1) {}
};
