// The open (57601), insert (36000) and save-as (57604) dialog of the file
// commands: the toolkit's file dialog with added controls for the
// translation direction (open), the encoding, a filter and a script, and for
// save as whether the saved file opens afterwards; the filter and the
// script are asked next, in a small dialog of their own. Save as asks itself
// before it replaces a file, about exactly the name that will be written
// (the file type's ending added to a name without one).
#pragma once

#include <wx/event.h>
#include <wx/filedlgcustomize.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/file/fileFilterChoices.h"
#include "client/modules/file/wx/fileCustomDlg.h"

class CfileCustomOpenDlg : public CfileCustomDlg, private wxFileDialogCustomizeHook {
  public:
    CfileCustomOpenDlg(wxWindow* parent, CdataAppParam& app, const DcmdFileDialogRequest& request,
                       CfileScriptListApi* scripts);

    int ShowModal() override;
    // After OK.
    DcmdFileDialogChoice GetChoice() const { return m_choice; }
    const std::string& GetScriptPath() const { return m_choice.scriptPath; }

  private:
    void AddCustomControls(wxFileDialogCustomize& customizer) override;
    void UpdateCustomControls() override;
    void TransferDataFromCustomControls() override;
    // A new file type changes which controls apply and, for save as, the
    // name.
    void OnTypeWatch(wxTimerEvent& event);
    bool IsSaveAs() const;
    // Save as writes one of the seven encodings; reading starts with
    // detection ("自動判定"), which the open dialog selects at first.
    std::vector<std::string> EncodingNames() const;
    // Asks for the filter and script when there is one to choose; false
    // when the user cancelled.
    bool ChooseFilterAndScript();
    // The kind of the file type chosen now (or detected from the name for
    // the combined and the all-files types).
    int CurrentKind() const;
    // Whether encodings, filters and scripts apply to a file of the kind.
    bool IsTextKind(int kind) const;
    // Save as: brings the file type and the typed name's extension into
    // agreement, asking when they contradict each other; false when the
    // user goes back to the chooser.
    bool SettleSaveAsType();
    // The path save as writes: the ending of the file type is added to a
    // name without an extension.
    std::string PathToWrite(const std::string& chosen, int filterIndex) const;

    CdataAppParam& m_app;
    DcmdFileDialogRequest m_request;
    CfileFilterChoices m_filters;
    DcmdFileDialogChoice m_choice;
    wxFileDialogRadioButton* m_ej = nullptr;
    wxFileDialogRadioButton* m_je = nullptr;
    wxFileDialogStaticText* m_encodingLabel = nullptr;
    wxFileDialogChoice* m_encoding = nullptr;
    wxFileDialogCheckBox* m_openAfter = nullptr;
    int m_direction;
    int m_encodingChoice = 0;
    int m_filterChoice = 0;
    int m_scriptChoice = 0;
    bool m_openAfterChoice = false;
    // Save as: the file type whose ending the offered name has.
    int m_namedFilterIndex = 0;
    wxTimer m_typeWatch;
    int m_watchedFilterIndex = 0;
    // Filters and scripts apply to the file type chosen now.
    bool m_textKind = true;
};
