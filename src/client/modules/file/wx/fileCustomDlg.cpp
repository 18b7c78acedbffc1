#include "client/modules/file/wx/fileCustomDlg.h"

#include "client/modules/file/wx/fileWxText.h"

wxString FileDialogWildcard(const std::string& filter) {
    std::string text = filter;
    while (!text.empty() && text.back() == '|') {
        text.pop_back();
    }
    return FileWxText(text);
}

CfileCustomDlg::CfileCustomDlg(wxWindow* parent, CdataAppParam& app, int commandId, bool open,
                               const std::string& fileName, long style, const std::string& filter,
                               int filterIndex)
    : wxFileDialog(parent, wxFileSelectorPromptStr, wxEmptyString, FileWxText(fileName),
                   FileDialogWildcard(filter), style | (open ? wxFD_OPEN : wxFD_SAVE)),
      m_memory(app, commandId) {
    if (!m_memory.GetTitle().empty()) {
        SetTitle(FileWxText(m_memory.GetTitle()));
    }
    SetDirectory(FileWxText(m_memory.LoadFolder()));
    SetFilterIndex(m_memory.LoadFilterIndex(filterIndex) - 1);
}

int CfileCustomDlg::ShowModal() {
    const int answer = wxFileDialog::ShowModal();
    if (answer == wxID_OK) {
        m_memory.StoreChoice(GetChosenPath(), GetChosenFilterIndex());
    }
    return answer;
}

std::string CfileCustomDlg::GetChosenPath() const {
    return FileSjisText(GetPath());
}
