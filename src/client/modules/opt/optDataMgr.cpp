/*
 * Moves option values between the settings objects, the copies held here for the option pages, and
 * settings files. Attach binds to the active document and derives the direction that the loads and
 * saves depend on; LoadAll then fills the copies. SaveAll goes the other way: copies to settings
 * objects, objects to their files, then on to the active frame's engine and editor. Exporting
 * gathers a complete file before the target is replaced, and importing checks the file, loads it
 * through a private copy and refreshes the copies here.
 */
#include "client/modules/opt/optDataMgr.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "client/modules/opt/optSheetPagesApi.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "lib/settings/iniFileAccessor.h"
#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/iniFile.h"
#include "platform/saveFailureText.h"

namespace {

// The sections an environment export writes, in file order; each of them
// holds at least one value, so a missing one means a failed write.
constexpr std::array<std::string_view, 15> kEnvironmentSections = {
    "APPENV", "FONT",   "FONT\\JAPANESE",   "FONT\\EUROPEAN", "FONT\\TMLIST",
    "COLOR",  "EDITOR", "OPTION",           "TRANSRUBI",      "WEBSRCH",
    "SYSTEM", "FRAME",  "SHARED_FILES_ENV", "FILE",           "BOOKMARK_ENV"};

// A null pointer and an empty string both count as no file.
bool HasName(const char* file) {
    return file != nullptr && file[0] != '\0';
}

}  // namespace

// The font sets start from the system font, so they hold a usable font even when LoadFontDataEx
// finds no document and returns early.
CoptDataMgr::CoptDataMgr(const LOGFONT& systemFont)
    : m_fontDefault(systemFont),
      m_font(systemFont),
      m_fontExDefault(systemFont),
      m_fontEx(systemFont) {}

CmsgApi& CoptDataMgr::msgApi() const {
    return MsgApiOrMainFrame(m_pMsgApi);
}

bool CoptDataMgr::hasDocumentDirection() const {
    // Attach sets 2 when there is no document of either direction; that value fails this test.
    return m_info.m_nDirection == 0 || m_info.m_nDirection == 1;
}

// The document parameters were found through the settings object's active
// frame; its engine and editor come from the same frame.
CmtBridgeBase* CoptDataMgr::activeEngine() const {
    // Null comes back when there is no settings object, when the active frame is no child frame,
    // or when the frame has no engine, so callers have to test for it.
    CquorinChildFrameApi* frame =
        m_pAppParam != nullptr ? AsChildFrame(m_pAppParam->GetActiveFrame()) : nullptr;
    return frame != nullptr ? frame->GetEngine() : nullptr;
}

CdataSettingsPaneApi* CoptDataMgr::activeEditor() const {
    CquorinChildFrameApi* frame =
        m_pAppParam != nullptr ? AsChildFrame(m_pAppParam->GetActiveFrame()) : nullptr;
    return frame != nullptr ? frame->GetActiveEditor() : nullptr;
}

// ---- Binding, loading, saving ----

void CoptDataMgr::Attach(int kind) {
    // What belongs to a document is reset before anything is looked up, so the early returns below
    // leave no document pointer or direction of an earlier binding behind.
    m_info.m_nKind = kind;
    m_info.m_nTMOptionAvailable = 1;
    m_pDocParam = nullptr;
    m_pDocParamEJ = nullptr;
    m_pDocParamJE = nullptr;
    m_info.m_nDirection = 2;
    m_info.m_strUserDicPath.clear();
    if (m_pAppParam == nullptr) {
        return;
    }
    m_info.m_strUserPath = m_pAppParam->GetUserPath();
    m_pDocParam = m_pAppParam->GetDocParam(nullptr);
    if (m_pDocParam == nullptr) {
        return;
    }
    m_pDocParamEJ = dynamic_cast<CdataDocParamEJ*>(m_pDocParam);
    m_pDocParamJE = dynamic_cast<CdataDocParamJE*>(m_pDocParam);
    // A dynamic_cast to the wrong type gives null, so the two casts decide the direction: 0 for
    // E->J, 1 for J->E, 2 for neither.
    m_info.m_nDirection = m_pDocParamEJ != nullptr ? 0 : (m_pDocParamJE != nullptr ? 1 : 2);
    m_info.m_strDirUserPath = m_pAppParam->GetUserSubPath(m_info.m_nDirection);
    m_info.m_strUserDicPath = m_pDocParam->DictInfo().m_strUserDicPath;
}

