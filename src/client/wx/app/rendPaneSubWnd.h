// The equivalents pane (our own): a tab window filled by the commands. Its
// tabs are the candidate target words of the current word, the terminology
// hits of the caret's sentence (with buttons that replace the chosen term in
// the translation or show where it stands) and a dictionary look-up of a
// word. The docking bar creates it, places it and sets its live-update mode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/app/rendPaneActions.h"
#include "client/app/rendPaneRows.h"

class wxCheckBox;
class wxNotebook;
class wxListCtrl;
class wxStaticText;
class wxWindow;

class CrendPaneSubWnd {
  public:
    // Tab positions as the dictionary commands name them.
    static constexpr int kTabEquivalents = 0;
    static constexpr int kTabTerms = 1;
    static constexpr int kTabLookup = 3;

    CrendPaneSubWnd() = default;
    ~CrendPaneSubWnd();
    CrendPaneSubWnd(const CrendPaneSubWnd&) = delete;
    CrendPaneSubWnd& operator=(const CrendPaneSubWnd&) = delete;

    // Sets up the tab window in bar; tabTop puts the tabs above the page.
    // Its windows are made at the first call that needs them, or by
    // MakeWindows when the bar is first shown: the main window starts with
    // the pane hidden. Non-zero on success.
    int CreateRendPaneWnd(wxWindow* bar, int id, int tabFlat, int tabTop, int flag);
    void MakeWindows();
    bool HasWindows() const { return tabs_ != nullptr; }
    void SetTabWindowPos(int x, int y, int width, int height);
    // [YOUGO_ENV] LiveUpdate: the terminology hits follow the caret's
    // sentence. The terminology tab's check box shows it and switches it.
    void SetLiveUpdate(bool on);
    // Told when the user switches the live update.
    void SetLiveUpdateHandler(std::function<void(bool on)> handler) {
        liveUpdateChanged_ = std::move(handler);
    }
    wxListCtrl* GetList() {
        MakeWindows();
        return list_;
    }

    // Shows the tab at a position above (an unknown one: the equivalents).
    void ActiveTab(int tab);
    // The terminology hits; -1 when none is chosen.
    void SetTermRows(const std::vector<DrendTermRow>& rows, bool bringForward);
    int GetSelectedTerm() const;
    // Told the program's command the terminology buttons ask for (replace
    // 36226, highlight 36228).
    void SetTermCommandHandler(std::function<void(int commandId)> handler) {
        termCommand_ = std::move(handler);
    }
    // Told what the user does with a row of the candidates list (Enter or a
    // double click chooses it; its context menu offers the other acts).
    void SetListActionHandler(std::function<void(ErendListAction)> handler) {
        listAction_ = std::move(handler);
    }
    // The chosen row of the candidates list; -1 when none is chosen.
    int GetSelectedRow() const;
    // The look-up tab shows the word and its rows.
    void SetLookupRows(const std::string& word, const std::vector<DrendLookupRow>& rows);
    wxListCtrl* GetLookupList() {
        MakeWindows();
        return lookup_;
    }
    // Empties every tab: the candidates, the terminology hits and the
    // look-up, its word too, so that nothing of a closed document stays.
    void Clear();

  private:
    void ShowListMenu();

    wxWindow* bar_ = nullptr;
    int id_ = 0;
    int tabTop_ = 0;
    wxNotebook* tabs_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxListCtrl* terms_ = nullptr;
    wxListCtrl* lookup_ = nullptr;
    wxStaticText* lookupWord_ = nullptr;
    wxCheckBox* liveUpdateBox_ = nullptr;
    std::function<void(bool)> liveUpdateChanged_;
    std::function<void(int)> termCommand_;
    std::function<void(ErendListAction)> listAction_;
    bool liveUpdate_ = false;
};
