// The one application-wide settings object of the program. It reads the
// install defaults beside the program, builds the user's folder tree, keeps
// every per-user settings section and saves each one back, to the user store
// or to a settings file. Every subsystem reads its configuration through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/modules/data/dataAppParamHost.h"
#include "client/modules/data/dataAppParamPath.h"
#include "client/modules/data/dataAppParamRecords.h"
#include "client/modules/data/dataDisplayInfo.h"
#include "client/modules/data/dataPrintInfo.h"
#include "client/modules/data/dataStyleInfoList.h"
#include "client/modules/data/dataWinTypes.h"

class CdataAppParam {
  public:
    CdataAppParam();
    virtual ~CdataAppParam();
    CdataAppParam(const CdataAppParam&) = delete;
    CdataAppParam& operator=(const CdataAppParam&) = delete;

    // The system and the screen the object asks while it starts; both must
    // outlive the object. Without them the running system and the headless
    // display answer.
    void SetHost(const CdataAppParamHost* host) { m_pHost = host; }
    void SetDisplay(const CdataDisplayInfo* display) { m_pDisplay = display; }

    int GetResourceId(int id) const { return id; }

    // -1 before Init, then 0..4 for "GENX", "BIOX", "IPX", "Cortexa", "Jurix".
    static int GetEditionIndex();

    // ---- Product ----
    const std::string& GetInitError() const { return m_strInitError; }
    const std::string& GetCompany() const { return m_strCompany; }
    const std::string& GetProductTitle() const { return m_strProductTitle; }
    const std::string& GetProductKey() const { return m_strProductKey; }
    const std::string& GetEditionCode() const { return m_strEdition; }
    const std::string& GetProductName() const { return m_strProductName; }
    const std::string& GetRegistryBase() const { return m_strRegBase; }
    int GetTMIniSw() const { return m_nTMIniSw; }
    void SetTMIniSw(int value) { m_nTMIniSw = value; }
    const std::string& GetSupportPage() const { return m_strSupportPage; }

    // ---- Setting groups ----
    DdataEngineSettings& Engine() { return m_engine; }
    DdataFrameSettings& Frame() { return m_frame; }
    DdataOptionSettings& Option() { return m_option; }
    DdataFileSettings& File() { return m_file; }
    CdataPrintInfo& Print() { return m_print; }
    DdataFontColorInfo& FontColor() { return m_fontColor; }
    DdataEditorInfo& Editor() { return m_editor; }
    DdataTransRubiInfo& TransRubi() { return m_transRubi; }
    DdataVerifyTranInfo& VerifyTran() { return m_verifyTran; }
    DdataSharedFilesEnv& SharedFilesEnv() { return m_sharedFiles; }
    CdataTmSearchInfo& TmSearch() { return m_tmSearch; }
    DdataWebSearchInfo& WebSearch() { return m_webSearch; }
    std::vector<DdataBookmarkCategory>& BookmarkCategories() { return m_bookmarks; }
    CdataStyleInfoList& GetStyleList() { return m_styleList; }
    const CdataStyleInfoList& GetStyleList() const { return m_styleList; }
    int GetWorkAssistPaneTab() const { return m_nWorkAssistTab; }
    void SetWorkAssistPaneTab(int tab) { m_nWorkAssistTab = tab; }
    int GetTextRenderingType() const { return m_nTextRenderingType; }
    void SetTextRenderingType(int type) { m_nTextRenderingType = type; }
    int GetLiveUpdate() const { return m_nLiveUpdate; }
    void SetLiveUpdate(int value) { m_nLiveUpdate = value; }

    // ---- Folders and path macros ----
    const DdataAppParamPath& GetPathRecord() const { return m_path; }
    std::string GetSystemPath() const { return m_path.m_strSystemPath; }
    std::string GetSystemSubPath(int direction) const;
    std::string GetCommonPath() const { return m_path.m_strCommonPath; }
    std::string GetUserPath() const { return m_path.m_strUserPath; }
    std::string GetUserSubPath(int direction) const;
    std::string GetUserTMPath() const { return m_path.m_strUserTMPath; }
    std::string GetWorkPath() const { return m_path.m_strWorkPath; }
    std::string GetNetSharePath() const { return m_path.m_strNetSharePath; }
    std::string GetInstallPath() const { return m_path.m_strInstallPath; }
    std::string GetStartupDir() const { return m_path.m_strStartupDir; }
    std::string GetTmDllPath() const { return m_file.tmDllPath; }
    std::string GetHelpPath() const { return m_file.helpPath; }
    std::string GetLexviewDllPath() const { return m_file.lexviewDllPath; }
    // The text with %SystemDir%, %UserDir%, %CommonDir% and %InstallDir%
    // expanded and made absolute against the current folder.
    std::string ExpandPathMacros(std::string_view text) const;

    // ---- Set-up record and style folders ----
    std::string GetStyleName(int direction) const;
    void SetStyleName(int direction, std::string_view name);
    std::string GetUpdateTime(int direction) const;
    void StampSetupTime(int direction);
    std::string GetSystemStylePath(int direction) const;
    std::string GetUserStylePath(int direction) const;

    // ---- File kinds, encodings, document conversion, file dialog filters and
    // the input-file check: declarations of these operations go here, in one
    // block. ----

    // ---- End of the file-kind block ----

  private:
    const CdataAppParamHost& host() const;
    const CdataDisplayInfo& display() const;
    std::string expandPathMacros(std::string_view text, std::string_view baseFolder) const;

    std::string m_strInitError;
    CdataStyleInfoList m_styleList;
    std::string m_strCompany;
    std::string m_strProductTitle;
    std::string m_strProductKey;
    std::string m_strEdition;
    std::string m_strProductName;
    std::string m_strRegBase;
    int m_nTMIniSw = 0;
    std::string m_strSupportPage;
    DdataEngineSettings m_engine;
    DdataFrameSettings m_frame;
    DdataOptionSettings m_option;
    std::string m_strStyleName[2];
    std::string m_strUpdateTime[2];
    DdataAppParamPath m_path;
    DdataFileSettings m_file;
    CdataPrintInfo m_print;
    DdataFontColorInfo m_fontColor;
    DdataEditorInfo m_editor;
    int m_nWorkAssistTab = 0;
    DdataTransRubiInfo m_transRubi;
    DdataVerifyTranInfo m_verifyTran;
    int m_nTextRenderingType = 0;
    DdataSharedFilesEnv m_sharedFiles;
    int m_nLiveUpdate = 0;
    CdataTmSearchInfo m_tmSearch;
    DdataWebSearchInfo m_webSearch;
    std::vector<DdataBookmarkCategory> m_bookmarks;
    int m_nCurrentFileKind = 0;
    std::string m_strLastError;  // left by the file-kind and conversion operations
    const CdataAppParamHost* m_pHost = nullptr;
    const CdataDisplayInfo* m_pDisplay = nullptr;
    std::unique_ptr<CdataAppParamHost> m_systemHost;
    CdataHeadlessDisplay m_headlessDisplay;
};
