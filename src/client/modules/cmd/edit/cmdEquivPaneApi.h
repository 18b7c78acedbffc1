// What the equivalents commands ask of the window layer: the equivalents
// pane, which lists a word's candidate equivalents and parts of speech and
// the terminology hits of the caret sentence, and the popup menus of
// candidates. The main frame realises it and the application puts it in the
// commands' services; without one the lists go nowhere and no popup opens.
#pragma once

#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeEquiv.h"

class CeditNEditBase;
class CmtBridgeDataWordList;
class CmtBridgeParam;

// The terminology hit the user chose in the pane: each place of the term in
// the sentence (engine positions: characters) and the text that replaces
// the term in the translation.
struct DcmdTermHit {
    std::vector<EG_TRAN_EQUIV_T> places;
    std::string replacement;
};

// One popup item: id 0 with an empty text is a separator; a header item
// carries id 0 and its text; menuBarBreak starts a new column.
struct DcmdMenuItem {
    int id = 0;
    std::string text;
    bool menuBarBreak = false;
};

class CcmdEquivPaneApi {
  public:
    virtual ~CcmdEquivPaneApi() = default;

    virtual bool IsVisible() = 0;
    virtual void SetWordList(const CmtBridgeDataWordList& list, bool canLearn, bool allList,
                             int wordOption, bool fromLearning) = 0;
    virtual void SetHinshiList(const CmtBridgeDataWordList& list, bool canLearn,
                               bool fromLearning) = 0;
    virtual void ClearList() = 0;
    // Shows the pane when it is hidden, the toolbars laid out again.
    virtual void ShowBar() = 0;
    // Terminology hits: the guesses of request 33 and the dictionary texts
    // of request 34; bringForward puts the terminology list in front.
    virtual void ClearYougoSearchResult() = 0;
    virtual void SetYougoSearchResult(const CmtBridgeParam& guess, const CmtBridgeParam& search,
                                      bool bringForward) = 0;
    // False when no hit is chosen.
    virtual bool GetSelectedYougoSearchResult(DcmdTermHit* hit) = 0;
    // Tracks the menu at a point of the pane's client area (the window layer
    // turns it into screen co-ordinates) with the main frame as owner; the
    // chosen id arrives as a command.
    virtual void TrackPopupMenu(CeditNEditBase* pane, const std::vector<DcmdMenuItem>& items, int x,
                                int y) = 0;
    // What the user chose in the pane, read by the document view when the
    // pane tells it ("WM_EDIT_CHANGE_EQUIV_NOTIFY", "WM_EDIT_CHANGE_PARTS_NOTIFY"):
    // the index of the chosen candidate in the list last given (-1 none)
    // and whether that list came with learning allowed.
    virtual int GetNextEquivIndex() = 0;
    virtual bool EquivIsCanLearn() = 0;
    virtual int GetNextHinshiIndex() = 0;
    virtual bool HinshiIsCanLearn() = 0;
};
