// The file commands' dialogs on the desktop: the open, insert and save-as
// dialog, the pre-open dialog and the file properties, over the main window.
#pragma once

#include "client/modules/cmd/file/cmdFileHost.h"

class CdataAppParam;
class CfileScriptListApi;
class wxWindow;

class CfileDialogsWx : public CcmdFileDialogsApi {
  public:
    // scripts: the script list the open and pre-open dialogs offer.
    CfileDialogsWx(CdataAppParam& app, wxWindow* parent, CfileScriptListApi* scripts)
        : m_app(app), m_parent(parent), m_scripts(scripts) {}

    bool RunFileDialog(const DcmdFileDialogRequest& request, DcmdFileDialogChoice* choice) override;
    bool RunPreOpenDialog(const DcmdPreOpenRequest& request, DcmdPreOpenChoice* choice) override;
    void ShowFileProperties(const DdataDocParamFileDetail& detail) override;

  private:
    CdataAppParam& m_app;
    wxWindow* m_parent;
    CfileScriptListApi* m_scripts;
};
