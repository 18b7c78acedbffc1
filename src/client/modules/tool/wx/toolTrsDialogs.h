// The translation commands' dialogs as windows, modal to the main frame: the
// style manager for the active document, the active document's defined-word
// settings, the defined-word editor of a word from the editor and the
// extraction of defined words from the active document. The main
// frame registers one with SetCmdTrsDialogs.
#pragma once

#include "client/modules/cmd/trs/cmdTrsDialogsApi.h"

class wxWindow;

class CtoolTrsDialogs : public CcmdTrsDialogsApi {
  public:
    // parent is the main frame; it outlives this object.
    explicit CtoolTrsDialogs(wxWindow* parent) : parent_(parent) {}

    void RunStyleDialog(int direction, bool selectOnly) override;
    void ShowDefinedWordSetup(CdefwordMgr& words) override;
    void RegisterDefinedWord(CdefwordMgr& words, const std::string& word,
                             const std::string& translation) override;
    void ExtractDefinedWords(CdefwordMgr& words) override;

  private:
    wxWindow* parent_;
};
