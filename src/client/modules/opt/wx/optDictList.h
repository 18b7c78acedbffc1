// The report list of the dictionary page and the shared-files dialog:
// dictionaries by row, and columns whose cells show a sharing-state icon
// instead of a text when they have no text: 0 shared without
// administrators, 1 writable, 2 writing refused, 3 the network file is
// gone. Texts are program text (Shift-JIS).
#pragma once

#include <wx/listctrl.h>

#include <string>
#include <vector>

class CoptDictList : public wxListCtrl {
  public:
    // A report list with single selection.
    CoptDictList(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize);

    // Gives the list the four 16 x 16 sharing-state icons and forgets the
    // image columns.
    void SetupImageList();
    // Declares a column whose empty cells show their icon.
    void AddImageColumn(int column);
    bool IsImageColumn(int column) const;

    // Appends a column; format wxLIST_FORMAT_LEFT, _RIGHT or _CENTRE.
    void AppendDictColumn(const std::string& title, int width,
                          wxListColumnFormat format = wxLIST_FORMAT_LEFT);
    // Inserts a row with its first cell's text and the entry index as item
    // data; returns the row.
    long InsertDictRow(long row, const std::string& name, long index);
    // Sets a cell's text; in an image column an empty text shows image
    // (-1 shows none), any text hides the icon.
    void SetCell(long row, int column, const std::string& text, int image = -1);
    std::string GetCellText(long row, int column) const;
    // The icon a cell shows, -1 when it shows none.
    int GetCellImage(long row, int column) const;

    // The first selected row, -1 when none.
    long GetSelectedRow() const;
    // Selects and focuses the row alone and scrolls it into view.
    void SelectRow(long row);

  private:
    std::vector<int> m_imageColumns;
};
