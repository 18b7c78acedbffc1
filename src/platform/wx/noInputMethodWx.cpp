#include "platform/wx/noInputMethodWx.h"

#include <glib-object.h>

namespace platwx {

namespace {

void DropContext(wxWindow& window) {
    if (window.m_imContext != nullptr) {
        g_object_unref(window.m_imContext);
        window.m_imContext = nullptr;
    }
}

}  // namespace

void TakeNoInputMethod(wxWindow& window) {
    DropContext(window);
    // The toolkit makes its context as it realizes the window, and then
    // says the window was created.
    window.Bind(wxEVT_CREATE, [&window](wxWindowCreateEvent& event) {
        if (event.GetWindow() == &window) {
            DropContext(window);
        }
        event.Skip();
    });
    for (wxWindow* child : window.GetChildren()) {
        TakeNoInputMethod(*child);
    }
}

}  // namespace platwx
