// The one application-wide settings object of the program. It reads the
// install defaults beside the program, builds the user's folder tree, keeps
// every per-user settings section and saves each one back, to the user store
// or to a settings file. Every subsystem reads its configuration through it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/modules/data/appParam/dataAppParamHost.h"
#include "client/modules/data/appParam/dataAppParamPath.h"
#include "client/modules/data/appParam/dataAppParamRecords.h"
#include "client/modules/data/appParam/dataDisplayInfo.h"
#include "client/modules/data/appParam/dataKeptConversion.h"
#include "client/modules/data/appParam/dataPrintInfo.h"
#include "client/modules/data/appParam/dataSettingsSection.h"
#include "client/modules/data/appParam/dataStyleInfoList.h"
#include "client/modules/data/io/dataDocbridgeWrapper.h"
#include "lib/settings/defaultSettingsAccessor.h"
#include "platform/winTypes.h"

class CdataDocParam;
class CeditNColorTable;
class CdataSettingsPaneApi;
class CmsgApi;
class CmtBridgeBase;
class CmtBridgeDataDictList;
class CquorinAppServices;
class CquorinChildFrameApi;
class CquorinDoc;
class CquorinFrameWndApi;
class CdataTrmSettingsApi;

// The main window placement as settings text: flags, show command, minimized
// and maximized positions, normal rectangle. Scan answers how many fields the
// text gave; fields it lacks keep their values.
std::string FormatPlacementText(const WINDOWPLACEMENT& placement);
int ScanPlacementText(std::string_view text, WINDOWPLACEMENT* placement);

namespace plat {
class CharChanges;
}

class CdataAppParam {
  public:
    CdataAppParam();
    virtual ~CdataAppParam();
    CdataAppParam(const CdataAppParam&) = delete;
    CdataAppParam& operator=(const CdataAppParam&) = delete;

    // The system and the screen the object asks; both must outlive the
    // object. Without them the running system and the headless display answer.
    void SetHost(const CdataAppParamHost* host) { m_pHost = host; }
    void SetDisplay(const CdataDisplayInfo* display) { m_pDisplay = display; }
    // The message service to use instead of the main frame's.
    void SetMsgApi(CmsgApi* msgApi) { m_pMsgApi = msgApi; }
    // The translation-memory binding, once the application has made it.
    void SetTrmAccessManage(CdataTrmSettingsApi* trm) { m_pTrmAccess = trm; }
    // The application whose windows the settings follow (its engine mode,
    // reverse translation, the system's name, backup timers); without it
    // one engine serves every window and nothing is told.
    void SetAppServices(CquorinAppServices* app) { m_pApp = app; }
    CquorinAppServices* AppServices() const { return m_pApp; }

    // 1 on success; 0 with the message to show in GetInitError.
    int Init();

    // The program's folder, ending with "/".
    std::string GetModuleDirectory() const;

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
    // The install defaults file.
    varnel::DefaultSettingsAccessor& GetInstallDefaults() { return m_iniDefault; }
    // A fresh accessor on the user's store below the registry base, bound to
    // the section.
    std::unique_ptr<varnel::RegIniAccessor> OpenUserStore(std::string_view section) const;
    // The message service the object reports through.
    CmsgApi& GetMsgApi() const { return msgApi(); }

