/*
 * Converts each dropped name to Shift-JIS and passes it to one of two callbacks, depending on
 * whether characters were lost.
 */
#include "client/wx/app/quorinFileDropWx.h"

#include "platform/codePage.h"

CquorinFileDrop::CquorinFileDrop(std::function<void(const std::string&)> open,
                                 std::function<void(const wxString&)> refused)
    : open_(std::move(open)), refused_(std::move(refused)) {}

bool CquorinFileDrop::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    for (const wxString& file : files) {
        size_t lost = 0;
        const std::string path = plat::SjisFromUtf8(file.utf8_string(), &lost);
        if (lost != 0) {
            refused_(file);
        } else {
            open_(path);
        }
    }
    // A refused name does not stop the rest, and a drop of refused names alone still counts as
    // taken.
    return !files.empty();
}
