// What the file commands ask of the windows around them: the file dialogs
// (realised by the file module's windows) and the document windows of the
// application (new windows, finding and activating documents, the workbook
// tabs, the run slots, the desktop). The application puts both in the
// commands' services; without one the commands that need it report that
// they cannot run.
#pragma once

#include <string>
#include <vector>

class CfileScriptRunnerApi;
struct DfileOpenRequest;
class CquorinChildFrameApi;
class CcmdDocumentApi;
struct DdataDocParamFileDetail;

// A file dialog of the open (57601), insert (36000) or save-as (57604)
// command.
struct DcmdFileDialogRequest {
    int commandId = 0;
    // 0 EJ, 1 JE, -1 none.
    int direction = -1;
    std::string defaultExtension;
    std::string fileName;
    // The folder to start in (Shift-JIS); empty: the one the dialog
    // remembers.
    std::string folder;
    // The settings' filter list ("description|patterns|...|").
    std::string filter;
    // 1-based; 0: the remembered one.
    int filterIndex = 0;
};

struct DcmdFileDialogChoice {
    std::string path;
    int direction = -1;
    // The kind of the chosen name's file type (or detected from the name).
    int kind = 0;
    int filterIndex = 0;
    int codePage = 0;
    std::string filterPath;
    std::string filterScriptPath;
    std::string scriptPath;
    // Save as: open the saved file with its application afterwards.
    bool openAfterSave = false;
};

// The pre-open dialog of a file opened by name or from the clipboard: its
// encoding and translation direction; either choice may be switched off.
struct DcmdPreOpenRequest {
    // The file the answer is for, named in the dialog's title; empty for
    // text that is no file (a paste).
    std::string path;
    int direction = 0;
    // Preselected; 0 when none was detected.
    int codePage = 0;
    bool encodingSwitch = true;
    bool directionSwitch = true;
};

struct DcmdPreOpenChoice {
    int direction = 0;
    int codePage = 0;
    // 0 for an English-to-Japanese file read as US-ASCII, else 1.
    int eightBit = 1;
};

class CcmdFileDialogsApi {
  public:
    virtual ~CcmdFileDialogsApi() = default;
    // False when the user cancelled.
    virtual bool RunFileDialog(const DcmdFileDialogRequest& request,
                               DcmdFileDialogChoice* choice) = 0;
    // False when the user cancelled.
    virtual bool RunPreOpenDialog(const DcmdPreOpenRequest& request, DcmdPreOpenChoice* choice) = 0;
    virtual void ShowFileProperties(const DdataDocParamFileDetail& detail) = 0;
};

class CcmdFileWindowsApi {
  public:
    virtual ~CcmdFileWindowsApi() = default;
    // The open documents of the direction.
    virtual std::vector<CcmdDocumentApi*> GetDocuments(int direction) = 0;
    // A new window of the request's direction through its template: empty
    // path, an untitled document; else the request opened into it. Null when
    // nothing opened (the template has shown why); *opened is then the
    // document's answer (CcmdDocumentApi::OnOpenDocument's), 1 otherwise.
    virtual CcmdDocumentApi* OpenDocumentWindow(const DfileOpenRequest& request, int* opened) = 0;
    virtual void ActivateDocument(CcmdDocumentApi* document) = 0;
    // Whether the frame's batch translation still has files to process.
    virtual bool IsBatchPending(CquorinChildFrameApi* frame) = 0;
    // Whether a translation run slot of the direction is free.
    virtual bool HasFreeRunSlot(int direction) = 0;
    // The workbook lays out its tabs again.
    virtual void RelayoutTabs() = 0;
    // Opens the file with the desktop's application for it (a browser for
    // HTML). False when none could be started.
    virtual bool OpenWithDesktop(const std::string& path) = 0;
    // The runner of opening, saving, inserting and filter scripts; null
    // while no window can run one.
    virtual CfileScriptRunnerApi* GetScriptRunner() = 0;
};