    // ---- Setting groups ----
    DdataEngineSettings& Engine() { return m_engine; }
    DdataFrameSettings& Frame() { return m_frame; }
    DdataOptionSettings& Option() { return m_option; }
    DdataFileSettings& File() { return m_file; }
    CdataPrintInfo& Print() { return m_print; }
    // The install's defaults, which depend on the fonts the desktop has, with
    // the user's values over them, read at the first ask: asking the desktop
    // for its fonts reads fontconfig, which the program's start leaves to the
    // toolkit while it makes the main window.
    DdataFontColorInfo& FontColor();
    DdataEditorInfo& Editor() { return m_editor; }
    DdataTransRubiInfo& TransRubi() { return m_transRubi; }
    DdataVerifyTranInfo& VerifyTran() { return m_verifyTran; }
    DdataSharedFilesEnv& SharedFilesEnv() { return m_sharedFiles; }
    CdataTmSearchInfo& TmSearch() { return m_tmSearch; }
    DdataWebSearchInfo& WebSearch() { return m_webSearch; }
    std::vector<DdataBookmarkCategory>& BookmarkCategories() { return m_bookmarks; }
    CdataStyleInfoList& GetStyleList() { return m_styleList; }
    const CdataStyleInfoList& GetStyleList() const { return m_styleList; }
    int GetTextRenderingType() const { return m_nTextRenderingType; }
    void SetTextRenderingType(int type) { m_nTextRenderingType = type; }
    int GetLiveUpdate() const { return m_nLiveUpdate; }
    void SetLiveUpdate(int value) { m_nLiveUpdate = value; }

    // ---- Folders and path macros ----
    const DdataAppParamPath& GetPathRecord() const { return m_path; }
    std::string GetSystemPath() const { return m_path.m_strSystemPath; }
    // The system folder of the direction; -1 (no child frame) gives the
    // system folder itself.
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

    // ---- Shared dictionaries ----
    // Gives every downloaded shared dictionary of the catalogue of the
    // direction (-1 both) the name its description holds, in the catalogue
    // and in the shared-file record.
    void RefreshSharedDictNames(int direction);

    // ---- Set-up record and style folders ----
    std::string GetStyleName(int direction) const;
    void SetStyleName(int direction, std::string_view name);
    std::string GetUpdateTime(int direction) const;
    void StampSetupTime(int direction);
    std::string GetSystemStylePath(int direction) const;
    std::string GetUserStylePath(int direction) const;

    // ---- Per-user sections ----
    // Opens every user section below the registry base and loads it.
    void BindSections();
    // Loaders and savers: with a file name the same keys come from or go to
    // that settings file, otherwise the user store.
    void LoadSystem(const char* file);
    void SaveSystem(const char* file);
    // Reads the FRAME values only when the install defaults ask to restore them.
    void LoadFrame(WINDOWPLACEMENT* placement, const char* file);
    void SaveFrame(const WINDOWPLACEMENT* placement, const char* file);
    // The user section that keeps the toolbars as the user arranged them.
    static constexpr const char* kToolbarsSection = "WORKSPACE-Toolbars";
    // Deletes the saved window layout (workspace, the toolbars and their
    // arrangement, the window's place and size), so that the next start lays
    // out as the first did.
    void ResetSavedLayout();
    void LoadOption(const char* file);
    void SaveOption(const char* file);
    void LoadWorkAssistPane();
    void LoadTransRubi(const char* file);
    void SaveTransRubi(const char* file);
    void LoadVerifyTran(const char* file);
    void LoadTextRendering(const char* file);
    void SaveTextRendering(const char* file);
    void LoadSharedFilesEnv(const char* file);
    void SaveSharedFilesEnv(const char* file);
    void LoadYougoEnv(const char* file);
    void SaveYougoEnv(const char* file);
    void LoadTransMem(const char* file);
    void SaveTransMem(const char* file);
    // 0x01 exact, 0x02 similar, 0x04 pattern, 0x10 machine translation.
    int GetTmSearchFlags() const;
    void ToggleTmSearchFlags(int mask);
    // kind 0 EJ, 1 JE, 2 the application (which also keeps a placement).
    void LoadFindHistory(int kind, std::vector<std::string>* list, std::uint16_t* mode,
                         std::unique_ptr<WINDOWPLACEMENT>* placement);
    void SaveFindHistory(int kind, const std::vector<std::string>& list, std::uint16_t mode,
                         const WINDOWPLACEMENT* placement);
    // 1 when the history holds the keyword afterwards, 0 when refused.
    int AddTmKeyword(std::string_view text);
    int AddWebKeyword(std::string_view text);
    // The default bookmark categories of the install defaults; 0 (and a
    // message) when they are missing.
    int SetDefaultBookmarkEnv(std::vector<DdataBookmarkCategory>* out);
    void LoadBookmarkEnv(const char* file);
    void SaveBookmarkEnv(const char* file);

