// The equivalents commands' pane (CcmdEquivPaneApi) on the main frame's
// equivalents bar: the candidates of a word with their dictionaries, the
// parts of speech, the terminology hits of a sentence, and the candidates'
// popup menu over an editor pane, whose chosen command goes to that pane's
// document window. What the user does with a listed candidate is told to
// the active document's view, which asks back which row was chosen.
#pragma once

#include <vector>

#include "client/app/rendPaneActions.h"
#include "client/app/rendPaneRows.h"
#include "client/modules/cmd/edit/cmdEquivPaneApi.h"

class CeqivMainCtrlBar;
class CquorinApp;

class CquorinEquivPane : public CcmdEquivPaneApi {
  public:
    CquorinEquivPane(CquorinApp& app, CeqivMainCtrlBar& bar);

    bool IsVisible() override;
    void SetWordList(const CmtBridgeDataWordList& list, bool canLearn, bool allList, int wordOption,
                     bool fromLearning) override;
    void SetHinshiList(const CmtBridgeDataWordList& list, bool canLearn,
                       bool fromLearning) override;
    void ClearList() override;
    void ShowBar() override;
    void ClearYougoSearchResult() override;
    void SetYougoSearchResult(const CmtBridgeParam& guess, const CmtBridgeParam& search,
                              bool bringForward) override;
    bool GetSelectedYougoSearchResult(DcmdTermHit* hit) override;
    void TrackPopupMenu(CeditNEditBase* pane, const std::vector<DcmdMenuItem>& items, int x,
                        int y) override;
    int GetNextEquivIndex() override;
    bool EquivIsCanLearn() override { return wordsCanLearn_; }
    int GetNextHinshiIndex() override;
    bool HinshiIsCanLearn() override { return partsCanLearn_; }

  private:
    // Column 0 the candidates, column 1 the parts of speech.
    void Fill(const CmtBridgeDataWordList& list, int column);
    // The terminology buttons' command goes to the visible document window,
    // which hands it to its view.
    void SendToActiveDocument(int commandId);
    // The list's act as a notification to the active document's view.
    void NotifyActiveView(ErendListAction action);

    CquorinApp& app_;
    CeqivMainCtrlBar& bar_;
    std::vector<DrendTermRow> terms_;
    ErendListKind shown_ = ErendListKind::kNone;
    bool wordsCanLearn_ = false;
    bool partsCanLearn_ = false;
};
