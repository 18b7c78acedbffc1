// The page "辞書" of a translation-settings sheet: which dictionaries the
// style uses and in which order, the write dictionary, the terminology
// dictionaries, each dictionary's colour and the learning dictionary; and
// the style's dictionary housekeeping: new dictionaries, names, properties,
// registering dictionary files and the file operations on user
// dictionaries. The page edits a copy of the data manager's dictionary
// record; what needs the engine goes to the sheet as a request.
#pragma once

#include <wx/string.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/modules/opt/dict/optDictPageLists.h"
#include "client/modules/opt/optDictData.h"
#include "client/modules/opt/wx/optPropertyPage.h"
#include "client/modules/trm/trmFileOperationResult.h"

class CmsgApi;
class CoptColorButton;
class CoptDictList;
class CoptInfoData;
class CoptSheetRequestEvent;
class CsharedFileMgr;
class wxButton;
class wxCheckBox;
class wxListEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CoptDictPage : public CoptPropertyPage {
  public:
    // Asks for a file: the dialog's title, its folder, the file name it
    // starts with, its filter and whether the file must exist (an open
    // dialog) or may be new (a save dialog). The chosen full path (program
    // text), none when cancelled.
    struct FileQuestion {
        wxString title;
        std::string folder;
        std::string name;
        wxString filter;
        bool mustExist = false;
    };
    using FileChooser =
        std::function<std::optional<std::string>(wxWindow* parent, const FileQuestion& question)>;
    // Runs the file-operation dialog on a user dictionary (direction, path
    // as the operations see it, display name, the page copy); true when it
    // closed after a completed operation, with the dialog's record.
    using OperationDialog = std::function<bool(wxWindow* parent, int direction,
                                               const std::string& path, const std::string& name,
                                               CoptDictData& copy, DfileOperationResult& result)>;

    CoptDictPage();

    wxString GetCaption() const override;

    void SetRecords(CoptInfoData* info, CoptDictData* defaults, CoptDictData* current);
    // The row of the used list selected when the page first opens.
    void SetStartRow(int row) { m_nStartRow = row; }

    void LoadData() override;
    void ShowData() override;
    void SaveControls() override;
    bool OnKillActive() override;

    // The page's messages; without one the main frame's.
    void SetMsgApi(CmsgApi* msgApi) { m_pMsgApi = msgApi; }
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    // The program's file-operation dialog, which lives above the options
    // dialogs; every page made afterwards starts with it.
    static void SetDefaultOperationDialog(OperationDialog dialog);

  protected:
    void CreateControls() override;
    void CopyDefaultsToCopy() override;
    void CopyCopyToCurrent() override;

  private:
    int direction() const;
    CmsgApi& msgApi() const;
    OptDictRegisterRequest registerRequest();

    CoptDictList* list(bool used) const { return used ? m_usedList : m_availableList; }
    void SetupList(CoptDictList* list, bool used);
    void FitColumns();
    void FillList(bool used);
    void ShowRow(bool used, int row);
    // Selects and shows the row (none for -1).
    void SelectRow(bool used, int row);
    int SelectedRow(bool used) const;
    // The lists after a change of the copy: both refilled, the rows
    // selected, the buttons brought up to date.
    void ShowRows(const DoptDictRows& rows);
    int SharingImage(const std::string& path);

    void UpdateUsedButtons();
    void UpdateAvailableButtons();
    void EnableLearningControls(bool enable);

    void AddToUsed();
    void RemoveFromUsed();
    void MoveUp();
    void MoveDown();
    void ToggleWriteRead();
    void ToggleTerminology();
    void BrowseLearningDictionary();
    void NewDictionary();
    void RenameDictionary(bool used);
    // The property sheet of the selected used or available dictionary.
    void ShowProperties(bool used);
    void RegisterDictionaryFile();
    void RunDictionaryOperation(bool used);
    void OnSheetRequest(CoptSheetRequestEvent& event);
    bool CheckLearningDictionary();

    CoptInfoData* m_pInfo = nullptr;
    CoptDictData* m_pDefaults = nullptr;
    CoptDictData* m_pCurrent = nullptr;
    CoptDictData m_copy;
    CoptDictPageLists m_lists{m_copy};
    int m_nStartRow = 0;
    bool m_bSharing = false;
    // The sharing pictures by path, asked of the service once per fill.
    std::map<std::string, int> m_sharingImages;

    CmsgApi* m_pMsgApi = nullptr;
    FileChooser m_fileChooser;
    OperationDialog m_operationDialog;

    CoptDictList* m_usedList = nullptr;
    CoptDictList* m_availableList = nullptr;
    CoptColorButton* m_availableColor = nullptr;
    CoptColorButton* m_usedColor = nullptr;
    wxCheckBox* m_useLearning = nullptr;
    wxRadioButton* m_learn = nullptr;
    wxRadioButton* m_readOnly = nullptr;
    wxStaticText* m_learnLabel = nullptr;
    wxTextCtrl* m_learnPath = nullptr;
    wxButton* m_learnBrowse = nullptr;
};