    // ---- Set-up blocks ----
    // Appends the "#SETUP#" block of the direction; size receives its length.
    int WriteSetupBlock(int direction, std::vector<std::uint8_t>& buffer, int* size);
    // 1 when the block is sound (its style name is taken); 0 and an empty
    // style name otherwise.
    int ReadSetupBlock(int direction, const void* block, size_t size);
    void LoadSetup(const char* file);
    void SaveSetup(const char* file);

    // ---- Frame map ----
    // The map owns the parameters.
    void SetDocParam(CquorinFrameWndApi* frame, std::unique_ptr<CdataDocParam> param);
    // A null frame means the active frame.
    CdataDocParam* GetDocParam(CquorinFrameWndApi* frame) const;
    void RemoveDocParam(CquorinFrameWndApi* frame);
    CquorinFrameWndApi* GetFrameOfDocParam(const CdataDocParam* param) const;
    // The engine the parameters' window checks dictionaries with (a child
    // frame's connection, or the reverse-translation engine of the
    // direction); null when the window has none or is not in the map.
    CmtBridgeBase* GetEngineOfDocParam(const CdataDocParam* param) const;
    // The connection of the active child frame; null when none.
    CmtBridgeBase* GetActiveFrameEngine() const;
    void SetActiveFrame(CquorinFrameWndApi* frame) { m_pActiveFrame = frame; }
    CquorinFrameWndApi* GetActiveFrame() const { return m_pActiveFrame; }
    // direction -1 counts both.
    int CountVisibleFrames(int direction) const;
    int CountChildFrames(int direction) const;
    void MaximizeFirstChild(CquorinFrameWndApi* frame);
    // A closing document lets the next first frame be maximized again.
    void ClearFirstChildMaximized() { m_nFirstChildMaximized = 0; }
    void ShowProgressBarInFrames();
    int IsAnyFrameRunning() const;

    // ---- Child frames and dictionary broadcasts (direction -1: both) ----
    // 1 when MultiBootMax is negative or the direction has fewer child frames.
    int CanOpenMoreFrames(int direction) const;
    // 1 when MultiTranMax is negative or fewer child frames of the direction
    // are translating.
    int CanStartTranslation(int direction) const;
    // The registered translation child frames, in no particular order.
    void GetChildFrames(std::vector<CquorinChildFrameApi*>* frames) const;
    // The documents of the child frames' active views.
    void GetChildFrameDocuments(std::vector<CquorinDoc*>* documents) const;
    // Makes the documents send their dictionary lists to their engines again:
    // every document of the direction in multi-server mode, else only the
    // active frame's.
    void RefreshDictAll(int direction);
    // Makes the documents check their dictionaries through their engines.
    // Single-server mode: the active frame's result, 0 without one; in
    // multi-server mode the result means nothing.
    int CheckDictAll(int direction, int messageMask);
    // True when Japanese characters make up more than 40 percent of the bytes.
    static bool IsJapaneseText(const char* buffer, size_t size);

    // ---- Window placement ----
    bool HasFramePlacement();
    void LoadFramePlacement(WINDOWPLACEMENT* placement, varnel::RegIniAccessor* accessor);
    void SaveFramePlacement(const WINDOWPLACEMENT& placement, varnel::RegIniAccessor* accessor);

