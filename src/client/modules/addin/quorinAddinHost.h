// What the add-in's commands need of the program's windows. The add-in's
// traffic has a document window of its own, so a sentence from the word
// processor never lands on the user's own first sentence.
#pragma once

#include <string>

class CquorinAddinHost {
  public:
    virtual ~CquorinAddinHost() = default;
    // Keeps the title as the program's shared title and shows it on the
    // add-in's document window.
    virtual void SetAddinTitle(const std::string& title) = 0;
    // The direction (0 EJ, 1 JE) of the add-in's document window; -1 when
    // there is none. With create set, a missing window is made first.
    virtual int AddinWindowDirection(bool create) = 0;
    // Sentence 1 of the add-in's window becomes the text with no
    // translation, and the window translates it.
    virtual void SetAddinSentence(const std::string& text) = 0;
    // The translation side of sentence 1 of the add-in's window.
    virtual std::string AddinTranslation() = 0;
    // Registers sentence 1's pair in the translation memory.
    virtual void RegisterAddinPair() = 0;
    virtual void ShowStatus(const std::string& text) = 0;
};