void CoptDataMgr::LoadAll(int kind) {
    // Binding comes first, because Reload picks what to load by the direction set there.
    Attach(kind);
    Reload();
}

void CoptDataMgr::Reload() {
    // Mode, part and dictionary data exist only for a document of a known direction. The loads
    // after this branch make their own tests, so system data is loaded without a document too.
    if (IsEJ()) {
        LoadModeData();
        LoadPartData();
        LoadActiveDicts();
    } else if (IsJE()) {
        LoadModeJEData();
        LoadPartJEData();
        LoadActiveDicts();
    }
    LoadFontDataEx();
    LoadColorData();
    LoadSystemData();
}

void CoptDataMgr::SaveAll(const char* file) {
    // Taken before the saves below can change it, so that the end of the method can tell whether
    // the interval is a new one.
    const int intervalBefore = m_pAppParam != nullptr ? m_pAppParam->File().backupInterval : 0;
    if (hasDocumentDirection()) {
        // With a document only the group of the current kind is copied back. Without one, the
        // system data is copied back whatever the kind.
        if (m_info.m_nKind == kOptKindTranslation) {
            if (IsEJ()) {
                SaveModeData();
                SavePartData();
            } else {
                SaveModeJEData();
                SavePartJEData();
            }
            SaveActiveDicts();
            createWantedUserDict();
        } else if (m_info.m_nKind == kOptKindEnvironment) {
            SaveFontDataEx();
            SaveColorData();
            SaveSystemData();
        }
    } else {
        SaveSystemData();
    }
    // The export reads the settings objects, not the copies held here, so it has to follow the
    // saves above.
    ExportSettings(file);
    ApplySettings();
    // The timers are reset only on a real change: going from 10 to 5 resets them, saving 10 over
    // 10 leaves them running.
    if (m_pAppParam != nullptr && m_pAppParam->File().backupInterval != intervalBefore) {
        if (CquorinAppServices* app = m_pAppParam->AppServices()) {
            app->ResetBackupTimers();
        }
    }
}

void CoptDataMgr::ApplySettings() {
    if (!hasDocumentDirection()) {
        return;
    }
    CmtBridgeBase* engine = activeEngine();
    if (m_pDocParam != nullptr) {
        // The mode and the dictionary checks need an engine to work on; the spell level is applied
        // without one.
        if (engine != nullptr) {
            m_pDocParam->ApplyModeToEngine(engine);
            m_pDocParam->CheckDict(engine, 0, 0, -1);
            m_pDocParam->CheckDict(engine, 1, 1, -1);
        }
        m_pDocParam->ApplySpellLevel();
    }
    CdataSettingsPaneApi* editor = activeEditor();
    if (m_pAppParam != nullptr && editor != nullptr) {
        m_pAppParam->ApplyFontSettings(editor);
        m_pAppParam->ApplyEditorSettings(editor);
    }
}

// ---- System data ----

void CoptDataMgr::LoadSystemData() {
    if (m_pAppParam == nullptr) {
        return;
    }
    m_system.m_nBackupInterval = m_pAppParam->File().backupInterval;
    m_system.m_nResetLayout = m_pAppParam->Frame().resetLayout;
    // The type is held one lower here than in the settings: 3 there is 2 here. SaveSystemData adds
    // the one back, so the two lines have to change together.
    m_system.m_nNewType = m_pAppParam->Frame().newType - 1;
    m_system.m_nDownloadOnBoot = m_pAppParam->SharedFilesEnv().downloadOnBoot;
    m_system.m_nDLOnBootShowMsg = m_pAppParam->SharedFilesEnv().showMessageOnBoot;
}

void CoptDataMgr::SaveSystemData() {
    if (m_pAppParam == nullptr) {
        return;
    }
    m_pAppParam->SetBackupInterval(m_system.m_nBackupInterval);
    m_pAppParam->Frame().resetLayout = m_system.m_nResetLayout;
    m_pAppParam->Frame().newType = m_system.m_nNewType + 1;
    m_pAppParam->SharedFilesEnv().downloadOnBoot = m_system.m_nDownloadOnBoot;
    m_pAppParam->SharedFilesEnv().showMessageOnBoot = m_system.m_nDLOnBootShowMsg;
}

