// The translation parameters of one open document (one translation child
// frame): its direction and style, the translation-memory switches, the
// dictionary setup, the English-check values, the document's dictionary-id
// issuer and its defined-word manager. The two concrete forms
// CdataDocParamEJ and CdataDocParamJE add the translation modes of their
// direction.
//
// Values come from the install defaults, the user's settings store or a
// translation-style file (a load or save given a file name uses the file),
// and go to the engine and into the blocks the document file stores.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/appParam/dataStyleInfo.h"
#include "client/modules/data/docParam/dataDocParamAppLink.h"
#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/docParam/dataDocParamRecords.h"
#include "client/modules/defword/defwordMgr.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeManageDictID.h"
#include "lib/settings/iniFileAccessor.h"

class CdataDocParam : public CdefwordOwnerApi {
  public:
    CdataDocParam(CdataDocParamAppLink& app, MsgOwnerWindow frame, int direction);
    virtual ~CdataDocParam();
    CdataDocParam(const CdataDocParam&) = delete;
    CdataDocParam& operator=(const CdataDocParam&) = delete;

    // 0 English to Japanese, 1 Japanese to English.
    int GetDirection() const { return m_nDirection; }
    const CmtBridgeDataDictList& GetDictList() const { return m_dictInfo.m_dictList; }
    MsgOwnerWindow GetFrame() const { return m_pFrame; }
    CmtBridgeManageDictID* GetDictIDManager() { return m_pDictIDMgr.get(); }
    CdefwordMgr* GetDefwordMgr() { return m_pDefwordMgr.get(); }
    const DdataDocParamDocInfo& GetDocInfo() const { return m_docInfo; }
    DdataDocParamFileDetail& GetFileDetail() { return m_fileDetail; }
    const DdataDocParamFileDetail& GetFileDetail() const { return m_fileDetail; }
    DdataDocParamTmSearch& TmSearch() { return m_tmSearch; }
    DdataDocParamSpell& Spell() { return m_spell; }
    DdataDocParamDictInfo& DictInfo() { return m_dictInfo; }
    const std::vector<std::string>& GetUnavailableDicts() const { return m_unavailableDicts; }

    // ---- Style ----
    // An empty name takes the application's current style of the direction.
    void SetStyleName(std::string_view name);
    std::string GetStyleName() const { return m_strStyleName; }
    std::string GetStylePath() const;
    // "DICT.EJ"/"DICT.JE" for the install defaults, "DICT\\EJ"/"DICT\\JE"
    // otherwise; "" for another direction.
    std::string GetDictSectionName(bool forDefaults) const;
    // Takes the style's values and, with save, stores them for the user.
    virtual void SelectStyle(std::string_view name, bool save);
    // The options sheet the style's settings are edited in; null without
    // a window shell.
    CdataSettingsSheetApi* GetSettingsSheet() { return m_app.GetSettingsSheet(); }
    // After a document file was opened: makes sure its style and its
    // dictionaries are available, asking the user how to go on when not.
    void ConfirmStyleAndDicts();

    // ---- Whole sets of values ----
    // Install defaults of every section into this object.
    virtual void LoadDefault();
    // The user's values, or a style file's.
    virtual void Load(std::string_view file);
    // Stores every section in the file, or for the user; a user save also
    // stamps and saves the set-up record.
    virtual void Save(std::string_view file, int flag, CmtBridgeBase* engine);
    // Hands modes and dictionaries to the engine, sets the grammar level
    // and, with an editor, applies the editor settings.
    virtual int ApplyToEngine(CmtBridgeBase* engine, CdataSettingsPaneApi* editor);
    // The dictionaries without the defined words, then with them, to the
    // engine of the window that owns these parameters.
    void ResendDefinedWords() override;
    virtual void InitDocInfo();

    // ---- Translation modes (the concrete forms) ----
    virtual void LoadDefaultMode() = 0;
    virtual void LoadMode(std::string_view file) = 0;
    // Stores the translation-memory keys; the concrete forms add theirs.
    virtual void SaveMode(std::string_view file);
    virtual int ApplyModeToEngine(CmtBridgeBase* engine) { return engine != nullptr ? 1 : 0; }
    // Appends the mode block to buffer; size is the number of bytes appended.
    virtual int WriteModeBlock(std::string& buffer, size_t& size);
    virtual int ReadModeBlock(const void* block, size_t size, int extra);
    virtual std::string GetModeText() const;
    virtual std::string GetModeHtml() const;
    virtual std::string GetTranSpecHtml() const { return {}; }
    // The catalogue of the direction, shared by all its documents.
    virtual CmtBridgeDataDictList* GetSharedDictList() = 0;

    // ---- Translation-memory switches ----
    void LoadDefaultTmSearch(DdataDocParamTmSearch* record);
    void LoadTmSearch(std::string_view file, DdataDocParamTmSearch* record);
    int WriteTmSearchBlock(std::string& buffer, size_t& size) const;
    int ReadTmSearchBlock(const void* block, size_t size);
    int GetAppTmSearchFlags() const;
    bool IsAppTmSearchOn() const;
    int GetOptTranUseTM() const { return m_tmSearch.OptTranUseTM; }

    // ---- English check ----
    void LoadDefaultSpell(DdataDocParamSpell* values);
    void LoadSpell(std::string_view file, DdataDocParamSpell* values);
    void SaveSpell(std::string_view file);
    int WriteSpellBlock(std::string& buffer, size_t& size) const;
    int ReadSpellBlock(const void* block, size_t size);
    std::string GetSpellText() const;
    std::string GetSpellHtml() const;
    int ApplySpellLevel();

