// CoptAccelKeyEdit: the key field of the keyboard customisation dialog. It
// shows the chord the user presses instead of taking text: the modifiers
// while they are held ("Ctrl + "), the whole chord once a key the dialog
// accepts joins them ("Ctrl+K"). Tab still moves the focus; Esc and Enter
// are captured like other keys. Releasing a key before a chord is complete,
// or leaving the field without one, empties it.
#pragma once

#include <wx/textctrl.h>

#include <functional>

#include "client/modules/opt/accel/optAccelData.h"

class CoptAccelKeyEdit : public wxTextCtrl {
  public:
    // isAssignable answers whether a chord may be captured; keyHandled is
    // told after each key press, with the captured key or 0.
    CoptAccelKeyEdit(wxWindow* parent, int id, std::function<bool(AccelKey)> isAssignable,
                     std::function<void(AccelKey)> keyHandled);

    // The captured chord as a key value; 0 without one.
    AccelKey GetKey() const;
    void ClearKey();

    // One key pressed: the Windows virtual-key code (0x10-0x12 for a lone
    // modifier) and the kAccel* modifier flags held.
    void PressKey(int virtualKey, int modifiers);
    // A key released (or any other key message).
    void ReleaseKey();

  private:
    bool MakeKey(int virtualKey, int modifiers);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    std::function<bool(AccelKey)> isAssignable_;
    std::function<void(AccelKey)> keyHandled_;
    int code_ = 0;
    int flags_ = 0;
    bool captured_ = false;
};