void CoptDataMgr::LoadDefaultSystemData() {
    if (m_pAppParam == nullptr) {
        return;
    }
    auto& defaults = m_pAppParam->GetInstallDefaults();
    m_systemDefault.m_nBackupInterval = defaults.GetInt("FILE", "BackupInterval", 10);
    m_systemDefault.m_nResetLayout = 0;
    // The install default is shifted in the same way as the loaded value: without the key, 3 - 1
    // gives 2.
    m_systemDefault.m_nNewType = defaults.GetInt("FRAME", "NewType", 3) - 1;
    m_systemDefault.m_nDownloadOnBoot = 1;
}

// ---- Fonts and colours ----

void CoptDataMgr::LoadFontDataEx() {
    // Without a document the copies are left as they were, not cleared.
    if (!hasDocumentDirection() || m_pAppParam == nullptr) {
        return;
    }
    const DdataFontColorInfo& fc = m_pAppParam->FontColor();
    const DdataTransRubiInfo& rubi = m_pAppParam->TransRubi();
    const DdataVerifyTranInfo& verify = m_pAppParam->VerifyTran();
    m_fontEx.m_lfJapanese = fc.japaneseFont;
    m_fontEx.m_lfEuropean = fc.europeanFont;
    m_fontEx.m_nPointSizeEditor = fc.editorPointSize;
    m_fontEx.m_nCondenseLines = fc.condenseLines;
    m_fontEx.m_lfTMList = fc.tmListFont;
    m_fontEx.m_nPointSizeTMList = fc.tmListPointSize;
    m_fontEx.m_lfRubiOrg = rubi.orgFont;
    m_fontEx.m_lfRubi = rubi.rubiFont;
    m_fontEx.m_nRubiOrgSize = rubi.orgFontSize;
    m_fontEx.m_nRubiSize = rubi.rubiFontSize;
    m_fontEx.m_nRubiPos = rubi.rubiPos;
    m_fontEx.m_lfVerify = verify.font;
    m_fontEx.m_nVerifySize = verify.fontSize;
}

void CoptDataMgr::SaveFontDataEx() {
    if (!hasDocumentDirection() || m_pAppParam == nullptr) {
        return;
    }
    // These are references into the settings object, so the assignments change the live settings
    // at once; files are written later, by ExportSettings.
    DdataFontColorInfo& fc = m_pAppParam->FontColor();
    DdataTransRubiInfo& rubi = m_pAppParam->TransRubi();
    DdataVerifyTranInfo& verify = m_pAppParam->VerifyTran();
    fc.japaneseFont = m_fontEx.m_lfJapanese;
    fc.europeanFont = m_fontEx.m_lfEuropean;
    fc.editorPointSize = m_fontEx.m_nPointSizeEditor;
    fc.condenseLines = m_fontEx.m_nCondenseLines;
    fc.tmListFont = m_fontEx.m_lfTMList;
    fc.tmListPointSize = m_fontEx.m_nPointSizeTMList;
    rubi.orgFont = m_fontEx.m_lfRubiOrg;
    rubi.rubiFont = m_fontEx.m_lfRubi;
    rubi.orgFontSize = m_fontEx.m_nRubiOrgSize;
    rubi.rubiFontSize = m_fontEx.m_nRubiSize;
    rubi.rubiPos = m_fontEx.m_nRubiPos;
    verify.font = m_fontEx.m_lfVerify;
    verify.fontSize = m_fontEx.m_nVerifySize;
}

void CoptDataMgr::LoadDefaultFontDataEx() {
    if (!hasDocumentDirection() || m_pAppParam == nullptr) {
        return;
    }
    // The defaults are read into a record of its own, so the fonts in use are not touched.
    DdataFontColorInfo fc;
    m_pAppParam->LoadDefaultFont(&fc);
    m_fontExDefault.m_lfJapanese = fc.japaneseFont;
    m_fontExDefault.m_lfEuropean = fc.europeanFont;
    m_fontExDefault.m_nPointSizeEditor = fc.editorPointSize;
    m_fontExDefault.m_nCondenseLines = fc.condenseLines;
    m_fontExDefault.m_lfTMList = fc.tmListFont;
    m_fontExDefault.m_nPointSizeTMList = fc.tmListPointSize;
    // The ruby and verification sections have no install defaults.
    m_fontExDefault.m_lfRubiOrg = LOGFONT{};
    m_fontExDefault.m_lfRubi = LOGFONT{};
    m_fontExDefault.m_nRubiOrgSize = 0;
    m_fontExDefault.m_nRubiSize = 0;
    m_fontExDefault.m_nRubiPos = 0;
    m_fontExDefault.m_lfVerify = LOGFONT{};
    m_fontExDefault.m_nVerifySize = 0;
}

