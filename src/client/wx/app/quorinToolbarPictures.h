// The main window's toolbar pictures: the desktop theme's icons and the
// drawn texts of the direction buttons. Making them loads the icon theme and
// a bold font face, a large part of the main window's making, so the
// pictures made at one start are kept in the user's cache folder and the
// next start shows those. Kept pictures hold only for the same font, text
// colour and scale; a changed icon theme is found once the window takes
// input: the pictures are then made again, and those that differ replace the
// shown ones and the kept file.
#pragma once

#include <wx/aui/auibar.h>
#include <wx/bitmap.h>
#include <wx/font.h>
// The weak references need the window classes' traits first.
#include <wx/weakref.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class CquorinToolbarPictures {
  public:
    // The pictures of window's toolbars, kept in file (none kept: empty).
    CquorinToolbarPictures(wxWindow& window, std::string file);

    // The picture of the tool of bar: the theme's icon, or text drawn when
    // icon is null.
    wxBitmap Picture(wxAuiToolBar& bar, int toolId, const char* icon, const wxString& text);
    // Once the window takes input: when the shown pictures came from the
    // file, makes them again and puts right those that differ; keeps newly
    // made ones. Returns the number of shown pictures replaced.
    int Check();
    // Keeps the pictures made since the file was last written (the window
    // closes before the check).
    void Keep();

    // A picture as kept: pixels in rows, RGBA.
    struct Dkept {
        int width = 0;
        int height = 0;
        std::string rgba;
    };
    // What the kept pictures were made with; kept pictures made otherwise
    // are not used.
    static std::string Fingerprint(const wxFont& font, const wxColour& text, double scale);
    static std::string Serialize(const std::string& fingerprint,
                                 const std::map<std::string, Dkept>& pictures);
    // False for a file of another fingerprint or a damaged one.
    static bool Parse(const std::string& bytes, const std::string& fingerprint,
                      std::map<std::string, Dkept>* pictures);

  private:
    struct Duse {
        wxWeakRef<wxAuiToolBar> bar;
        int toolId = 0;
        std::string name;
        const char* icon = nullptr;
        wxString text;
    };

    wxBitmap Make(const char* icon, const wxString& text);
    void Write();
    wxBitmap FromKept(const Dkept& kept) const;
    static Dkept ToKept(const wxBitmap& bitmap);

    wxWindow& window_;
    std::string file_;
    std::string fingerprint_;
    double scale_ = 1;
    wxColour textColour_;
    std::optional<wxFont> textFont_;
    std::map<std::string, Dkept> kept_;
    bool fromFile_ = false;
    bool madeAny_ = false;
    std::vector<Duse> uses_;
};
