// Stands between the options sheet and the settings objects for one use of
// the sheet. It copies the application settings (and, for a translation
// settings sheet, the active document's parameters) into its option records,
// lets the sheet edit them, and writes them back, saves them and applies
// them; it also writes and reads settings files.
//
// Every record exists twice: the current copy (loaded by LoadAll, edited by
// the pages, written back by SaveAll) and the defaults copy (filled only when
// a page is reset).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/modules/opt/optColorData.h"
#include "client/modules/opt/optDictData.h"
#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/optFontData.h"
#include "client/modules/opt/optInfoData.h"
#include "client/modules/opt/optModeData.h"
#include "client/modules/opt/optModeJEData.h"
#include "client/modules/opt/optPartData.h"
#include "client/modules/opt/optSystemData.h"

class CdataAppParam;
class CdataDocParam;
class CdataDocParamEJ;
class CdataDocParamJE;
class CdataSettingsPaneApi;
class CmsgApi;
class CmtBridgeBase;
class CoptSheetPagesApi;

// Kinds of sheet.
enum : int {
    kOptKindEnvironment = 0,
    kOptKindTranslation = 1,
};

// Results of the settings-file sequences.
enum : int {
    kOptFileOk = 0,
    kOptFileRefused = -2,  // not a settings file of this product and kind
    kOptFileWriteFailed = -2004,
};

// Results of the dictionary requests.
enum : int {
    kOptDictOk = 0,
    kOptDictBadRequest = -1,  // wrong kind, missing data, no document, or refused
    kOptDictNotUsable = -2,   // no engine, or the engine or a file refused the change
};

class CoptDataMgr {
  public:
    // Fonts of new records start as the system font.
    explicit CoptDataMgr(const LOGFONT& systemFont = LOGFONT{});
    virtual ~CoptDataMgr() = default;
    CoptDataMgr(const CoptDataMgr&) = delete;
    CoptDataMgr& operator=(const CoptDataMgr&) = delete;

    // The message service of the settings-file sequences; without one the
    // main frame's.
    void SetMsgApi(CmsgApi* msgApi) { m_pMsgApi = msgApi; }
    // The application's settings object, which must outlive the manager;
    // without it nothing loads or saves.
    void SetAppParam(CdataAppParam* settings) { m_pAppParam = settings; }

    bool IsJE() const { return m_info.m_nDirection == 1; }
    bool IsEJ() const { return m_info.m_nDirection == 0; }

    // Binds the active document's parameters.
    void Attach(int kind);
    void LoadAll(int kind);
    // LoadAll without binding again.
    void Reload();
    // Writes the current records back, saves them (to the user store without
    // a file, else to the style or settings file), applies them to the active
    // frame and re-arms the backup timers when the interval changed.
    void SaveAll(const char* file);
    // Hands the saved settings to the active frame's engine and editor.
    void ApplySettings();

    // ---- Settings files ----
    void ExportSettings(const char* file);
    // Recreates a settings file holding only its identification section.
    void WriteSettingsFileInfo(const char* file);
    // The identification of a settings file (APPENV: VERSION, SETUPMODE;
    // "" and -1 when absent), from one bounded read of it: 0, else the read's
    // error (EFBIG past what a settings file can hold, *size then the size
    // the file gave). *bytes, when asked, is what that read gave.
    int ReadSettingsFileInfo(const char* file, std::string* version, int* mode,
                             uint64_t* size = nullptr, std::string* bytes = nullptr);
    void ImportSettings(const char* file);
    // The sheet's export request: the pages store their controls, the edited
    // settings are saved and written to the file (an old file is replaced
    // only once the new one is complete), and the user is told how it went.
    // kOptFileOk or kOptFileWriteFailed.
    int ExportSettingsFile(const char* file, CoptSheetPagesApi* pages = nullptr);
    // The sheet's import request: refuses a file of another product or kind
    // (kOptFileRefused), else reads it, reloads the records, lets the pages
    // show them and saves them.
    int ImportSettingsFile(const char* file, CoptSheetPagesApi* pages = nullptr);