void CoptDataMgr::LoadColorData() {
    if (!hasDocumentDirection() || m_pAppParam == nullptr) {
        return;
    }
    const DdataFontColorInfo& fc = m_pAppParam->FontColor();
    // The table maps the page's position to the settings' key: entry 4 takes colors[kColorMtch].
    // Copying by plain index would mix the colours up.
    for (int i = 0; i < CoptColorData::kPageColors; ++i) {
        m_color.m_color[i] = fc.colors[CoptColorData::kKeyOf[i]];
    }
    // The two ruby colours sit behind the page's entries, at 17 and 18. They come from the ruby
    // settings, which keep them as int, hence the casts.
    m_color.m_color[CoptColorData::kOrgFontColor] =
        static_cast<COLORREF>(m_pAppParam->TransRubi().orgFontColor);
    m_color.m_color[CoptColorData::kRubiFontColor] =
        static_cast<COLORREF>(m_pAppParam->TransRubi().rubiFontColor);
}

void CoptDataMgr::SaveColorData() {
    if (!hasDocumentDirection() || m_pAppParam == nullptr) {
        return;
    }
    DdataFontColorInfo& fc = m_pAppParam->FontColor();
    // The same table is used in reverse, so a colour goes back to the key it was loaded from.
    for (int i = 0; i < CoptColorData::kPageColors; ++i) {
        fc.colors[CoptColorData::kKeyOf[i]] = m_color.m_color[i];
    }
    m_pAppParam->TransRubi().orgFontColor =
        static_cast<int>(m_color.m_color[CoptColorData::kOrgFontColor]);
    m_pAppParam->TransRubi().rubiFontColor =
        static_cast<int>(m_color.m_color[CoptColorData::kRubiFontColor]);
}

void CoptDataMgr::LoadDefaultColorData() {
    if (!hasDocumentDirection() || m_pAppParam == nullptr) {
        return;
    }
    DdataFontColorInfo fc;
    m_pAppParam->LoadDefaultFont(&fc);
    for (int i = 0; i < CoptColorData::kPageColors; ++i) {
        m_colorDefault.m_color[i] = fc.colors[CoptColorData::kKeyOf[i]];
    }
    // The ruby colours are not taken from the install defaults and become 0, which is black.
    m_colorDefault.m_color[CoptColorData::kOrgFontColor] = 0;
    m_colorDefault.m_color[CoptColorData::kRubiFontColor] = 0;
}

// ---- Settings files ----

void CoptDataMgr::ExportSettings(const char* file) {
    if (m_info.m_nKind == kOptKindTranslation) {
        // A string_view must not be built from a null pointer, so null becomes an empty target.
        const std::string_view target = file != nullptr ? file : "";
        if (IsEJ() && m_pDocParamEJ != nullptr) {
            m_pDocParamEJ->SaveMode(target);
        } else if (IsJE() && m_pDocParamJE != nullptr) {
            m_pDocParamJE->SaveMode(target);
        }
        // Dictionary and spelling settings belong to the common base of both directions, so they
        // are saved through the base pointer.
        if (m_pDocParam != nullptr) {
            m_pDocParam->SaveDictSettings(target, 1);
            m_pDocParam->SaveSpell(target);
        }
        return;
    }
    if (m_info.m_nKind != kOptKindEnvironment || m_pAppParam == nullptr) {
        return;
    }
    CdataAppParam& app = *m_pAppParam;
    // Together with the APPENV section from WriteSettingsFileInfo, these calls produce the
    // sections listed in kEnvironmentSections. A section added or dropped here needs the same
    // change there, or exports fail the check or go unchecked for it.
    app.SaveFont(file);
    app.SaveEditor(file);
    app.SaveOption(file);
    app.SaveTransRubi(file);
    app.SaveWebSearch(file);
    app.SaveSystem(file);
    app.SaveFrame(nullptr, file);
    app.SaveSharedFilesEnv(file);
    app.SaveFile(file);
    app.SaveBookmarkEnv(file);
}

