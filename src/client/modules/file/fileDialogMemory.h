// What a file dialog remembers between uses, under the settings section
// DIALOG\<name> of its command: the folder ("Dir") and file type ("Idx") of
// the last file chosen, the filter and script choices ("FIdx", "SIdx") and,
// for save as, whether the saved file is opened afterwards ("OutApp").
#pragma once

#include <string>

class CdataAppParam;

class CfileDialogMemory {
  public:
    // commandId: 36000 insert, 36097 unknown-word list, 57601 open, 57604
    // save as; other ids keep nothing and have no title of their own.
    CfileDialogMemory(CdataAppParam& app, int commandId);

    const std::string& GetName() const { return m_name; }
    // The dialog's title (Shift-JIS), empty for ids without one.
    const std::string& GetTitle() const { return m_title; }

    // The folder to start in: the remembered one, else the user folder.
    std::string LoadFolder() const;
    // The file type to start with: given when above 0, else the remembered
    // one (1 when none).
    int LoadFilterIndex(int given) const;
    // After OK only: the chosen file's folder (without its trailing "/")
    // and the file type. A cancelled dialog keeps what was remembered.
    void StoreChoice(const std::string& chosenPath, int filterIndex);

    // Filter and script combo positions; negative values become 0. The
    // script defaults to the first script in the "IPX" and "Jurix" editions.
    int LoadFilterChoice() const;
    int LoadScriptChoice() const;
    void StoreFilterAndScript(int filterChoice, int scriptChoice);
    bool LoadOpenAfterSave() const;
    void StoreOpenAfterSave(bool open);

  private:
    CdataAppParam& m_app;
    std::string m_name;
    std::string m_title;
};
