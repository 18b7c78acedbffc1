// The English-to-Japanese document view: the split view with the commands
// of its direction (title, bullet and claim translations, other
// interpretations, the three extra phrase kinds, parts of speech) and the
// part-of-speech popup whose ids start at 37100.
#pragma once

#include "client/view/quorinView.h"

class CquorinViewEJ : public CquorinView {
  public:
    CquorinViewEJ(CquorinViewHost* host, CquorinViewEnvApi* env);

    // One past the last id of the part-of-speech popup, 0 for none.
    void SetPartsBound(unsigned bound);

    // An id of the part-of-speech popup chooses that entry; every other id
    // goes to the split view.
    bool OnCommand(int commandId) override;

    // "WM_EDIT_CHANGE_PARTS_NOTIFY": code 5 applies the part of speech the
    // equivalents pane chose (nextIndex, canLearn), 6 cancels its learning.
    // Always 0.
    int OnChangePartsNotify(int code, int nextIndex, int canLearn);
    int OnChangePartsNotify(int code, CcmdEquivPaneApi* sender) override;
};
