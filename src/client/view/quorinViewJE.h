// The Japanese-to-English document view: the split view with the commands
// of its direction (the subject, passive and person translations and the
// thesaurus).
#pragma once

#include "client/view/quorinView.h"
#include "client/view/viewCommandState.h"

class CquorinViewJE : public CquorinView {
  public:
    CquorinViewJE(CquorinViewHost* host, CquorinViewEnvApi* env)
        : CquorinView(kViewDirectionJE, host, env) {}
};
