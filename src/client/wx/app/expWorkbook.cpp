/*
 * Keeps the document windows in one ordered list and shows one of them at a time, sized to the
 * whole area. Adding and activating end in ActivateSheet, which sizes, shows and focuses the
 * chosen window and then tells the handler. active_ is an index into the list, and a value equal
 * to the list's size means that no window is active, so each insertion or removal has to correct
 * it.
 */
#include "client/wx/app/expWorkbook.h"

#include "client/app/expWorksheetOrder.h"
#include "platform/wx/focusInFrameWx.h"

CexpWorkbook::CexpWorkbook(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    Bind(wxEVT_SIZE, &CexpWorkbook::OnSize, this);
}

std::vector<int> CexpWorkbook::Kinds() const {
    std::vector<int> kinds;
    for (const Sheet& sheet : sheets_) {
        kinds.push_back(sheet.kind);
    }
    return kinds;
}

std::vector<bool> CexpWorkbook::Listed() const {
    std::vector<bool> listed;
    for (const Sheet& sheet : sheets_) {
        listed.push_back(sheet.listed);
    }
    return listed;
}

void CexpWorkbook::AddSheet(wxWindow* sheet, int kind, bool listed) {
    // Asked before the insertion: with one more entry in the list, an active_ that stood for
    // "none" would point at a real window.
    const bool none = GetActiveSheet() == nullptr;
    size_t at = WorksheetInsertPosition(Kinds(), kind);
    sheets_.insert(sheets_.begin() + static_cast<long>(at), {sheet, kind, listed});
    if (none) {
        active_ = sheets_.size();
    } else if (at <= active_) {
        // The active window moved one place back. With kinds 0, 2 and the web window active at 1,
        // a new EJ window goes in at 1 and active_ becomes 2.
        ++active_;
    }
    if (listed) {
        ActivateSheet(at);
    } else {
        sheet->Hide();
    }
}

void CexpWorkbook::RemoveSheet(wxWindow* sheet) {
    for (size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i].window == sheet) {
            const bool wasActive = i == active_;
            sheets_.erase(sheets_.begin() + static_cast<long>(i));
            // A negative answer from SheetAfterRemoval leaves no window active, even if unlisted
            // ones remain in the list.
            if (wasActive) {
                // The removed window is gone for the handler.
                active_ = sheets_.size();
                if (const int next = SheetAfterRemoval(Listed(), i); next >= 0) {
                    ActivateSheet(static_cast<size_t>(next));
                }
            } else if (i < active_) {
                --active_;
            }
            return;
        }
    }
}

void CexpWorkbook::ActivateWindow(wxWindow* sheet) {
    for (size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i].window == sheet) {
            ActivateSheet(i);
            return;
        }
    }
}

void CexpWorkbook::ActivateSheet(size_t index) {
    if (index >= sheets_.size()) {
        return;
    }
    // Taken before active_ changes, as the handler needs the window being left. Activating the
    // window that is already active places and focuses it again but does not call the handler.
    wxWindow* was = GetActiveSheet();
    active_ = index;
    // Activation is what lists a window that was added unlisted; nothing here takes the flag back.
    sheets_[index].listed = true;
    PlaceActive();
    // Show the new window before hiding the others, so the area never flashes empty.
    sheets_[index].window->Show();
    for (size_t i = 0; i < sheets_.size(); ++i) {
        if (i != index) {
            sheets_[i].window->Hide();
        }
    }
    platwx::FocusInFrame(*sheets_[index].window);
    if (activation_ && was != sheets_[index].window) {
        activation_(was, sheets_[index].window);
    }
}

wxWindow* CexpWorkbook::GetActiveSheet() const {
    return active_ < sheets_.size() ? sheets_[active_].window : nullptr;
}

wxWindow* CexpWorkbook::GetLastWebSheet() const {
    int last = LastWebSheet(Kinds());
    return last < 0 ? nullptr : sheets_[static_cast<size_t>(last)].window;
}

void CexpWorkbook::OnSize(wxSizeEvent& event) {
    PlaceActive();
    event.Skip();
}

void CexpWorkbook::PlaceActive() {
    if (wxWindow* active = GetActiveSheet()) {
        active->SetSize(GetClientSize());
    }
}
