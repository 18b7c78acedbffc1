// Enter on a focused choice list presses the window's default button.
//
// GTK gives Enter to the focused widget instead of the window's default one
// when the focused widget "receives default", as a choice list's button
// does: Enter then opened the list. While this lives, the list's button of a
// window with a default button leaves Enter to that button; Space and
// Alt+Down still open the list, and Enter in an open list still picks the
// item. Any top-level dialog can hold one for as long as it lives.
#pragma once

class wxTopLevelWindow;

namespace platwx {

class ChoiceEnterToDefault {
  public:
    explicit ChoiceEnterToDefault(wxTopLevelWindow& window);
    ~ChoiceEnterToDefault();
    ChoiceEnterToDefault(const ChoiceEnterToDefault&) = delete;
    ChoiceEnterToDefault& operator=(const ChoiceEnterToDefault&) = delete;

  private:
    wxTopLevelWindow& window_;
};

}  // namespace platwx
