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
#include "client/modules/data/dataDocbridgeWrapper.h"
#include "client/modules/data/dataPrintInfo.h"
#include "client/modules/data/dataStyleInfoList.h"
#include "client/modules/data/dataWinTypes.h"

class CmsgApi;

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

    // File kinds (1-15), output types (1-7) and the names derived from them.
    static std::string GetFileKindName(int kind);
    static int IsDocbridgeKind(int kind);
    static int IsSourceTextKind(int kind);
    static int IsWebViewableFile(std::string_view path);
    std::string GetNativeExtension(int direction) const;
    static std::string GetDictExtension(int direction);
    std::string GetOutputSuffix(int direction, int outputType, bool tagged) const;
    // Stores the output type's kind as the current file kind.
    std::string GetFileKindForOutput(int outputType);
    static std::string RemoveDirectionSuffix(std::string_view name);
    std::string MakeNativeOutputName(int direction, std::string_view path) const;
    std::string MakeOutputName(int direction, int outputType, std::string_view path) const;
    static std::string MakeUniqueFileName(std::string_view folder, std::string_view title,
                                          std::string_view extension);
    // An empty folder means the work folder.
    std::string MakeTempFileName(std::string_view path, std::string_view title,
                                 std::string_view extension, std::string_view folder) const;
    static int RemoveFile(std::string_view path);
    static int CreateFolder(std::string_view path);
    int DeleteWebTempFiles() const;
    int GetCurrentFileKind() const { return m_nCurrentFileKind; }
    void SetCurrentFileKindValue(int kind) { m_nCurrentFileKind = kind; }
    int DetectFileKind(std::string_view path, int& direction, int& contentKind);
    int SetCurrentFileKind(std::string_view path);
    int DetectBilingualText(std::string_view path);
    int DetectCsvBilingual(std::string_view path);
    int SniffFileKind(std::string_view path);
    int ConfirmBilingualFile(int mode, std::string_view path, int kind);

    // Encodings: a temporary Shift-JIS copy of a file in another encoding,
    // and conversion of a file in either direction.
    std::string DetectEncoding(std::string_view path, int& codePage);
    int ConvertEncoding(std::string_view source, std::string_view target, int codePage,
                        bool toSjis);
    // The reason of the last failed file-kind, conversion or input operation.
    const std::string& GetErrorText() const { return m_strLastError; }

    // Document conversion through the docbridge component.
    int LoadDocbridge();
    int ConvertWithDocbridge(std::string_view source, std::string_view target);

    // File dialog filter lists; the result stays valid until the next call.
    const std::string& GetFileDialogFilter(int commandId, int direction);
    int IsEditionCortexa() const;
    int IsEditionIpx() const;

    // The check of a file before it opens as a source text.
    int AnalyzeInputFile(std::string_view path, int kind, int& sourceIsJapanese,
                         std::string& errorText);
    int PrepareInputFile(std::string_view path, int kind, int& codePage, int& sourceIsJapanese);

  private:
    CmsgApi& msgApi() const;
    // The work folder, or the temporary folder while none is set.
    std::string workFolder() const;
    // report: lost characters are shown (the copy is what the user opens).
    std::string detectEncoding(std::string_view path, int& codePage, bool report);
    int convertToSjisCopy(std::string_view path, int codePage, const std::string& copy,
                          size_t& lost);
    int docbridgeKindOf(std::string_view path) const;

    CdocbridgeWrapper m_docbridge;
    std::string m_strFileFilter;

  public:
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