    // ---- Fonts, colours and editor ----
    void LoadDefaultFont(DdataFontColorInfo* record);
    void LoadFont(const char* file);
    void SaveFont(const char* file);
    // 0 for a null pane.
    int ApplyFontSettings(CdataSettingsPaneApi* pane);
    // Tells the translation memory the direction of the pane's document, so
    // that it registers into and searches the memories of that direction.
    void ApplyMemoryDirection(const CdataSettingsPaneApi& pane);
    // The pane's document became the active one: the memory takes its
    // direction, and its result list, the last document's, is emptied.
    void MemoryFollowsDocument(const CdataSettingsPaneApi& pane);
    void LoadDefaultEditor(DdataEditorInfo* record);
    void LoadEditor(const char* file);
    void SaveEditor(const char* file);
    int ApplyEditorSettings(CdataSettingsPaneApi* pane);

    // ---- File, print, web search, dialog states ----
    void LoadFile(const char* file);
    void SaveFile(const char* file);
    // The backup interval the user chose; it is saved.
    void SetBackupInterval(int minutes);
    // A backup interval for this run only (an automation start); never saved.
    void SetBackupIntervalForThisRun(int minutes);
    void LoadDefaultPrint(CdataPrintInfo* record);
    void LoadPrint(const char* file);
    // 0 accepted (device-unit margins set), 1 left and right margins too wide
    // or negative, 2 top and bottom margins too high or a negative vertical value.
    int ValidatePrintMargins();
    // The web-search record from the user's store (no file) or a settings
    // file; the install defaults come first at start-up.
    void LoadWebSearch(const char* file);
    void LoadDefaultWebSearch();
    // Column 0 the name, 1 the URL of registered web page index (newest
    // first). 1 on success; 0, with out emptied, for a column or index
    // outside the list.
    int GetWebPage(std::string* out, int column, int index) const;
    // Table 0 the name, 1 the site URL, 2 the search URL of search engine
    // index; 1 on success, 0 (out emptied) outside the tables.
    int GetWebSearchString(std::string* out, int table, int index) const;
    // The keyword encoding of search engine index: 1 Shift-JIS, 2 EUC-JP,
    // 3 ISO-2022-JP, anything else UTF-8; 0 outside the table.
    int GetWebSearchCharset(int index) const;
    // To a settings file without the visited pages and the keywords; to the
    // user's store (no file) with them.
    void SaveWebSearch(const char* file);
    int LoadDialogInt(std::string_view dialog, std::string_view key, int* value, int defaultValue);
    void LoadDialogString(std::string_view dialog, std::string_view key, std::string* text,
                          std::string_view defaultValue);
    bool SaveDialogInt(std::string_view dialog, std::string_view key, int value);
    bool SaveDialogString(std::string_view dialog, std::string_view key, std::string_view text);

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
    std::string MakeOutputName(int direction, int outputType, std::string_view path) const;
    static std::string MakeUniqueFileName(std::string_view folder, std::string_view title,
                                          std::string_view extension);
    // A new, empty file of the user's only (0600), created exclusively under
    // a name nobody can foresee: "$$" + title (or the path's) + time +
    // counter + random part + extension. An empty folder means the work
    // folder; empty when no file could be created there, and for a folder
    // that is not absolute or has a "." or ".." part (a script's relative
    // name would name a place only the program's current folder decides).
    std::string MakeTempFileName(std::string_view path, std::string_view title,
                                 std::string_view extension, std::string_view folder) const;
    static int RemoveFile(std::string_view path);
    static int CreateFolder(std::string_view path);
    int DeleteWebTempFiles() const;
    int GetCurrentFileKind() const { return m_nCurrentFileKind; }
    // The kind of the file a batch run processes now; 0 outside a batch run.
    int GetBatchFileKind() const { return m_nBatchFileKind; }
    void SetBatchFileKind(int kind) { m_nBatchFileKind = kind; }
    void SetCurrentFileKindValue(int kind) { m_nCurrentFileKind = kind; }
    int DetectFileKind(std::string_view path, int& direction, int& contentKind);
    // The kind a file opens as: its extension's, or the layout a text's
    // contents show (a bilingual text).
    int FileKindToOpen(std::string_view path);
    int DetectBilingualText(std::string_view path);
    int SniffFileKind(std::string_view path);
    // The kind a file whose contents show another kind than the one named
    // (mode: the open dialog's type) opens as, after the user's word; 0 when
    // the user cancelled the open.
    int ConfirmBilingualFile(int mode, std::string_view path, int kind);

