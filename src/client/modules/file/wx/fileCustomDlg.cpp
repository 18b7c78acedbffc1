/*
 * Opens the toolkit's file dialog with the title, folder and type remembered for its command, and
 * stores the folder and type again once a choice is confirmed.
 */
#include "client/modules/file/wx/fileCustomDlg.h"

#include "platform/wx/fileChooserWx.h"
#include "platform/wx/sjisWxText.h"

wxString FileDialogWildcard(const std::string& filter) {
    std::string text = filter;
    // The bars that close a settings list are dropped: "T|*.txt||" becomes "T|*.txt".
    while (!text.empty() && text.back() == '|') {
        text.pop_back();
    }
    return plat::WxFromSjis(text);
}

CfileCustomDlg::CfileCustomDlg(wxWindow* parent, CdataAppParam& app, int commandId, bool open,
                               const std::string& fileName, long style, const std::string& filter,
                               int filterIndex)
    : wxFileDialog(parent, wxFileSelectorPromptStr, wxEmptyString, plat::WxFromSjis(fileName),
                   FileDialogWildcard(filter), style | (open ? wxFD_OPEN : wxFD_SAVE)),
      m_memory(app, commandId) {
    if (!m_memory.GetTitle().empty()) {
        SetTitle(plat::WxFromSjis(m_memory.GetTitle()));
    }
    SetDirectory(plat::WxFromSjis(m_memory.LoadFolder()));
    // The toolkit counts types from 0 and the memory from 1; GetChosenFilterIndex adds the 1 back.
    SetFilterIndex(m_memory.LoadFilterIndex(filterIndex) - 1);
}

int CfileCustomDlg::ShowModal() {
    const int answer = wxFileDialog::ShowModal();
    if (answer == wxID_OK) {
        // Stored before the caller sees the answer, so a derived dialog that changes the path or
        // type afterwards must store again.
        m_memory.StoreChoice(GetChosenPath(), GetChosenFilterIndex());
        platwx::NoteChosenFile(platwx::ChosenPath(*this));
    }
    return answer;
}

std::string CfileCustomDlg::GetChosenPath() const {
    return plat::SjisFromWx(platwx::ChosenPath(*this));
}
