// Bookmark categories shown with their colours: the list of the category
// editor (name and a colour swatch per row) and the drop-down list of the
// terminology bookmarks (a swatch before each name).
#pragma once

#include <wx/bmpcbox.h>
#include <wx/listctrl.h>

#include <vector>

#include "client/modules/bookmark/bookmarkCategoryEdit.h"

// A framed patch of the colour, as the lists draw it.
wxBitmap CategorySwatch(std::uint32_t color, int width, int height);

class CbookmarkCategoryList : public wxListCtrl {
  public:
    CbookmarkCategoryList(wxWindow* parent, wxWindowID id);

    // Shows the rows; the selection is kept where the row still exists.
    void ShowRows(const std::vector<DbookmarkCategoryRow>& rows);
    // -1 when no row is selected.
    int GetSelectedRow() const;
    void SelectRow(int row);

    // Room for a row's swatch and its colour's numbers.
    int ColourColumnWidth() const;

  private:
    void OnSize(wxSizeEvent& event);

    wxImageList swatches_;
};

class CbookmarkCategoryComboBox : public wxBitmapComboBox {
  public:
    CbookmarkCategoryComboBox(wxWindow* parent, wxWindowID id);

    void ShowCategories(const std::vector<DbookmarkCategoryRow>& rows);
};