    // Encodings: a temporary Shift-JIS copy of a file in another encoding,
    // and conversion of a file in either direction. A conversion runs on a
    // worker behind a progress window (文書の変換中): 1 converted, 0 the file
    // needs none, -1 refused or failed, -2 converted with a caution
    // (GetErrorText() says which), or a code IsConversionStopped knows when
    // 中止 or the program's end stopped it, the target left as it was. Into
    // Shift-JIS a file is a received document, held to what a converted one
    // may give (DOCB_MAX_TEXT); any conversion keeps plat::kKeepFreeBytes
    // free on the target's disk.
    std::string DetectEncoding(std::string_view path, int& codePage);
    int ConvertEncoding(std::string_view source, std::string_view target, int codePage,
                        bool toSjis);
    // Before an English text is loaded with the encoding the user chose:
    // its 8-bit bytes are read as Western text only for US-ASCII.
    void SetEightBitForChosenPage(int direction, int codePage);
    // The reason of the last failed file-kind, conversion or input operation.
    const std::string& GetErrorText() const { return m_strLastError; }
    // The caution of the conversions into Shift-JIS since the last call:
    // what they did not keep as it was (empty when they kept all). A batch
    // takes it for each file, whose open's boxes nobody reads.
    std::string TakeConversionCaution() { return std::exchange(m_strConversionCaution, {}); }

