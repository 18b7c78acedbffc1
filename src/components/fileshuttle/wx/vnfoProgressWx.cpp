/*
 * Shows a transfer in a modal wx dialog whose answer to each update decides whether the transfer
 * goes on; the installed factory makes one per request.
 */
#include "components/fileshuttle/wx/vnfoProgressWx.h"

#include <wx/progdlg.h>

#include <memory>

#include "components/fileshuttle/vnfoFileOperation.h"
#include "platform/codePage.h"

namespace {

// The lost count is ignored because this text is only displayed, while ToSjis refuses a path that
// loses characters.
wxString FromUtf16(const std::u16string& text) {
    size_t lost = 0;
    return wxString::FromUTF8(plat::Utf8FromSjis(plat::SjisFromUtf16(text, &lost)));
}

class CvnfoProgressWx : public CvnfoProgress {
  public:
    // A request with no files is valid, so a total of 0 becomes a range of 1.
    CvnfoProgressWx(wxWindow* owner, const wxString& title, const wxString& message, int total)
        : message_(message),
          dialog_(title, message, total > 0 ? total : 1, owner,
                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE) {}

    bool Step(int done, int, const std::string& sjisFile) override {
        const wxString file = wxString::FromUTF8(plat::Utf8FromSjis(sjisFile));
        // For three files done runs 0, 1, 2; false after Cancel ends the transfer with
        // kVnfoCancelled.
        return dialog_.Update(done, message_ + "\n" + file);
    }

  private:
    wxString message_;
    wxProgressDialog dialog_;
};

}  // namespace

void InstallVnfoProgressWx() {
    SetVnfoProgressFactory(
        [](void* owner, const std::u16string& title, const std::u16string& message, int total) {
            return std::make_unique<CvnfoProgressWx>(static_cast<wxWindow*>(owner),
                                                     FromUtf16(title), FromUtf16(message), total);
        });
}
