// "辞書の新規作成": a name and a file for a new user dictionary. It refuses
// a name or a file the page's dictionaries have, a file that exists and a
// folder that does not, and then lets the sheet's data manager create the
// dictionary through the engine (request 8193); the entry it was given then
// holds the new dictionary.
#pragma once

#include <string>

#include "client/modules/opt/wx/optDictDlgBase.h"

class CoptDictData;
class CoptDictParam;
class wxTextCtrl;

class CoptDictCreateDlg : public CoptDictDlgBase {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdName = 6297, kIdFile = 6299, kIdBrowse = 6301 };

    explicit CoptDictCreateDlg(wxWindow* parent);

    // The direction's user folder, where a bare file name goes.
    void SetFolder(const std::string& folder) { m_strFolder = folder; }
    void SetCheckNames(bool check) { m_bCheckNames = check; }
    void SetDictData(CoptDictData* data) { m_pDictData = data; }
    // ".udc" or ".jdc".
    void SetExtension(const std::string& extension) { m_strExtension = extension; }
    void SetRequestWindow(wxWindow* window) { m_pRequestWnd = window; }
    void SetEntry(CoptDictParam* entry) { m_pEntry = entry; }

    wxTextCtrl* NameEdit() const { return m_name; }
    wxTextCtrl* FileEdit() const { return m_file; }
    void OnOK() override;
    void BrowseDictionaryFile();

  private:
    std::string m_strFolder;
    bool m_bCheckNames = false;
    CoptDictData* m_pDictData = nullptr;
    std::string m_strExtension;
    wxWindow* m_pRequestWnd = nullptr;
    CoptDictParam* m_pEntry = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_file = nullptr;
};
