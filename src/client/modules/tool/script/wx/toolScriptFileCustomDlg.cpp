/*
 * Runs the toolkit's file chooser with an encoding list added to it. The constructor sets the
 * title, folder and name and registers the object as its own customize hook; the toolkit then
 * calls back to build the list, follow the selected file and read the list on closing. ShowModal
 * repeats the chooser until a file is accepted or the user cancels. The callbacks and the getters
 * share m_choice, which holds the encoding and direction state.
 */
#include "client/modules/tool/script/wx/toolScriptFileCustomDlg.h"

#include <wx/msgdlg.h>

#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileCustomDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The slash stays on the folder: "/a/b.txt" gives "/a/" and "/b.txt" gives "/". A bare name has no
// folder, so the remembered one is used, with the user path as the default.
std::string InitialFolder(CdataAppParam& app, std::string_view section, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) {
        return std::string(path.substr(0, slash + 1));
    }
    std::string remembered;
    app.LoadDialogString(section, "Dir", &remembered, app.GetUserPath());
    return remembered;
}

std::string Wildcard(CdataAppParam& app, int direction, bool open, std::string_view filter) {
    if (!filter.empty()) {
        return std::string(filter);
    }
    return open ? app.GetFileDialogFilter(kCmdFileOpen, -1)
                : app.GetFileDialogFilter(kCmdFileSaveAs, direction);
}

}  // namespace

CtoolScriptFileCustomDlg::CtoolScriptFileCustomDlg(wxWindow* parent, CdataAppParam& app,
                                                   int direction, bool open, std::string_view path,
                                                   std::string_view title, std::string_view filter)
    : wxFileDialog(parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                   FileDialogWildcard(Wildcard(app, direction, open, filter)),
                   open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT),
      m_app(app),
      m_open(open),
      m_choice(app, direction, open) {
    if (!title.empty()) {
        SetTitle(plat::WxFromSjis(std::string(title)));
    }
    SetDirectory(plat::WxFromSjis(InitialFolder(app, Section(), path)));
    const size_t slash = path.rfind('/');
    // A path ending in a slash gives an empty name: "/a/" opens that folder with nothing filled
    // in.
    SetFilename(plat::WxFromSjis(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1))));
    // The hook has to be set before the chooser is shown, or the encoding list is not created.
    SetCustomizeHook(*this);
}

std::string_view CtoolScriptFileCustomDlg::Section() const {
    return m_open ? "FileOpenOnScript" : "FileSaveAsOnScript";
}

void CtoolScriptFileCustomDlg::AddCustomControls(wxFileDialogCustomize& customizer) {
    std::vector<wxString> names;
    for (const std::string& name : CtoolScriptFileChoice::EncodingNames()) {
        names.push_back(plat::WxFromSjis(name));
    }
    // The chooser shows a label's text as it stands, without a key (its
    // own Cancel takes Alt+C): the list is reached with Tab.
    customizer.AddStaticText(wxString::FromUTF8("エンコード:"));
    m_encoding = customizer.AddChoice(names.size(), names.data());
    m_encoding->SetSelection(m_choice.EncodingIndex());
    m_encoding->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        m_choice.EncodingChosenByUser(event.GetSelection());
    });
}

void CtoolScriptFileCustomDlg::UpdateCustomControls() {
    const wxString selected = GetCurrentlySelectedFilename();
    // The toolkit may call this again with the selection unchanged; the comparison keeps the file
    // from being evaluated anew each time.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    if (m_choice.FileSelected(plat::SjisFromWx(selected))) {
        m_encoding->SetSelection(m_choice.EncodingIndex());
    }
}

void CtoolScriptFileCustomDlg::TransferDataFromCustomControls() {
    // This runs when the chooser is accepted, so m_choice has the final encoding before ShowModal
    // passes it the path.
    m_choice.SetEncodingIndex(m_encoding->GetSelection());
}

int CtoolScriptFileCustomDlg::ShowModal() {
    for (;;) {
        if (wxFileDialog::ShowModal() != wxID_OK) {
            return wxID_CANCEL;
        }
        size_t lost = 0;
        // m_path is set before the checks below, so it is meaningful only after wxID_OK.
        m_path = plat::SjisFromUtf8(GetPath().utf8_string(), &lost);
        if (lost != 0) {
            // A name without a Shift-JIS form would name another file.
            wxMessageBox(GetPath() + wxString::FromUTF8("\nこのファイル名は使用できません。"),
                         GetTitle(), wxOK | wxICON_WARNING, this);
            continue;
        }
        m_choice.FileChosen(m_path);
        if (m_choice.NeedsDirectionQuestion() &&
            wxMessageBox(wxString::FromUTF8("指定されたファイルは、翻訳種別が合っていませんが、"
                                            "よろしいですか？"),
                         GetTitle(), wxYES_NO | wxICON_QUESTION, this) != wxYES) {
            continue;
        }
        // Reached after both checks, so a refused file does not change the remembered folder.
        m_app.SaveDialogString(Section(), "Dir", m_path.substr(0, m_path.rfind('/') + 1));
        return wxID_OK;
    }
}
