// A push button that shows a colour swatch and lets the user pick another
// colour in the colour dialog. After a pick it asks its parent window with
// request kOptRequestColorChanged (argument: the button's id); the parent
// decides whether that matters. The colour page, the dictionary page and the
// bookmark dialogs use it.
#pragma once

#include <wx/button.h>

#include <functional>
#include <optional>

#include "platform/winTypes.h"

class CoptColorButton : public wxButton {
  public:
    // Asks the user for a colour, starting from the given one; none when the
    // user cancelled.
    using Chooser = std::function<std::optional<COLORREF>(wxWindow* parent, COLORREF start)>;

    CoptColorButton(wxWindow* parent, wxWindowID id, COLORREF color = 0);

    COLORREF GetColor() const { return m_color; }
    // Stores the colour; redraw shows it at once.
    void SetColor(COLORREF color, bool redraw = true);

    // The dialog a click opens; tests answer in its place.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

  private:
    void OnClick(wxCommandEvent& event);
    void UpdateSwatch();

    COLORREF m_color;
    Chooser m_chooser;
};
