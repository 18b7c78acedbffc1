// What the replace dialog decides, free of the window: the search strings of
// its text, find next, replace, replace all with its report, the replacement
// history kept in the settings (at most 20, most recent first, no
// duplicates), the change counter and what closing does to the document. The
// window (find/wx) reads its controls into these calls and shows what they
// answer. The pane it searches knows it as its replace dialog while it is
// open.
#pragma once

#include "client/modules/edit/pane/editNFindState.h"

#include <string>
#include <vector>

class CdataAppParam;
class CeditNEditBase;
class CmsgApi;

class CfindReplaceDlgCore : public CeditNPaneDialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdMatchCase = 6018,
        kIdRegExp = 6019,
        kIdFindNext = 6024,
        kIdReplacement = 6030,
        kIdReplace = 6032,
        kIdReplaceAll = 6035,
        kIdSearch = 6623,
    };

    static constexpr int kMaxHistory = 20;

    // direction: the view's translation direction, whose search state the
    // dialog reads and extends.
    CfindReplaceDlgCore(CeditNEditBase* pane, CdataAppParam* app, CmsgApi* msg, int direction);
    ~CfindReplaceDlgCore();
    CfindReplaceDlgCore(const CfindReplaceDlgCore&) = delete;
    CfindReplaceDlgCore& operator=(const CfindReplaceDlgCore&) = delete;

    void Setup(const std::string& searchText, const std::string& replacement, int flags,
               int caretSide);
    // At opening: reads the replacement history from the settings.
    void LoadHistory();

    const std::string& GetSearchText() const { return searchText_; }
    const std::string& GetReplacement() const { return replacement_; }
    int GetFlags() const { return flags_; }
    int GetCaretSide() const { return caretSide_; }
    int GetDirection() const { return direction_; }
    const std::vector<std::string>& GetHistory() const { return history_; }
    int GetChangeCount() const { return changes_; }
    // The three action buttons are enabled only for a search text.
    static bool CanSearch(const std::string& searchText) { return !searchText.empty(); }
    // After the first action the Cancel button reads "閉じる".
    bool HasActed() const { return acted_; }
    CeditNEditBase* GetPane() const { return pane_; }
    // The pane went: the dialog does nothing more.
    void PaneGone() override { pane_ = nullptr; }

    int FindNext(const std::string& searchText, bool matchCase, bool regExp);
    // replacement: the combo's text, normalised in place; it moves to the
    // top of the history.
    int Replace(const std::string& searchText, bool matchCase, bool regExp,
                std::string* replacement);
    // The number of replacements; the report goes to the message line.
    int ReplaceAll(const std::string& searchText, bool matchCase, bool regExp,
                   std::string* replacement);
    // Normalises the text (true when it changed) and puts it at the top of
    // the history.
    bool TakeReplacement(std::string* replacement);
    // Saves the history; several changes clear the store's undo record and
    // mark the document modified; the pane forgets the dialog.
    void Close();

  private:
    int Prepare(const std::string& searchText, bool matchCase, bool regExp, int base);

    CeditNEditBase* pane_;
    CdataAppParam* app_;
    CmsgApi* msg_;
    int direction_;
    std::string searchText_;
    std::string replacement_;
    int flags_ = 0;
    int caretSide_ = -1;
    int changes_ = 0;
    bool acted_ = false;
    bool closed_ = false;
    std::vector<std::string> history_;
};
