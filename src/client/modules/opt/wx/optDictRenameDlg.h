// "辞書名称の変更": a new display name for a user dictionary. With the
// page's dictionaries it refuses a name another dictionary has; with a
// request window the sheet's data manager renames the dictionary (request
// 4096) before the dialog closes. Without one (a dictionary file that has no
// name yet) it only asks for the name.
#pragma once

#include <string>
#include <string_view>

#include "client/modules/opt/wx/optDictDlgBase.h"

class CoptDictData;
class CoptDictParam;
class wxTextCtrl;

class CoptDictRenameDlg : public CoptDictDlgBase {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdName = 6253 };

    explicit CoptDictRenameDlg(wxWindow* parent);

    void SetCheckNames(bool check) { m_bCheckNames = check; }
    void SetDictData(CoptDictData* data) { m_pDictData = data; }
    void SetRequestWindow(wxWindow* window) { m_pRequestWnd = window; }
    void SetEntry(CoptDictParam* entry) { m_pEntry = entry; }
    // The name shown at the start; after OK, the accepted name (trimmed).
    using platwx::Dialog::GetName;
    using platwx::Dialog::SetName;
    void GetName(std::string& name) const { name = m_strName; }
    void SetName(const std::string& name);

    wxTextCtrl* NameEdit() const { return m_edit; }
    void OnOK() override;

  private:
    CoptDictData* m_pDictData = nullptr;
    bool m_bCheckNames = false;
    wxWindow* m_pRequestWnd = nullptr;
    CoptDictParam* m_pEntry = nullptr;
    std::string m_strName;
    wxTextCtrl* m_edit = nullptr;
};

// Asks for the name of a dictionary file that has none (the document's
// dictionaries), starting with preset; false when the user cancels.
bool AskDictionaryName(wxWindow* parent, std::string_view preset, std::string& name);