    // ---- Dictionary setup ----
    void LoadDefaultDict(DdataDocParamDictInfo* setup, CmtBridgeBase* engine);
    void LoadDictSettings(std::string_view file, DdataDocParamDictInfo* setup);
    void SaveDictSettings(std::string_view file, int flag);
    void LoadDictLists(std::string_view section, std::string_view file,
                       DdataDocParamDictInfo* setup);
    void SaveDictLists(std::string_view section, std::string_view file, int flag);
    void ReadDictList(std::string_view section, varnel::RegIniAccessor& accessor,
                      CmtBridgeDataDictList& list, bool isDocumentList);
    void WriteDictList(std::string_view section, varnel::RegIniAccessor& accessor,
                       const CmtBridgeDataDictList& list, bool isDocumentList);
    // Appends the dictionary block to buffer; size is the number of bytes
    // appended.
    int SaveDict(std::string& buffer, size_t& size);
    // Reads a dictionary block; 0 for a damaged block, which changes nothing.
    int LoadDict(const void* block, size_t size);
    int QueryDictKind(CmtBridgeBase* engine, std::string_view path);
    bool QueryDictName(CmtBridgeBase* engine, std::string_view path, std::string& name);
    void AddDictsFromFolder(CmtBridgeDataDictList& catalogue, std::string_view folder,
                            std::string_view pattern, bool fromSystemFolder);
    // Adds the dictionary (path without extension) unless the catalogue has it.
    void AddDictFile(CmtBridgeDataDictList& catalogue, const std::string& path,
                     bool fromSystemFolder);
    // Adds the dictionaries the list names ("name;path" a line). A list that
    // is there but cannot be read, or is larger than a list can be, adds none
    // and the user is told which file and why.
    void ReadOptDicListFile(std::string_view path, CmtBridgeDataDictList& catalogue,
                            CmtBridgeBase* engine);
    // The installed optional dictionaries whose keyword a description file
    // (*.ods) of the program folder names, from the machine settings store.
    void AddRegisteredOptDicts(CmtBridgeDataDictList& catalogue);
    void CopyDictInfo(DdataDocParamDictInfo& setup, bool intoDocument);
    bool HasTermDict() const;
    std::string GetDictText() const;
    std::string GetDictHtml() const;

    // ---- Dictionaries and the engine ----
    // 1 when the engine accepted a list; refused entries are repaired. An
    // entry another program holds locked is left out of this list only, the
    // setup kept, and named to the user when messageMask has
    // kDictInUseMessage.
    static constexpr int kDictInUseMessage = 0x100;
    virtual int CheckDict(CmtBridgeBase* engine, int readOnly, int sendDefinedWords,
                          int messageMask);
    // The learning dictionary's file, as the engine names it.
    std::string LearningDictFile() const;
    // Checks the list without its user dictionaries; the list stays as it was.
    virtual int RefreshDict();
    void VerifyDictKinds(CmtBridgeBase* engine);
    // Lets the engine classify and name a new dictionary file; 1 when it may
    // be used (the entry then has its kind, name and a fresh id).
    int RegisterDictToEngine(CmtBridgeBase* engine, CmtBridgeDataDict& entry);
    void CreateDefaultUserDict(CmtBridgeBase* engine);
    int AddUserDict(CmtBridgeBase* engine, CmtBridgeDataDict& entry);
    // Stores the new entry's name in the dictionary's files and replaces the
    // old entry by the new one in the document's list and the catalogue; 1 on
    // success, 0 when the dictionary is in neither list or renaming failed.
    int RenameDict(const CmtBridgeDataDict& oldEntry, const CmtBridgeDataDict& newEntry);
    // Stores the name in the files of the dictionary at path.
    bool RenameDictFile(std::string_view path, std::string_view newName);
    // Writes the install defaults into the style file of the no-style name.
    void WriteNoStyleDefaults(CmtBridgeBase* engine);

  protected:
    // The file accessor pointed at a non-empty file, else the user store.
    varnel::RegIniAccessor& modeAccessor(std::string_view file);
    varnel::RegIniAccessor& dictAccessor(std::string_view file);
    varnel::RegIniAccessor& spellAccessor(std::string_view file);
    // "MODE.EJ"/"MODE.JE" or "MODE\\EJ"/"MODE\\JE"; "" for another direction.
    std::string modeSectionName(bool forDefaults) const;
    // ".udc" or ".jdc".
    std::string dictExtension() const;
    void setDefaultDict(std::string_view section, CmtBridgeBase* engine,
                        DdataDocParamDictInfo* setup);

    CdataDocParamAppLink& m_app;
    DdataDocParamTmSearch m_tmSearch;
    DdataDocParamDictInfo m_dictInfo;
    DdataDocParamSpell m_spell;

  private:
    void saveRepairedSetup();
    void reportRepairs(const std::string& lines, int reasons, int messageMask);

    // Set while RefreshDict checks a reduced list: repairs are saved only
    // after the full list is back.
    bool m_bHoldRepairSave = false;
    bool m_bRepairSavePending = false;

    int m_nDirection;
    std::unique_ptr<CmtBridgeManageDictID> m_pDictIDMgr;
    MsgOwnerWindow m_pFrame;
    std::string m_strStyleName;
    std::unique_ptr<CdefwordMgr> m_pDefwordMgr;
    std::vector<std::string> m_unavailableDicts;
    DdataDocParamDocInfo m_docInfo;
    DdataDocParamFileDetail m_fileDetail;
    std::unique_ptr<varnel::RegIniAccessor> m_pUserSettings;
    varnel::IniFileAccessor m_modeFile;
    varnel::IniFileAccessor m_dictFile;
    varnel::IniFileAccessor m_spellFile;
};
