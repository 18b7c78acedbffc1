// The toolbar customisation sheet "ツールバーのユーザー設定". Its first page
// shows and hides the toolbars and puts one back as it first showed; its
// second offers the buttons in groups (the menu group's buttons open the
// window's menus) and arranges the chosen toolbar: add, remove, move,
// separators. Every change shows on the toolbar at once. The sheet stays
// open beside the window: while it is open a click on a toolbar's button
// chooses that button in the sheet instead of running its command.
#pragma once

#include <functional>
#include <vector>

#include "platform/wx/dialogWx.h"

class CquorinToolbarLayout;
class wxCheckListBox;
class wxChoice;
class wxListBox;
class wxNotebook;

class CquorinToolbarSheet : public platwx::Dialog {
  public:
    struct Dhost {
        // The bars' buttons changed: the bars show them and keep them.
        std::function<void()> barsChanged;
        std::function<bool(int bar)> isBarShown;
        std::function<void(int bar, bool show)> showBar;
        // The sheet is going.
        std::function<void()> closed;
    };

    CquorinToolbarSheet(wxWindow* parent, CquorinToolbarLayout& layout, bool ipxEdition,
                        Dhost host);

    // A button of a toolbar was clicked: the commands page shows that bar
    // with the button chosen.
    void ChooseOnBar(int bar, int id);
    // The toolbars' shown states changed elsewhere (the View menu).
    void ShowBarStates();

  private:
    wxWindow* BuildBarsPage(wxNotebook* book);
    wxWindow* BuildCommandsPage(wxNotebook* book, bool ipxEdition);
    int ChosenBar() const;
    void FillGroup();
    void FillBar(int chosen);
    void Changed(int chosen);
    void UpdateButtons();
    void OnAdd();
    void OnSeparator();
    void OnRemove();
    void OnMove(int step);
    void OnReset();

    CquorinToolbarLayout& layout_;
    Dhost host_;
    std::vector<std::vector<int>> groups_;
    wxCheckListBox* shownBars_ = nullptr;
    wxListBox* groupList_ = nullptr;
    wxListBox* offered_ = nullptr;
    wxChoice* barChoice_ = nullptr;
    wxListBox* onBar_ = nullptr;
    wxWindow* add_ = nullptr;
    wxWindow* remove_ = nullptr;
    wxWindow* up_ = nullptr;
    wxWindow* down_ = nullptr;
};
