// What the find dialog decides, free of the window: the flags of its
// controls, the strings of its text, and what Find next does for a document
// view (the direction's and the pane's search state, then the find-next or
// find-previous command) or for the web view (the web search state). It
// stays open between searches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CeditNEditBase;

class CfindTextDlgCore {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdMatchCase = 6018,
        kIdRegExp = 6019,
        kIdUp = 6020,
        kIdDown = 6021,
        kIdFindNext = 6023,
        kIdWholeWord = 6044,
        kIdSearch = 6623,
    };

    // pane null: the dialog serves the web view.
    CfindTextDlgCore(CeditNEditBase* pane, int direction) : pane_(pane), direction_(direction) {}

    void Setup(const std::string& searchText, int flags, int caretSide);
    const std::string& GetSearchText() const { return searchText_; }
    int GetFlags() const { return flags_; }
    int GetCaretSide() const { return caretSide_; }
    bool IsWebView() const { return pane_ == nullptr; }

    // Every search continues from the other end.
    static int FlagsOf(bool matchCase, bool regExp, bool down, bool wholeWord);
    static bool CanSearch(const std::string& searchText) { return !searchText.empty(); }
    // A regular expression searches forwards only.
    static bool DirectionEnabled(bool regExp) { return !regExp; }
    // The previous strings of the document direction or of the web view, as
    // Ctrl+P puts them into the search text.
    std::string PreviousStrings() const;

    // Stores the search; for a document view the command id that performs
    // it (find next or find previous), for the web view 0.
    int FindNext(const std::string& searchText, int flags);

    // The web view's flags word, kept for the program.
    static uint16_t& WebFlags();

  private:
    CeditNEditBase* pane_;
    int direction_;
    std::string searchText_;
    int flags_ = 0;
    int caretSide_ = -1;
};
