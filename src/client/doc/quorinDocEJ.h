// The English-to-Japanese bilingual document.
#pragma once

#include "client/doc/quorinDoc.h"

class CquorinDocEJ : public CquorinDoc {
  public:
    explicit CquorinDocEJ(CdataAppParam& app) : CquorinDoc(app, 0) {}
};
