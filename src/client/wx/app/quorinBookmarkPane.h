// The bookmark pane of the main frame: the active document's bookmarked
// sentences, category by category, each with its number and the start of
// its text. A click, or Enter on a row, puts the document's caret on that
// sentence and gives the document the keyboard; Space selects the row the
// keyboard's cursor is on, as in other lists. The list edits nothing:
// while it has the keyboard, Copy takes its chosen row and the document's
// commands on the whole document act on the document.
#pragma once

#include <wx/imaglist.h>
#include <wx/panel.h>

#include <cstdint>
#include <vector>

#include "client/modules/bookmark/bookmarkList.h"
#include "client/modules/data/appParam/dataAppParamRecords.h"

class CdataNBase;
class wxListCtrl;
class wxKeyEvent;
class wxListEvent;
class wxMouseEvent;

class CquorinBookmarkPane : public wxPanel {
  public:
    // Starts hidden; its list is made when it is first shown.
    explicit CquorinBookmarkPane(wxWindow* parent);

    bool Show(bool show = true) override;

    // Shows the active document's bookmarks (none without a document);
    // the list is rebuilt only when what it shows has changed.
    void ShowBookmarksOf(CdataNBase* store);
    // Gives the list the keyboard, on its first row when none is chosen, so
    // that Enter jumps at once.
    void TakeFocus();
    bool HasFocusInside() const;
    // Copy from the list takes the chosen row's sentence text, as listed:
    // the selected row, else the row the keyboard's cursor is on.
    bool HasChosenRow() const;
    void CopyChosenRow();

  private:
    void MakeList();
    void OnActivated(wxListEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void JumpTo(long row);
    long ChosenRow() const;
    void OnSize(wxSizeEvent& event);

    wxListCtrl* list_ = nullptr;
    wxImageList swatches_;
    const CdataNBase* shownStore_ = nullptr;
    std::vector<DdataBookmarkCategory> shownCategories_;
    std::vector<DbookmarkListRow> shownRows_;
};
