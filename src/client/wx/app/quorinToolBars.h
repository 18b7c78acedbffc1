// The main window's three toolbars with the buttons the user arranged: they
// are made from the arrangement kept in the user settings, made again at
// each change in the customisation sheet, and the arrangement is kept at
// once. The style and keyword boxes are made once and move to the bar that
// holds them; a box that no bar holds is hidden. A bar docked at the left or
// right edge stands upright, and there its boxes are buttons that send the
// box's command; dragged out of there it floats as that column, in a window
// that shows all of it.
#pragma once

#include <wx/aui/auibar.h>

#include <array>
#include <functional>
#include <map>
#include <set>

#include "client/app/quorinToolbarLayout.h"
#include "client/wx/app/quorinToolbarSheet.h"

class CdataAppParam;
class CquorinToolbarPictures;
class wxAuiManager;
class wxAuiPaneInfo;
class wxComboBox;
class wxFrame;

class CquorinToolBars {
  public:
    CquorinToolBars(wxFrame& frame, wxAuiManager& aui, CquorinToolbarPictures& pictures,
                    std::function<CdataAppParam*()> appParam);

    // A bar (kQuorinToolBarStandard, ...) with its buttons; null for another id.
    wxAuiToolBar* Bar(int bar) const;
    wxComboBox* StyleBox() const { return styleBox_; }
    wxComboBox* KeywordBox() const { return keywordBox_; }

    // Opens the customisation sheet, or brings it forward; sheetHost says
    // how the bars are shown and hidden.
    void Customize(bool ipxEdition, CquorinToolbarSheet::Dhost sheetHost);
    // The toolbar-customising flag: set while the sheet is open.
    bool IsCustomizing() const { return sheet_ != nullptr; }
    // A click on a toolbar's button while the sheet is open chooses the
    // button in the sheet; false for any other command event.
    bool ChooseClicked(wxCommandEvent& event);
    // The bars' shown states changed: the open sheet shows them.
    void BarsShownChanged();
    // Docks a toolbar dragged as a floating window and let go with the
    // pointer at an edge of the window at that edge, makes the bars that
    // were docked at another edge again with boxes or buttons as their edge
    // needs, and sizes a bar that begins to float to its shape; true when a
    // bar changed.
    bool FollowDocking();
    // The bar stands upright: docked at the left or right edge, or floating
    // since it left one.
    bool IsUpright(int bar) const;

  private:
    void Fill(size_t index);
    // A press on a bar: a live button that acts on its press sends its
    // command at once, and the bar never takes the press (nor its release).
    void OnPress(wxMouseEvent& event);
    // Docks the floating bars dragged and let go of at an edge of the main
    // window; true when one docked.
    bool DockLetGoBars();
    // Docks a floating bar let go of with the pointer at an edge of the main
    // window at that edge; true when it did.
    bool DockAtEdge(wxAuiPaneInfo& pane);
    // Fills every bar again, lays the window out and keeps the arrangement.
    void Apply();
    void Keep();

    wxFrame& frame_;
    wxAuiManager& aui_;
    CquorinToolbarPictures& pictures_;
    std::function<CdataAppParam*()> appParam_;
    CquorinToolbarLayout layout_;
    std::array<wxAuiToolBar*, 3> bars_{};
    // Whether each bar was last filled upright.
    std::array<bool, 3> upright_{};
    // The floating toolbars' windows as last seen, the ones dragged since the
    // left button went down, and where the pointer was last seen in the drag.
    std::map<wxWindow*, wxRect> floatingSeen_;
    std::set<wxWindow*> dragged_;
    wxPoint dropPointer_;
    wxComboBox* styleBox_ = nullptr;
    wxComboBox* keywordBox_ = nullptr;
    // A child of the frame: it goes with the frame's windows, after this.
    CquorinToolbarSheet* sheet_ = nullptr;
};
