// The folder picker of the batch translation and the file-operation pages.
// Choosing a file gives its folder.
#pragma once

#include <string>

class wxWindow;

class CfileSelectFolderDlg {
  public:
    CfileSelectFolderDlg(const std::string& title, const std::string& initialFolder,
                         wxWindow* parent);
    // IDOK (1) with the folder set, or IDCANCEL (2) with the folder empty.
    int DoModal();
    const std::string& GetFolder() const { return m_folder; }

    // The folder a chosen path stands for: a folder itself, or the folder
    // that holds a file.
    static std::string FolderOfChoice(const std::string& path);

  private:
    std::string m_title;
    std::string m_initial;
    wxWindow* m_parent;
    std::string m_folder;
};
