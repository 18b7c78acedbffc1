#include "client/wx/app/quorinModalWatch.h"

#include <glib-object.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <algorithm>

#include "client/wx/app/quorinInputMethodHold.h"
#include "client/wx/app/quorinToolkitLabels.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

// GTK's "delete event" answer: the window's close button.
constexpr int kGtkResponseDeleteEvent = -4;

// Whether the toolkit's window is a GTK dialog (the library is the
// toolkit's; its types are known by name).
bool IsGtkDialog(void* widget) {
    const GType dialog = g_type_from_name("GtkDialog");
    return widget != nullptr && dialog != 0 &&
           g_type_is_a(G_OBJECT_TYPE(static_cast<GObject*>(widget)), dialog);
}

// What a refused window said: a message box's text, else its title.
std::string TextOf(wxDialog* dialog) {
    wxString text;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        text = box->GetMessage();
        if (!box->GetExtendedMessage().empty()) {
            text += "\n" + box->GetExtendedMessage();
        }
    } else {
        text = dialog->GetTitle();
    }
    size_t lost = 0;
    return plat::SjisFromUtf8(text.utf8_string(), &lost);
}

}  // namespace

void CquorinModalWatch::RefuseBoxes(bool on) {
    refusing_ += on ? 1 : -1;
}

std::string CquorinModalWatch::TakeRefusedText() {
    return std::exchange(refused_, std::string());
}

int CquorinModalWatch::Enter(wxDialog* dialog) {
    // A box shown during the start, before the toolkit's labels are read
    // at the first idle, says its buttons in Japanese too, and its text
    // boxes take the desktop's input method.
    UseJapaneseToolkitLabels();
    ReleaseDesktopInputMethod();
    // A file chooser a script asks for is the script's own question.
    const bool chooser = dynamic_cast<wxFileDialogBase*>(dialog) != nullptr ||
                         dynamic_cast<wxDirDialogBase*>(dialog) != nullptr;
    if (refusing_ > 0 && !chooser) {
        const std::string text = TextOf(dialog);
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinModalWatch: not shown, nobody is there to answer: %s\n", text);
        refused_ += refused_.empty() ? text : "\n" + text;
        if (dynamic_cast<wxGenericProgressDialog*>(dialog) != nullptr) {
            unseen_.push_back(dialog);
        }
        return wxID_CANCEL;
    }
    open_.push_back(dialog);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinModalWatch: modal window %d open: %s\n",
                         static_cast<int>(open_.size()), TextOf(dialog));
    return wxID_NONE;
}

void CquorinModalWatch::Exit(wxDialog* dialog) {
    for (std::vector<wxDialog*>* windows : {&open_, &unseen_}) {
        auto found = std::find(windows->rbegin(), windows->rend(), dialog);
        if (found != windows->rend()) {
            windows->erase(std::next(found).base());
        }
    }
}

bool CquorinModalWatch::CancelInnermost() {
    if (open_.empty()) {
        if (unseen_.empty()) {
            return false;
        }
        // Its loop takes the close as its Cancel button, unseen too.
        unseen_.back()->Close();
        return true;
    }
    wxDialog* dialog = open_.back();
    // The native message box runs its own loop, which EndModal does not end;
    // the dialog's "response" signal ends it with the answer given.
    void* widget = dialog->GetHandle();
    if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr && IsGtkDialog(widget)) {
        g_signal_emit_by_name(widget, "response", kGtkResponseDeleteEvent);
    } else if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
    } else {
        // A window that holds the program with a loop of its own (a
        // progress window) takes its close as its Cancel button.
        dialog->Close();
    }
    return true;
}