void CoptDataMgr::WriteSettingsFileInfo(const char* file) {
    if (!HasName(file)) {
        return;
    }
    // The file starts anew in one write inside its folder held once, a
    // read-only old file too (the rename over it needs only the folder's
    // permission); where it cannot, no key is written and the caller's look
    // for the sections finds it wanting.
    if (plat::ReplaceFileContents(file, "") != 0) {
        return;
    }
    varnel::IniFileAccessor ini;
    ini.SetAccessorTarget(file, "");
    // The two keys written here identify the file: ImportSettingsFile compares them with its own
    // product key and kind before it loads anything.
    ini.SetSection("APPENV");
    const std::string product = m_pAppParam != nullptr ? m_pAppParam->GetProductKey() : "";
    ini.WriteString("VERSION", product);
    ini.WriteInt("SETUPMODE", m_info.m_nKind);
}

int CoptDataMgr::ReadSettingsFileInfo(const char* file, std::string* version, int* mode,
                                      uint64_t* size, std::string* read) {
    // The outputs are optional, and null skips one. Version and mode are reset before the read, so
    // a failure leaves an empty version and -1. The result is 0 once the file could be read, even
    // when it has no APPENV section.
    if (version != nullptr) {
        version->clear();
    }
    if (mode != nullptr) {
        *mode = -1;
    }
    std::string own;
    // Binds to the caller's buffer where there is one, so the bytes parsed below are the same
    // bytes the caller gets.
    std::string& bytes = read != nullptr ? *read : own;
    uint64_t claimed = 0;
    // A missing name is reported with the same error as a missing file.
    const int error = HasName(file) ? plat::ReadWholeFileUpTo(file, plat::IniFile::kMaxFileBytes,
                                                              &bytes, &claimed)
                                    : ENOENT;
    // Set before the error return, because ImportSettingsFile needs the size for its message when
    // the read fails.
    if (size != nullptr) {
        *size = claimed;
    }
    if (error != 0) {
        return error;
    }
    // Read as the settings store reads the file: names without case, the
    // first of equal keys, an empty SETUPMODE none.
    for (const plat::IniFile::Section& section : plat::IniFile::ParseSections(bytes)) {
        if (!plat::AsciiEqualNoCase(section.name, "APPENV")) {
            continue;
        }
        for (const auto& [key, value] : section.keys) {
            if (version != nullptr && plat::AsciiEqualNoCase(key, "VERSION")) {
                *version = value;
            }
            if (mode != nullptr && plat::AsciiEqualNoCase(key, "SETUPMODE") && !value.empty()) {
                *mode = plat::ParseProfileInt(value);
            }
        }
        // Only the first section of this name counts; a later one is not looked at.
        break;
    }
    return 0;
}

void CoptDataMgr::ImportSettings(const char* file) {
    if (!HasName(file) || m_info.m_nKind != kOptKindEnvironment || m_pAppParam == nullptr) {
        return;
    }
    // The counterpart of ExportSettings for the environment kind. Only the settings object changes
    // here; the copies of this class keep their old values until Reload.
    CdataAppParam& app = *m_pAppParam;
    app.LoadFont(file);
    app.LoadEditor(file);
    app.LoadOption(file);
    app.LoadTransRubi(file);
    app.LoadWebSearch(file);
    app.LoadSystem(file);
    app.LoadFrame(nullptr, file);
    app.LoadSharedFilesEnv(file);
    app.LoadFile(file);
    app.LoadBookmarkEnv(file);
}

bool CoptDataMgr::writeEnvironmentFile(const std::string& path) {
    // This call has to come first, because it empties the file; after the export it would wipe out
    // the settings just written.
    WriteSettingsFileInfo(path.c_str());
    ExportSettings(path.c_str());
    varnel::IniFileAccessor ini;
    ini.SetAccessorTarget(path, "");
    // The two calls above report no result, so success is judged by reading back which sections
    // arrived. One missing section fails the whole export.
    const std::vector<std::string> written = ini.GetSectionNames();
    for (std::string_view section : kEnvironmentSections) {
        const bool found = std::any_of(written.begin(), written.end(), [&](const std::string& s) {
            // The names compared with are ASCII: no Shift-JIS name equals one.
            return plat::AsciiEqualNoCase(s, section);
        });
        if (!found) {
            return false;
        }
    }
    return true;
}

