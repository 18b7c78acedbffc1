// Files dropped on the main window open as documents, as the files of the
// command line do.
#pragma once

#include <wx/dnd.h>

#include <functional>
#include <string>

class CquorinFileDrop : public wxFileDropTarget {
  public:
    // open receives each file's path (Shift-JIS); refused is told of the
    // names that have no Shift-JIS form and so cannot be opened.
    CquorinFileDrop(std::function<void(const std::string&)> open,
                    std::function<void(const wxString&)> refused);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

  private:
    std::function<void(const std::string&)> open_;
    std::function<void(const wxString&)> refused_;
};