    // Document conversion through the docbridge component.
    int LoadDocbridge();
    // Converts on a worker behind a progress window: 0, the component's
    // failure code, or one that IsConversionStopped knows when 中止 or the
    // program's end stopped it. GetErrorText() then says why in the
    // program's words, GetConverterText() as the component said it.
    int ConvertWithDocbridge(std::string_view source, std::string_view target);
    // The component's own text of the last refused conversion, exactly as it
    // gave it (empty when it gave none); what scripts read.
    const std::string& GetConverterText() const { return m_strConverterText; }
    // The document's text as Shift-JIS, the program's own text: 0 on success,
    // -2 when characters were lost on the way (the text is written), another
    // value on failure; GetErrorText() says why. The document PrepareInputFile
    // last looked at is not converted again while it is unchanged.
    int ConvertDocumentToText(std::string_view source, std::string_view target);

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
                          size_t& lost, plat::CharChanges& changes);

    CdocbridgeWrapper m_docbridge;
    // PrepareInputFile's conversion, which ConvertDocumentToText uses.
    CdataKeptConversion m_keptConversion;
    std::string m_strFileFilter;

  public:
    // ---- End of the file-kind block ----

  private:
    const CdataAppParamHost& host() const;
    const CdataDisplayInfo& display() const;
    std::string expandPathMacros(std::string_view text, std::string_view baseFolder) const;

    // Install defaults.
    void initIniFile();
    bool checkInstallValues();
    void initEdition();
    void initEngine();
    void initFrame();
    void initOption();
    void initTransMem();
    void initTextRendering();
    void initSharedFilesEnv();
    void initSetup();
    void initFileSettings();
    std::string libraryPath(std::string_view value, std::string_view fallback) const;
    // Folders.
    int initPath();
    int initSystemPath();
    void initCommonPath();
    void initHomePath();
    int initUserPath();
    // Styles found in the user style folder of the direction.
    void scanStyles(int direction);
    LOGFONT makeScreenFont(int pointSize, std::string_view face, bool japanese) const;
    void colorDictionaries(CeditNColorTable& table, const CmtBridgeDataDictList& list);

    std::string m_strInitError;
    CdataStyleInfoList m_styleList;
    varnel::DefaultSettingsAccessor m_iniDefault;
    std::string m_strCompany;
    std::string m_strProductTitle;
    std::string m_strProductKey;
    std::string m_strEdition;
    std::string m_strProductName;
    std::string m_strRegBase;
    int m_nTMIniSw = 0;
    std::string m_strSupportPage;
    CdataSettingsSection m_secSystem{"SYSTEM"};
    DdataEngineSettings m_engine;
    DdataFrameSettings m_frame;
    CdataSettingsSection m_secFrame{"FRAME"};
    CdataSettingsSection m_secWorkspace{"WORKSPACE-Summary"};
    DdataOptionSettings m_option;
    CdataSettingsSection m_secOption{"OPTION"};
    std::string m_strStyleName[2];
    std::string m_strUpdateTime[2];
    CdataSettingsSection m_secSetup{"SETUP"};
    DdataAppParamPath m_path;
    int m_nCurrentFileKind = 0;
    int m_nBatchFileKind = 0;
    DdataFileSettings m_file;
    CdataSettingsSection m_secFile{"FILE"};
    CdataPrintInfo m_print;
    CdataSettingsSection m_secPrint{"PRINT"};
    DdataFontColorInfo m_fontColor;
    bool m_fontsRead = false;
    CdataSettingsSection m_secFont{"FONT"};
    DdataEditorInfo m_editor;
    CdataSettingsSection m_secEditor{"EDITOR"};
    int m_nWorkAssistTab = 0;
    CdataSettingsSection m_secWorkAssist{"WORK_ASSIST_PANE"};
    DdataTransRubiInfo m_transRubi;
    CdataSettingsSection m_secTransRubi{"TRANSRUBI"};
    DdataVerifyTranInfo m_verifyTran;
    CdataSettingsSection m_secVerifyTran{"VERIFYTRAN"};
    int m_nTextRenderingType = 0;
    CdataSettingsSection m_secTextRendering{"TEXT_RENDERING"};
    DdataSharedFilesEnv m_sharedFiles;
    CdataSettingsSection m_secSharedFiles{"SHARED_FILES_ENV"};
    int m_nLiveUpdate = 0;
    CdataSettingsSection m_secYougo{"YOUGO_ENV"};
    CdataTmSearchInfo m_tmSearch;
    CdataSettingsSection m_secTransMem{"TRANSMEM"};
    CdataSettingsSection m_secDoc{"DOC"};
    DdataWebSearchInfo m_webSearch;
    CdataSettingsSection m_secWebSearch{"WEBSRCH"};
    std::vector<DdataBookmarkCategory> m_bookmarks;
    CdataSettingsSection m_secBookmark{"BOOKMARK_ENV"};
    CdataSettingsSection m_secDialog{"DIALOG"};
    CdataSettingsSection m_secDict{"DICT"};
    CquorinFrameWndApi* m_pActiveFrame = nullptr;
    std::map<CquorinFrameWndApi*, std::unique_ptr<CdataDocParam>> m_frameMap;
    int m_nFirstChildMaximized = 0;
    int m_nBackupIntervalToSave = 10;
    std::string m_strLastError;  // left by the file-kind and conversion operations
    std::string m_strConverterText;
    std::string m_strConversionCaution;

    CdataTmSearchInfo m_tmSearchDefaults;
    int m_nTextRenderingDefault = 0;
    DdataSharedFilesEnv m_sharedFilesDefaults;

    const CdataAppParamHost* m_pHost = nullptr;
    const CdataDisplayInfo* m_pDisplay = nullptr;
    CmsgApi* m_pMsgApi = nullptr;
    CdataTrmSettingsApi* m_pTrmAccess = nullptr;
    CquorinAppServices* m_pApp = nullptr;
    std::unique_ptr<CdataAppParamHost> m_systemHost;
    CdataHeadlessDisplay m_headlessDisplay;
};
