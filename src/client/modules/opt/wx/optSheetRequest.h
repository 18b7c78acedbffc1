// The options sheet's request channel: a page, a dictionary dialog or a
// colour button asks one window (its sheet or its page) for a service and
// gets a number back, negative for a refusal. The request goes to that
// window's own handlers only, as a message sent to it would; nothing
// travels further up.
#pragma once

#include <wx/event.h>

#include <cstdint>

class wxWindow;

enum : int {
    kOptRequestColorChanged = 16,    // argument: the colour button's id
    kOptRequestCheckStyleName = 80,  // argument: 0
    kOptRequestEnableReset = 256,    // argument: 1 enables, 0 disables
};

class CoptSheetRequestEvent : public wxEvent {
  public:
    CoptSheetRequestEvent(int code, std::intptr_t argument);

    int Code() const { return m_nCode; }
    std::intptr_t Argument() const { return m_nArgument; }
    // Pointer arguments (the dictionary requests) travel cast.
    template <class T>
    T* ArgumentAs() const {
        return reinterpret_cast<T*>(m_nArgument);
    }
    long GetResult() const { return m_nResult; }
    void SetResult(long result) { m_nResult = result; }

    wxEvent* Clone() const override { return new CoptSheetRequestEvent(*this); }

  private:
    int m_nCode;
    std::intptr_t m_nArgument;
    long m_nResult = 0;
};

wxDECLARE_EVENT(EVT_OPT_SHEET_REQUEST, CoptSheetRequestEvent);

// Runs target's handlers of the request; 0 when none answers it (or without
// a target).
long SendOptSheetRequest(wxWindow* target, int code, std::intptr_t argument);
