// "前処理操作": the encoding and translation direction of a file opened from
// elsewhere (by name, from the clipboard) before it opens. The caller may
// switch off the encoding or the direction choice.
#pragma once

#include <string>

#include "client/modules/file/fileDialogMemory.h"
#include "client/modules/file/fileFilterChoices.h"
#include "platform/wx/dialogWx.h"

class CdataAppParam;
class wxChoice;
class wxRadioButton;

class CfilePreOpenTypeDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdEj = 6000,
        kIdJe = 6001,
        kIdEncoding = 6440,
        kIdEncodingLabel = 6529,
    };

    CfilePreOpenTypeDlg(wxWindow* parent, CdataAppParam& app, int direction, int codePage,
                        CfileScriptListApi* scripts);

    // Set between creation and ShowModal.
    void SetEncodingSwitch(bool on) { m_encodingSwitch = on; }
    void SetDirectionSwitch(bool on) { m_directionSwitch = on; }
    int ShowModal() override;

    int GetDirection() const { return m_direction; }
    int GetCodePage() const { return m_codePage; }
    // 0 for an English-to-Japanese file read as US-ASCII, else 1.
    int GetEightBit() const { return m_eightBit; }
    const std::string& GetScriptPath() const { return m_scriptPath; }

  private:
    void OnOk(wxCommandEvent& event);

    CdataAppParam& m_app;
    CfileDialogMemory m_memory;
    CfileFilterChoices m_filters;
    wxChoice* m_encoding = nullptr;
    wxRadioButton* m_ej = nullptr;
    wxRadioButton* m_je = nullptr;
    int m_direction;
    int m_codePage;
    int m_eightBit = 1;
    bool m_encodingSwitch = true;
    bool m_directionSwitch = true;
    std::string m_filterPath;
    std::string m_filterScriptPath;
    std::string m_scriptPath;
};
