// The equivalents pane (our own): a tab window with the candidate target
// words of the current word, filled by the equivalents commands. The docking
// bar creates it, places it and sets its live-update mode; those are the only
// calls the program makes of it.
#pragma once

class wxNotebook;
class wxListCtrl;
class wxWindow;

class CrendPaneSubWnd {
  public:
    CrendPaneSubWnd() = default;
    ~CrendPaneSubWnd();
    CrendPaneSubWnd(const CrendPaneSubWnd&) = delete;
    CrendPaneSubWnd& operator=(const CrendPaneSubWnd&) = delete;

    // Creates the tab window in bar; tabTop puts the tabs above the page.
    // Non-zero on success.
    int CreateRendPaneWnd(wxWindow* bar, int id, int tabFlat, int tabTop, int flag);
    void SetTabWindowPos(int x, int y, int width, int height);
    // [YOUGO_ENV] LiveUpdate: follow the caret while the user types.
    void SetLiveUpdate(bool on) { liveUpdate_ = on; }
    bool IsLiveUpdate() const { return liveUpdate_; }
    wxListCtrl* GetList() const { return list_; }

  private:
    wxNotebook* tabs_ = nullptr;
    wxListCtrl* list_ = nullptr;
    bool liveUpdate_ = false;
};
