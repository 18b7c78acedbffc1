// The windows the translation commands open that only the window layer can
// show: the translation-style manager, and a document's defined-word
// settings and defined-word editor. The window layer implements it, in the
// commands' services once the main frame exists; until then it is null and
// the commands that need it trace that they are not available.
#pragma once

#include <string>

class CdefwordMgr;

class CcmdTrsDialogsApi {
  public:
    virtual ~CcmdTrsDialogsApi() = default;

    // The style manager, modal, for the direction (0 EJ, 1 JE, -1 none);
    // with selectOnly the user only chooses a style.
    virtual void RunStyleDialog(int direction, bool selectOnly) = 0;
    // The defined-word settings of the document that owns words; the active
    // view has the focus again afterwards.
    virtual void ShowDefinedWordSetup(CdefwordMgr& words) = 0;
    // The defined-word editor filled with both texts; what the user confirms
    // is added to words or replaces the word of that headword (after asking),
    // the view is repainted and the words go to the engine again.
    virtual void RegisterDefinedWord(CdefwordMgr& words, const std::string& word,
                                     const std::string& translation) = 0;
    // With the extraction switch on: the candidates the pattern files find
    // in the active document, with the word table's translations, offered
    // in the defined-word settings of words, which OK takes.
    virtual void ExtractDefinedWords(CdefwordMgr& words) = 0;
};
