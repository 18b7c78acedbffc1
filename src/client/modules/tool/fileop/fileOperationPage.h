// The common part of the pages of the file-operation dialogs: the file's
// path (without extension) and display name, the path an operation
// produced, and the messages every page shows. A page is the logic of one
// tab; its window copies the controls into the page's values, asks it
// whether the execute button is enabled and runs it.
#pragma once

#include <string>

#include "components/msgdesk/msgDisplay.h"

class CfileOperationFrame;
class CfileOperationEnv;
class CsharedFileMgr;

class CfileOperationPage {
  public:
    CfileOperationPage(std::string path, std::string displayName)
        : m_strPath(std::move(path)), m_strDisplayName(std::move(displayName)) {}
    virtual ~CfileOperationPage() = default;
    CfileOperationPage(const CfileOperationPage&) = delete;
    CfileOperationPage& operator=(const CfileOperationPage&) = delete;

    // The frame takes the page; set once, before InitControls.
    void Attach(CfileOperationFrame& frame) { m_pFrame = &frame; }
    // The window messages are modal to.
    void SetOwnerWindow(MsgOwnerWindow owner) { owner_ = owner; }

    // The operation of the page: 0 closes the dialog, anything else keeps
    // it open.
    virtual int Run() { return 0; }
    // Whether the execute button is enabled while the page is shown.
    virtual bool UpdateExecuteButton() const { return true; }
    virtual void LoadSettings() {}
    virtual void SaveSettings() {}
    // What the page decides when its window is made (rights, remembered
    // values).
    virtual void InitControls() {}
    virtual void ShowSuccessMessage(int operation);
    virtual void ShowErrorMessage(int operation, int status);

    const std::string& GetPath() const { return m_strPath; }

  protected:
    CfileOperationFrame& Frame() const { return *m_pFrame; }
    CfileOperationEnv& Env() const;
    int FileType() const;
    // Shows a text of the program with the data as arguments; the answer.
    int Show(unsigned style, std::string_view text) const;
    int Show(unsigned style, std::string_view text, std::string_view arg) const;
    int Show(unsigned style, std::string_view text, std::string_view arg1,
             std::string_view arg2) const;
    // Yes-or-no question; true for Yes.
    bool Ask(std::string_view text) const;
    bool Ask(std::string_view text, std::string_view arg) const;
    bool Ask(std::string_view text, std::string_view arg1, std::string_view arg2) const;

    CfileOperationFrame* m_pFrame = nullptr;
    MsgOwnerWindow owner_ = nullptr;
    std::string m_strPath;
    std::string m_strDisplayName;
    std::string m_strTargetPath;
};

// The active shared-file service, or null.
CsharedFileMgr* FileOperationService();
