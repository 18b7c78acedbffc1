/*
 * Asks for a name and a file, checks both and then has the sheet create the dictionary. OnOK goes
 * in a fixed order, name, file, request, and a failure at one step selects the edit concerned and
 * leaves the dialog open. The caller has to set the entry, the request window and the dictionary
 * data before the dialog is shown, since OnOK does nothing without them.
 */
#include "client/modules/opt/wx/optDictCreateDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/opt/dict/optDictNameCheck.h"
#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "client/modules/util/uiText.h"
#include "platform/pathUtil.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

CoptDictCreateDlg::CoptDictCreateDlg(wxWindow* parent) : CoptDictDlgBase(parent, "辞書の新規作成") {
    auto* grid = new wxFlexGridSizer(3, Gap(), Gap());
    grid->AddGrowableCol(1);
    m_name = AddEdit(grid, kIdName, "辞書名(&D):");
    grid->AddSpacer(0);
    m_file = AddEdit(grid, kIdFile, "ファイル名(&P):");
    auto* browse = new wxButton(this, kIdBrowse, plat::WxLiteral("参照(&B)..."));
    grid->Add(browse);
    platwx::BindAfterClick(*browse, browse->GetId(), [this] { BrowseDictionaryFile(); });
    FinishLayout(grid);
    m_name->SetFocus();
}

void CoptDictCreateDlg::OnOK() {
    if (m_pEntry == nullptr || m_pRequestWnd == nullptr || m_pDictData == nullptr) {
        return;
    }
    std::string name = plat::SjisFromWx(m_name->GetValue());
    EoptDictRefusal refusal = CheckDictName(name, m_pDictData, m_bCheckNames, nullptr);
    if (refusal != EoptDictRefusal::kNone) {
        Refuse(m_name, OptDictRefusalText(refusal));
        return;
    }
    // Shows the name as it goes into the entry, after the conversion to Shift-JIS and the check.
    // ChangeValue sends no text event, unlike SetValue.
    m_name->ChangeValue(plat::WxFromSjis(name));
    std::string fileText = plat::SjisFromWx(m_file->GetValue());
    SoptNewDictFile file;
    refusal = CheckNewDictFile(fileText, m_strFolder, m_strExtension, *m_pDictData, file);
    if (refusal != EoptDictRefusal::kNone) {
        Refuse(m_file, OptDictRefusalText(refusal));
        return;
    }
    // The edit shows filePath, while the entry gets dictPath.
    m_file->ChangeValue(plat::WxFromSjis(file.filePath));
    // A refused request leaves the entry filled and the dialog open, so a second OK has to start
    // from a cleared entry.
    m_pEntry->Clear();
    m_pEntry->m_strName = name;
    m_pEntry->m_strPath = file.dictPath;
    m_pEntry->m_nKind = kDictKindUser;
    // The address of this local travels as an integer, so the receiver may use it only until the
    // send returns.
    CoptDictRequest request;
    request.kind = kOptDictRequestCreate;
    request.entry = m_pEntry;
    // A refusing data manager has shown its own message.
    if (SendOptSheetRequest(m_pRequestWnd, kOptRequestCreateSharedDict,
                            reinterpret_cast<std::intptr_t>(&request)) != 0) {
        FocusAndSelect(m_file);
        return;
    }
    Accept();
}

void CoptDictCreateDlg::BrowseDictionaryFile() {
    std::string text = plat::SjisFromWx(m_file->GetValue());
    TrimBlanks(text);
    std::string folder;
    std::string name;
    SplitPathDirName(NewDictBrowseStartName(text, m_strFolder, m_strExtension), folder, name);
    const wxString extension = plat::WxFromSjis(m_strExtension);
    // With the extension ".udc" the first pair reads "辞書ファイル (*.udc)|*.udc": the text shown, then
    // the pattern.
    const wxString filter = wxString::Format(
        plat::WxLiteral("辞書ファイル (*%s)|*%s|すべてのファイル|*"), extension, extension);
    // A name of "*.udc" would only stand in the name box.
    wxFileDialog dialog(this, plat::WxLiteral("辞書の新規作成"), plat::WxFromSjis(folder),
                        name.starts_with("*") ? wxString() : plat::WxFromSjis(name), filter,
                        wxFD_SAVE);
    if (dialog.ShowModal() == wxID_OK) {
        m_file->ChangeValue(dialog.GetPath());
    }
}
