// What the unknown-word dialog decides, free of the window: stepping to the
// next unknown word (passing over words already shown when asked), replacing
// the word found, and the replacements made so far, which later occurrences
// of a word are offered. The pane knows it as its unknown-word dialog while
// it is open.
#pragma once

#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/edit/pane/editNFindState.h"

#include <map>
#include <string>
#include <vector>

class CeditNEditBase;
class CmtBridgeBase;

class CfindUnknownWordDlgCore : public CeditNPaneDialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdFindNext = 6024,
        kIdReplace = 6032,
        kIdWord = 6291,
        kIdReplacement = 6292,
        kIdRegister = 6293,
        kIdSkipShown = 6352,
    };

    CfindUnknownWordDlgCore(CeditNEditBase* pane, CmtBridgeBase* engine);
    ~CfindUnknownWordDlgCore();
    CfindUnknownWordDlgCore(const CfindUnknownWordDlgCore&) = delete;
    CfindUnknownWordDlgCore& operator=(const CfindUnknownWordDlgCore&) = delete;

    // The word found first; it joins the words shown.
    void Setup(const std::string& word, const std::string& replacement, int sentence, int position);

    const std::string& GetWord() const { return word_; }
    const std::string& GetReplacement() const { return replacement_; }
    int GetPosition() const { return at_.offset; }
    // Find next, Replace and Register need a word; Replace also a different
    // replacement.
    bool HasWord() const { return !word_.empty(); }
    bool CanReplace(const std::string& replacement) const {
        return HasWord() && replacement != word_;
    }
    bool HasActed() const { return acted_; }
    CeditNEditBase* GetPane() const { return pane_; }
    // The pane went: the dialog does nothing more.
    void PaneGone() override { pane_ = nullptr; }

    // False when the search ended (the pane said so; the dialog closes).
    bool FindNext(bool skipShown);
    // Replaces the word, remembers the replacement for the word and steps
    // on; false when the search ended.
    bool Replace(const std::string& replacement, bool skipShown);

  private:
    bool WasShown(const std::string& word) const;

    CeditNEditBase* pane_;
    CmtBridgeBase* engine_;
    std::string word_;
    std::string replacement_;
    // Where the search stands, in a source.
    nstore::Position at_;
    bool acted_ = false;
    std::vector<std::string> shown_;
    std::map<std::string, std::string> replaced_;
};
