// The dictionary commands' side of the main window: the equivalents bar and
// its look-up tab (a word's and its base forms' equivalents from the
// glossing engine's system dictionary), the options sheet and the keyboard focus of a view.
// It holds MeCab, and so also gives the edit commands the Japanese word at a
// place in a sentence.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/modules/cmd/edit/cmdJapaneseWordsApi.h"
#include "client/modules/cmd/tdic/cmdTdicWindowsApi.h"

class CquorinApp;
namespace gloss {
class CglossDictionary;
class CglossMecab;
}  // namespace gloss

class CquorinTdicWindows : public CcmdTdicWindowsApi, public CcmdJapaneseWordsApi {
  public:
    explicit CquorinTdicWindows(CquorinApp& app);
    ~CquorinTdicWindows() override;

    bool IsEquivBarVisible() override;
    void ShowEquivBar() override;
    bool IsRobo() override { return true; }
    void ActiveTab(int tab) override;
    void SetWordRobo(int direction, std::string_view word) override;
    // The application's options sheet.
    int ShowOptionSheet(int page, int subPage, int flag) override;
    void FocusView(CquorinViewApi* view) override;
    // The views keep no part of speech for their selected word.
    int GetSelectedWordPos(CquorinViewApi*) override { return -1; }
    std::optional<DcmdJapaneseWord> JapaneseWordAt(std::string_view sentence, size_t at) override;

  private:
    // MeCab, opened at the first call; null when it has no dictionary.
    const gloss::CglossMecab* Mecab();
    // The Japanese word to look up: word itself, or, when it is the run of
    // like characters at the caret of the active pane, the word MeCab finds
    // there.
    std::string JapaneseWordAtCaret(std::string_view word);

    CquorinApp& app_;
    // Loaded at the first look-up.
    std::shared_ptr<const gloss::CglossDictionary> dictionary_;
    // Opened at the first Japanese look-up, for the words of a sentence and
    // the base forms of inflected words; null when MeCab has no dictionary
    // (the word is looked up as it stands).
    std::unique_ptr<gloss::CglossMecab> mecab_;
    bool mecabTried_ = false;
};