int CoptDataMgr::ExportSettingsFile(const char* file, CoptSheetPagesApi* pages) {
    // The values travel from the controls to the copies and, through SaveAll, to the settings
    // objects, which the export reads. Both steps come before the file is made, so the settings
    // stay saved even when the export fails.
    if (pages != nullptr) {
        pages->StoreControls();
    }
    SaveAll(nullptr);
    // The settings are written key by key, each by the file's path, so they
    // are gathered in a file of the user's own in the temporary folder; the
    // whole takes the old file's place only once every section is in it, in
    // one write inside the target's folder held once (a temporary file made
    // there, synced and renamed over it). The folder chosen may be a team's,
    // where a member may exchange entries: nothing is made, checked or
    // removed there by its path.
    const std::string target = HasName(file) ? file : "";
    std::string folder;
    std::string gathered;
    // A step runs only when those before it succeeded, so a missing name, the wrong kind or a
    // failed temporary file ends in the one error message below.
    bool ok = !target.empty() && m_pAppParam != nullptr && m_info.m_nKind == kOptKindEnvironment &&
              plat::GetTempFolder(&folder) == 0 &&
              plat::CreateUniqueFile(folder, "tolvane-export-", ".ini", &gathered) == 0;
    std::string bytes;
    // The target is touched last: when gathering or reading back fails, the old file stays as it
    // was.
    ok = ok && writeEnvironmentFile(gathered) && plat::ReadWholeFile(gathered, &bytes) == 0 &&
         plat::ReplaceFileContents(target, bytes) == 0;
    // The gathered file is removed after success and failure alike.
    if (!gathered.empty()) {
        plat::RemoveFile(gathered);
    }
    if (!ok) {
        msgApi().Display(kMsgStyleError, plat::Sjis("%s\n\n設定情報を書き込めませんでした。"),
                         target.c_str());
        return kOptFileWriteFailed;
    }
    msgApi().Display(kMsgStyleNotice, plat::Sjis("正常に書き込みました。"));
    return kOptFileOk;
}

int CoptDataMgr::ImportSettingsFile(const char* file, CoptSheetPagesApi* pages) {
    // Without a name the import is refused without a message.
    if (!HasName(file)) {
        return kOptFileRefused;
    }
    // What the user is told comes from the one read of the file: its error,
    // and the size the held file gave (the settings store reads no larger
    // file).
    std::string version;
    int mode = -1;
    uint64_t size = 0;
    std::string bytes;
    if (const int error = ReadSettingsFileInfo(file, &version, &mode, &size, &bytes); error != 0) {
        msgApi().Display(kMsgStyleWarning, "%s\n\n%s", file,
                         ReadFailureText(error, size, plat::IniFile::kMaxFileBytes));
        return kOptFileRefused;
    }
    const std::string product = m_pAppParam != nullptr ? m_pAppParam->GetProductKey() : "";
    // Product key and kind must both match exactly. A file without the identifying section arrives
    // here with an empty version and mode -1, the values set before the read.
    if (m_pAppParam == nullptr || version != product || mode != m_info.m_nKind) {
        msgApi().Display(
            kMsgStyleWarning,
            plat::Sjis("%s の環境設定ファイルではありません。\n読み込みを中止します。"),
            product.c_str());
        return kOptFileRefused;
    }
    // The settings loaded are those of the bytes judged above, through a
    // copy only the user may change: the file named may be saved over
    // meanwhile, in a team's folder by a member.
    std::string folder;
    std::string copy;
    int error = plat::GetTempFolder(&folder);
    if (error == 0) {
        error = plat::CreateUniqueFile(folder, "tolvane-import-", ".ini", &copy);
    }
    if (error == 0) {
        // The load runs only when the copy was written in full, while the removal below runs in
        // both cases, so no copy is left behind on purpose.
        error = plat::ReplaceFileContents(copy, bytes);
        if (error == 0) {
            ImportSettings(copy.c_str());
        }
        plat::RemoveFile(copy);
    }
    if (error != 0) {
        msgApi().Display(
            kMsgStyleError,
            plat::Sjis("%s\n\n一時ファイルを作れず、設定情報を読み込めませんでした。\n%s"), file,
            plat::SaveFailurePlace(folder, error).c_str());
        return kOptFileRefused;
    }
    // The import changed only the settings objects. The copies must be refreshed before the
    // controls are redrawn from them and before SaveAll, which would otherwise write the old
    // values back over the imported ones.
    Reload();
    if (m_info.m_nKind == kOptKindEnvironment) {
        if (pages != nullptr) {
            pages->ReloadControls();
        }
        // Passes the imported values on to the settings' own save methods and applies them to the
        // active frame's engine and editor, so the change shows without reopening the document.
        SaveAll(nullptr);
        msgApi().Display(kMsgStyleNotice, plat::Sjis("正常に読み込みました。"));
    }
    return kOptFileOk;
}
