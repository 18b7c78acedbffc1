/*
 * Edits a dictionary name, checks it on OK and, when a request window and an entry are set, asks
 * that window to carry out the rename before the dialog closes. AskDictionaryName uses the same
 * dialog just to obtain a name, setting neither of them itself.
 */
#include "client/modules/opt/wx/optDictRenameDlg.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/modules/opt/dict/optDictNameCheck.h"
#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "platform/wx/sjisWxText.h"

CoptDictRenameDlg::CoptDictRenameDlg(wxWindow* parent) : CoptDictDlgBase(parent, "辞書名称の変更") {
    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->AddGrowableCol(1);
    m_edit = AddEdit(grid, kIdName, "辞書名(&D):");
    FinishLayout(grid);
    // Runs when the dialog is about to be shown, after SetName has filled the field, so the
    // selection covers the preset name.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        FocusAndSelect(m_edit);
    });
}

void CoptDictRenameDlg::SetName(const std::string& name) {
    m_strName = name;
    m_edit->ChangeValue(plat::WxFromSjis(name));
}

void CoptDictRenameDlg::OnOK() {
    std::string name = plat::SjisFromWx(m_edit->GetValue());
    const EoptDictRefusal refusal = CheckDictName(name, m_pDictData, m_bCheckNames, m_pEntry);
    if (refusal != EoptDictRefusal::kNone) {
        Refuse(m_edit, OptDictRefusalText(refusal));
        return;
    }
    // Shows the name as it stands after the check, the same text that is sent and stored below.
    m_edit->ChangeValue(plat::WxFromSjis(name));
    if (m_pRequestWnd != nullptr && m_pEntry != nullptr) {
        CoptDictRequest request;
        request.kind = kOptDictRequestChange;
        request.entry = m_pEntry;
        // Points at the local string, so it is valid only until OnOK returns.
        request.newName = &name;
        // A refusing data manager has shown its own message.
        if (SendOptSheetRequest(m_pRequestWnd, kOptRequestRenameDict,
                                reinterpret_cast<std::intptr_t>(&request)) != 0) {
            // Any nonzero answer keeps the dialog open for another try, with m_strName unchanged.
            FocusAndSelect(m_edit);
            return;
        }
    }
    m_strName = name;
    Accept();
}

// On cancel the caller's name is left untouched.
bool AskDictionaryName(wxWindow* parent, std::string_view preset, std::string& name) {
    CoptDictRenameDlg dialog(parent);
    dialog.SetName(std::string(preset));
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    dialog.GetName(name);
    return true;
}
