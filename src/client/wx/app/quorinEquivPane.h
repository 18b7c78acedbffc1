// The equivalents commands' pane (CcmdEquivPaneApi) on the main frame's
// equivalents bar: the candidates of a word with their dictionaries, the
// parts of speech, and the candidates' popup menu over an editor pane, whose
// chosen command goes to that pane's document window.
#pragma once

#include <vector>

#include "client/modules/cmd/cmdEquivPaneApi.h"

class CeqivMainCtrlBar;
class CquorinApp;

class CquorinEquivPane : public CcmdEquivPaneApi {
  public:
    CquorinEquivPane(CquorinApp& app, CeqivMainCtrlBar& bar) : app_(app), bar_(bar) {}

    bool IsVisible() override;
    void SetWordList(const CmtBridgeDataWordList& list, bool canLearn, bool allList, int wordOption,
                     bool fromLearning) override;
    void SetHinshiList(const CmtBridgeDataWordList& list, bool canLearn,
                       bool fromLearning) override;
    void ClearList() override;
    void ShowBar() override;
    // The bar keeps the terminology hits; it has no list of them yet, so
    // none can be chosen.
    void ClearYougoSearchResult() override { terms_.clear(); }
    void SetYougoSearchResult(const CmtBridgeParam& guess, const CmtBridgeParam& search,
                              bool bringForward) override;
    bool GetSelectedYougoSearchResult(DcmdTermHit*) override { return false; }
    void TrackPopupMenu(CeditNEditBase* pane, const std::vector<DcmdMenuItem>& items, int x,
                        int y) override;

  private:
    // Column 0 the candidates, column 1 the parts of speech.
    void Fill(const CmtBridgeDataWordList& list, int column);

    CquorinApp& app_;
    CeqivMainCtrlBar& bar_;
    std::vector<EG_EQUIV_DIC_T> terms_;
};