    // ---- Dictionary requests of the dictionary page ----
    // The request's code decides the operation; kOptDictBadRequest for an
    // unknown code.
    int OnSheetRequest(int code, CoptDictRequest& request);
    // Headwords and translations of the entry's dictionary into the result.
    int GetSharedDictProperty(CoptDictRequest& request);
    // Makes the entry's dictionary known to the engine and the catalogue;
    // with registerShared, a dictionary on a network share is downloaded and
    // registered as a shared file. kOptDictOk, kOptDictBadRequest,
    // kOptDictNotUsable or the shared-file service's status.
    int CreateSharedDict(CoptDictRequest& request, int registerShared);
    // Gives the entry's dictionary the new name: the network file of a
    // shared dictionary first, then the local one, so that the two never
    // disagree. kOptDictOk, kOptDictBadRequest (also when the shared file
    // may not be written) or kOptDictNotUsable.
    int ChangeDictName(CoptDictRequest& request);

    // ---- Defaults copies ----
    void LoadDefaultSystemData();
    void LoadDefaultFontDataEx();
    void LoadDefaultColorData();
    // The document records' defaults come from the style file, or from the
    // install defaults without one; the document itself does not change.
    void LoadDefaultModeData(const char* file);
    void LoadDefaultModeJEData(const char* file);
    void LoadDefaultPartData(const char* file);
    void LoadDefaultPartJEData(const char* file);
    // kOptDictNotUsable without an engine; a missing default user dictionary
    // is created only when the sheet's values are saved.
    int BuildActiveDictList(const char* file);

    // ---- Transfers ----
    void LoadSystemData();
    void SaveSystemData();
    void LoadFontDataEx();
    void SaveFontDataEx();
    void LoadColorData();
    void SaveColorData();
    void LoadModeData();
    void SaveModeData();
    void LoadModeJEData();
    void SaveModeJEData();
    void LoadPartData();
    void SavePartData();
    void LoadPartJEData();
    void SavePartJEData();
    void LoadActiveDicts();
    void SaveActiveDicts();

    // ---- Records (the pages hold pointers to both copies) ----
    CoptSystemData m_systemDefault;
    CoptSystemData m_system;
    CoptFontData m_fontDefault;
    CoptFontData m_font;
    CoptFontDataEx m_fontExDefault;
    CoptFontDataEx m_fontEx;
    CoptColorData m_colorDefault;
    CoptColorData m_color;
    CoptDictData m_dictDefault;
    CoptDictData m_dict;
    CoptPartJEData m_partJEDefault;
    CoptPartJEData m_partJE;
    CoptPartData m_partDefault;
    CoptPartData m_part;
    CoptModeJEData m_modeJEDefault;
    CoptModeJEData m_modeJE;
    CoptModeData m_modeDefault;
    CoptModeData m_mode;
    CoptInfoData m_info;

    CdataAppParam* GetAppParam() const { return m_pAppParam; }
    CdataDocParam* GetDocParam() const { return m_pDocParam; }
    CdataDocParamEJ* GetDocParamEJ() const { return m_pDocParamEJ; }

  private:
    CmsgApi& msgApi() const;
    // The document-dependent records apply only with a document of either
    // direction.
    bool hasDocumentDirection() const;
    // Writes the environment export into path; false when any section could
    // not be written.
    bool writeEnvironmentFile(const std::string& path);
    // The active frame's engine connection and editor, null when none.
    CmtBridgeBase* activeEngine() const;
    CdataSettingsPaneApi* activeEditor() const;
    // ".ldc" or ".jld".
    std::string learnDicExtension() const;
    // Creates the default user dictionary a Reset of the dictionary page
    // found missing.
    void createWantedUserDict();

    CdataAppParam* m_pAppParam = nullptr;
    CdataDocParamEJ* m_pDocParamEJ = nullptr;
    CdataDocParamJE* m_pDocParamJE = nullptr;
    CdataDocParam* m_pDocParam = nullptr;
    CmsgApi* m_pMsgApi = nullptr;
    bool m_bUserDictWanted = false;
};
