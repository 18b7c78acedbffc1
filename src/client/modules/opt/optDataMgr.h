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
#include "client/modules/opt/optFontData.h"
#include "client/modules/opt/optInfoData.h"
#include "client/modules/opt/optModeData.h"
#include "client/modules/opt/optModeJEData.h"
#include "client/modules/opt/optPartData.h"
#include "client/modules/opt/optSystemData.h"

class CdataAppParam;
class CdataDocParam;
class CmsgApi;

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

    bool IsJE() const { return m_info.m_nDirection == 1; }
    bool IsEJ() const { return m_info.m_nDirection == 0; }

    // Binds the application's settings object and the active document's
    // parameters.
    void Attach(int kind);
    void LoadAll(int kind);
    // LoadAll without binding again.
    void Reload();
    // Writes the current records back, saves them (to the user store without
    // a file) and re-arms the backup timers when the interval changed.
    void SaveAll(const char* file);

    // ---- Settings files ----
    void ExportSettings(const char* file);
    // Recreates a settings file holding only its identification section.
    void WriteSettingsFileInfo(const char* file);
    void ReadSettingsFileInfo(const char* file, std::string* version, int* mode);
    void ImportSettings(const char* file);
    // The sheet's export request: saves the edited settings, writes them to
    // the file (replacing an old file only once the new one is complete) and
    // tells the user how it went. kOptFileOk or kOptFileWriteFailed.
    int ExportSettingsFile(const char* file);
    // The sheet's import request: refuses a file of another product or kind
    // (kOptFileRefused), else reads it, reloads the records and saves them.
    int ImportSettingsFile(const char* file);

    // ---- Defaults copies ----
    void LoadDefaultSystemData();
    void LoadDefaultFontData();
    void LoadDefaultFontDataEx();
    void LoadDefaultColorData();

    // ---- Transfers ----
    void LoadSystemData();
    void SaveSystemData();
    void LoadFontData();
    void SaveFontData();
    void LoadFontDataEx();
    void SaveFontDataEx();
    void LoadColorData();
    void SaveColorData();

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

  private:
    CmsgApi& msgApi() const;
    // The document-dependent records apply only with a document of either
    // direction.
    bool hasDocumentDirection() const;
    // Writes the environment export into path; false when any section could
    // not be written.
    bool writeEnvironmentFile(const std::string& path);

    CdataAppParam* m_pAppParam = nullptr;
    CdataDocParam* m_pDocParam = nullptr;
    CmsgApi* m_pMsgApi = nullptr;
};
