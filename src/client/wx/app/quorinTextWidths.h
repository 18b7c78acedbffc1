// Widths of the texts the main window measures to size its parts, such as
// the status bar's fields. Measuring them lays out glyphs the window does not
// otherwise show, a twentieth of the main window's making, so the widths of
// one start are kept in the user's cache folder and the next start sizes the
// parts with those. Kept widths hold only for the same font and scale; a font
// that draws otherwise under the same name is found once the window takes
// input: the texts are then measured again, and widths that differ replace
// the kept ones.
#pragma once

#include <wx/font.h>
#include <wx/string.h>
#include <wx/window.h>

#include <map>
#include <string>

class CquorinTextWidths {
  public:
    // The widths of texts in window's font, kept in file (none kept: empty).
    CquorinTextWidths(wxWindow& window, std::string file);

    // The width of text in pixels: kept, or measured.
    int Width(const wxString& text);
    // Once the window takes input: when the widths came from the file,
    // measures the texts asked for again; keeps newly measured widths.
    // True when a width given before differed: the caller sizes again.
    bool Check();
    // Keeps the widths measured since the file was last written (the window
    // closes before the check).
    void Keep();

    // What the kept widths were measured with; widths measured otherwise
    // are not used.
    static std::string Fingerprint(const wxFont& font, double scale);
    static std::string Serialize(const std::string& fingerprint,
                                 const std::map<std::string, int>& widths);
    // False for a file of another fingerprint or a damaged one.
    static bool Parse(const std::string& bytes, const std::string& fingerprint,
                      std::map<std::string, int>* widths);

  private:
    int Measure(const std::string& text) const;
    void Write();

    wxWindow& window_;
    std::string file_;
    std::string fingerprint_;
    std::map<std::string, int> kept_;
    // The texts asked for, by UTF-8.
    std::map<std::string, int> used_;
    bool fromFile_ = false;
    bool measuredAny_ = false;
};
