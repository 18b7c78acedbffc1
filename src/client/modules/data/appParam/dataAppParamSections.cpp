// The user's settings sections: bound once below the registry base, loaded at
// start-up, saved at exit, and read from or written to settings files on
// import and export.
#include <algorithm>
#include <cstdio>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/appParam/dataNumberedKey.h"

namespace {

// Moves each settings group between the settings object and a store: a null file name stands for
// the user's store, a given name for a settings file. BindSections ties the sections to the
// registry base and loads most groups at once, so the base and the install defaults must be ready
// before it runs. The load methods differ in what a missing key means: some keep the current
// value, others return to an install default or a built-in one. When a section gives no accessor,
// load and save do nothing.
constexpr int kMaxFindKeywords = 20;
constexpr int kMaxFindStrings = 20;

// Brings a stored switch to exactly 0 or 1, so a 2 or -1 in the store counts as on and is written
// back as 1.
int Bool01(int value) {
    return value != 0 ? 1 : 0;
}

}  // namespace

// A section must be bound before its load method runs, so each pair below keeps that order. The
// loads that fall back on current values depend on the init methods having filled those values
// first.
void CdataAppParam::BindSections() {
    auto bind = [this](CdataSettingsSection& section) {
        // Every section gets an accessor of its own at the base, so changing the section name on
        // one does not move another.
        section.Bind(host().OpenUserStore(m_strRegBase, ""));
    };
    bind(m_secSystem);
    LoadSystem(nullptr);
    bind(m_secFrame);
    // The docking layout is the one frame value read this early. LoadFrame fetches others later,
    // and it needs the window's placement record and skips everything when restoring is off.
    if (varnel::RegIniAccessor* a = m_secFrame.Use(nullptr)) {
        m_frame.paneDockingLayoutType =
            a->GetInt("PaneDockingLayoutType", m_frame.paneDockingLayoutType);
    }
    bind(m_secWorkspace);
    bind(m_secOption);
    LoadOption(nullptr);
    bind(m_secSetup);
    LoadSetup(nullptr);
    bind(m_secDoc);
    bind(m_secFile);
    LoadFile(nullptr);
    bind(m_secDialog);
    bind(m_secPrint);
    LoadPrint(nullptr);
    bind(m_secWorkAssist);
    LoadWorkAssistPane();
    bind(m_secTransRubi);
    LoadTransRubi(nullptr);
    bind(m_secVerifyTran);
    LoadVerifyTran(nullptr);
    bind(m_secTextRendering);
    LoadTextRendering(nullptr);
    bind(m_secSharedFiles);
    LoadSharedFilesEnv(nullptr);
    bind(m_secYougo);
    LoadYougoEnv(nullptr);
    bind(m_secTransMem);
    LoadTransMem(nullptr);
    bind(m_secDict);
    // The fonts are read at their first ask (FontColor).
    bind(m_secFont);
    bind(m_secEditor);
    LoadEditor(nullptr);
    // The search sites and the histories of the toolbar's web search.
    bind(m_secWebSearch);
    LoadWebSearch(nullptr);
    // The bookmark categories every document starts with. Missing install
    // defaults are reported when categories are imported, not at every start.
    bind(m_secBookmark);
    // The section is chosen first because the next read carries only a key name.
    m_iniDefault.SetSection("BOOKMARK_ENV");
    // The fallback -1 tells a missing count from a real count of 0: with 0 the categories are
    // still loaded, without the key they are not.
    if (m_iniDefault.GetInt("CategoryCount", -1) != -1) {
        LoadBookmarkEnv(nullptr);
    }
}

void CdataAppParam::LoadSystem(const char* file) {
    if (varnel::RegIniAccessor* a = m_secSystem.Use(file)) {
        m_nTMIniSw = a->GetInt("TMIniSw", m_nTMIniSw);
    }
}

void CdataAppParam::SaveSystem(const char* file) {
    if (varnel::RegIniAccessor* a = m_secSystem.Use(file)) {
        a->WriteInt("TMIniSw", m_nTMIniSw);
    }
}

// With restore at 0 even the caller's placement is left as it came, so the caller must fill it
// with usable values beforehand.
void CdataAppParam::LoadFrame(WINDOWPLACEMENT* placement, const char* file) {
    if (m_frame.restore == 0) {
        return;
    }
    varnel::RegIniAccessor* a = m_secFrame.Use(file);
    if (a == nullptr) {
        return;
    }
    m_frame.maximize = a->GetInt("Maximize", m_frame.maximize);
    m_frame.progressBar = a->GetInt("ProgressBar", m_frame.progressBar);
    m_frame.newType = a->GetInt("NewType", m_frame.newType);
    // This goes through the same accessor and may change its section, so the section is set again
    // before the next key is read.
    LoadFramePlacement(placement, a);
    a->SetSection("FRAME");
    m_frame.tmKeywordSearchDlgVisible =
        a->GetInt("TMKWSrchDlgVisible", m_frame.tmKeywordSearchDlgVisible);
}

void CdataAppParam::SaveFrame(const WINDOWPLACEMENT* placement, const char* file) {
    varnel::RegIniAccessor* a = m_secFrame.Use(file);
    if (a == nullptr) {
        return;
    }
    // These four values go to the user's store but not into an exported file. Reading such a file
    // back leaves the current Maximize and ProgressBar in place unless the file already held those
    // keys.
    if (file == nullptr || file[0] == '\0') {
        a->WriteInt("Maximize", m_frame.maximize);
        a->WriteInt("ProgressBar", m_frame.progressBar);
        a->WriteInt("TabFlat", m_frame.tabFlat);
        a->WriteInt("TabTop", m_frame.tabTop);
    }
    a->WriteInt("NewType", m_frame.newType);
    a->WriteInt("TMKWSrchDlgVisible", m_frame.tmKeywordSearchDlgVisible);
    // Without a placement the one saved earlier stays in the store.
    if (placement != nullptr) {
        SaveFramePlacement(*placement, a);
    }
}

void CdataAppParam::ResetSavedLayout() {
    // A separate accessor at the base is opened because the entries to delete lie in several
    // sections below it. If the store cannot be opened, nothing is deleted.
    std::unique_ptr<varnel::RegIniAccessor> base = host().OpenUserStore(m_strRegBase, "");
    if (base) {
        base->DeleteSection("WORKSPACE-Summary");
        base->DeleteSection("WORKSPACE-ToolBarManager");
        base->DeleteSection(kToolbarsSection);
        // The window's place and size go; the options kept beside them stay.
        base->DeleteValue("FRAME", "Placement");
        base->DeleteValue("FRAME", "Maximize");
    }
}

// Of the option record only MouseOver is read here. OnScript and Lexview keep what initOption took
// from the install defaults.
void CdataAppParam::LoadOption(const char* file) {
    if (varnel::RegIniAccessor* a = m_secOption.Use(file)) {
        m_option.mouseOver = a->GetInt("MouseOver", m_option.mouseOver);
    }
}

void CdataAppParam::SaveOption(const char* file) {
    if (varnel::RegIniAccessor* a = m_secOption.Use(file)) {
        a->WriteInt("MouseOver", m_option.mouseOver);
    }
}

void CdataAppParam::LoadWorkAssistPane() {
    if (varnel::RegIniAccessor* a = m_secWorkAssist.Use(nullptr)) {
        m_nWorkAssistTab = a->GetInt("ActiveTab", 0);
    }
}

void CdataAppParam::LoadTransRubi(const char* file) {
    varnel::RegIniAccessor* a = m_secTransRubi.Use(file);
    if (a == nullptr) {
        return;
    }
    // A fresh record supplies the fallbacks, so a key missing from an imported file resets its
    // field to the built-in value instead of keeping the user's current one.
    const DdataTransRubiInfo d;
    DdataTransRubiInfo& r = m_transRubi;
    // The fallback font is turned into text too, so a stored font and a default one take the same
    // way through ParseLogFont.
    ParseLogFont(&r.orgFont, a->GetString("OrgFontName", FormatLogFont(d.orgFont)));
    ParseLogFont(&r.rubiFont, a->GetString("RubiFontName", FormatLogFont(d.rubiFont)));
    r.orgFontSize = a->GetInt("OrgFontSize", d.orgFontSize);
    r.orgFontColor = a->GetInt("OrgFontColor", d.orgFontColor);
    r.rubiFontSize = a->GetInt("RubiFontSize", d.rubiFontSize);
    r.rubiFontColor = a->GetInt("RubiFontColor", d.rubiFontColor);
    r.rubiPos = a->GetInt("RubiPos", d.rubiPos);
    r.maxSentNum = a->GetInt("MaxSentNum", d.maxSentNum);
}

void CdataAppParam::SaveTransRubi(const char* file) {
    varnel::RegIniAccessor* a = m_secTransRubi.Use(file);
    if (a == nullptr) {
        return;
    }
    // The key names must match those in LoadTransRubi. A renamed key would be read as missing and
    // silently give the default.
    const DdataTransRubiInfo& r = m_transRubi;
    a->WriteString("OrgFontName", FormatLogFont(r.orgFont));
    a->WriteString("RubiFontName", FormatLogFont(r.rubiFont));
    a->WriteInt("OrgFontSize", r.orgFontSize);
    a->WriteInt("OrgFontColor", r.orgFontColor);
    a->WriteInt("RubiFontSize", r.rubiFontSize);
    a->WriteInt("RubiFontColor", r.rubiFontColor);
    a->WriteInt("RubiPos", r.rubiPos);
    a->WriteInt("MaxSentNum", r.maxSentNum);
}

void CdataAppParam::LoadVerifyTran(const char* file) {
    varnel::RegIniAccessor* a = m_secVerifyTran.Use(file);
    if (a == nullptr) {
        return;
    }
    // As with the ruby settings, missing keys return to the built-in values and not to the current
    // ones.
    const DdataVerifyTranInfo d;
    DdataVerifyTranInfo& v = m_verifyTran;
    v.styleEJ = a->GetString("StyleEJ", d.styleEJ);
    v.styleJE = a->GetString("StyleJE", d.styleJE);
    v.autoStyle = a->GetInt("AutoStyle", d.autoStyle);
    ParseLogFont(&v.font, a->GetString("FontName", FormatLogFont(d.font)));
    v.fontSize = a->GetInt("FontSize", d.fontSize);
}

void CdataAppParam::LoadTextRendering(const char* file) {
    if (varnel::RegIniAccessor* a = m_secTextRendering.Use(file)) {
        // A missing key gives the installed type, even if another type is in use at the time of an
        // import.
        m_nTextRenderingType = a->GetInt("TextRenderingType", m_nTextRenderingDefault);
    }
}

void CdataAppParam::SaveTextRendering(const char* file) {
    if (varnel::RegIniAccessor* a = m_secTextRendering.Use(file)) {
        a->WriteInt("TextRenderingType", m_nTextRenderingType);
    }
}

void CdataAppParam::LoadSharedFilesEnv(const char* file) {
    varnel::RegIniAccessor* a = m_secSharedFiles.Use(file);
    if (a == nullptr) {
        return;
    }
    // The fallbacks are the values initSharedFilesEnv read, so an administrator's install defaults
    // hold until the user's store has its own entries.
    const DdataSharedFilesEnv& d = m_sharedFilesDefaults;
    m_sharedFiles.downloadOnBoot = Bool01(a->GetInt("DownloadOnBoot", d.downloadOnBoot));
    m_sharedFiles.showMessageOnBoot = Bool01(a->GetInt("DLOnBootShowMsg", d.showMessageOnBoot));
    m_sharedFiles.writeLog = Bool01(a->GetInt("WriteLog", d.writeLog));
}

void CdataAppParam::SaveSharedFilesEnv(const char* file) {
    varnel::RegIniAccessor* a = m_secSharedFiles.Use(file);
    if (a == nullptr) {
        return;
    }
    a->WriteInt("DownloadOnBoot", m_sharedFiles.downloadOnBoot);
    a->WriteInt("DLOnBootShowMsg", m_sharedFiles.showMessageOnBoot);
    a->WriteInt("WriteLog", m_sharedFiles.writeLog);
}

void CdataAppParam::LoadYougoEnv(const char* file) {
    if (varnel::RegIniAccessor* a = m_secYougo.Use(file)) {
        // There is no install default for this switch: a missing key turns it off.
        m_nLiveUpdate = Bool01(a->GetInt("LiveUpdate", 0));
    }
}

void CdataAppParam::SaveYougoEnv(const char* file) {
    if (varnel::RegIniAccessor* a = m_secYougo.Use(file)) {
        a->WriteInt("LiveUpdate", m_nLiveUpdate);
    }
}

void CdataAppParam::LoadTransMem(const char* file) {
    varnel::RegIniAccessor* a = m_secTransMem.Use(file);
    if (a == nullptr) {
        return;
    }
    const CdataTmSearchInfo& d = m_tmSearchDefaults;
    CdataTmSearchInfo& t = m_tmSearch;
    t.exact = Bool01(a->GetInt("TMSrchExact", d.exact));
    t.near = Bool01(a->GetInt("TMSrchNear", d.near));
    t.pattern = Bool01(a->GetInt("TMSrchPattern", d.pattern));
    t.quorin = Bool01(a->GetInt("TMSrchQuorin", d.quorin));
    // The old keywords are dropped first, since the loop appends and a second load would otherwise
    // double the list.
    t.keywords.clear();
    int count = ClampSettingsCount(a->GetInt("KeywordCount", 0), kMaxFindKeywords, "KeywordCount");
    // The stored keys count from 1 while the vector counts from 0. A count of 3 reads Keyword01 to
    // Keyword03 into positions 0 to 2.
    for (int i = 1; i <= count; ++i) {
        // A missing key adds an empty text, so the later keywords keep their positions.
        t.keywords.push_back(a->GetString(NumberedKey("Keyword%02d", i), ""));
    }
    // The fallback is the current text, so a store without this key leaves the last keyword alone.
    t.preKeyword = a->GetString("PreKeyword", t.preKeyword);
}

void CdataAppParam::SaveTransMem(const char* file) {
    varnel::RegIniAccessor* a = m_secTransMem.Use(file);
    if (a == nullptr) {
        return;
    }
    const CdataTmSearchInfo& t = m_tmSearch;
    a->WriteInt("TMSrchExact", t.exact);
    a->WriteInt("TMSrchNear", t.near);
    a->WriteInt("TMSrchPattern", t.pattern);
    a->WriteInt("TMSrchQuorin", t.quorin);
    // The count marks the end of the list. If it shrinks from 5 to 3, Keyword04 and Keyword05 are
    // not removed here, but a later load stops before them.
    a->WriteInt("KeywordCount", static_cast<int>(t.keywords.size()));
    for (size_t i = 0; i < t.keywords.size(); ++i) {
        a->WriteString(NumberedKey("Keyword%02d", static_cast<int>(i) + 1), t.keywords[i]);
    }
    a->WriteString("PreKeyword", t.preKeyword);
}

// Packs the four switches into bits: exact 0x01, near 0x02, pattern 0x04 and quorin 0x10. With
// exact and quorin on, the result is 0x11. ToggleTmSearchFlags must use the same bits.
int CdataAppParam::GetTmSearchFlags() const {
    return (m_tmSearch.exact != 0 ? 0x01 : 0) | (m_tmSearch.near != 0 ? 0x02 : 0) |
           (m_tmSearch.pattern != 0 ? 0x04 : 0) | (m_tmSearch.quorin != 0 ? 0x10 : 0);
}

// Each set bit flips its switch and other bits are ignored. With the flags at 0x11, a mask of 0x03
// turns exact off and near on, giving 0x12.
void CdataAppParam::ToggleTmSearchFlags(int mask) {
    if ((mask & 0x01) != 0) {
        m_tmSearch.exact = m_tmSearch.exact != 0 ? 0 : 1;
    }
    if ((mask & 0x02) != 0) {
        m_tmSearch.near = m_tmSearch.near != 0 ? 0 : 1;
    }
    if ((mask & 0x04) != 0) {
        m_tmSearch.pattern = m_tmSearch.pattern != 0 ? 0 : 1;
    }
    if ((mask & 0x10) != 0) {
        m_tmSearch.quorin = m_tmSearch.quorin != 0 ? 0 : 1;
    }
}

void CdataAppParam::LoadFindHistory(int kind, std::vector<std::string>* list, uint16_t* mode,
                                    std::unique_ptr<WINDOWPLACEMENT>* placement) {
    static const char* const kKinds[3] = {"EJ", "JE", "APP"};
    // Kind 0 is EJ, 1 is JE and 2 is APP. With other numbers the caller's list, mode and placement
    // stay untouched.
    if (kind < 0 || kind > 2) {
        return;
    }
    varnel::RegIniAccessor* a = m_secDoc.Use(nullptr, std::string("DOC\\") + kKinds[kind]);
    // The placement is cleared before the accessor is tested, so the caller gets a null pointer
    // and not an old record when the store is unavailable.
    if (kind == 2 && placement != nullptr) {
        placement->reset();
    }
    if (a == nullptr) {
        return;
    }
    int count = ClampSettingsCount(a->GetInt("FindStrCount", 0), kMaxFindStrings, "FindStrCount");
    for (int i = 1; i <= count; ++i) {
        // The strings are added behind what the list already holds, so a caller who wants just the
        // stored history passes an empty list.
        list->push_back(a->GetString(NumberedKey("FindStr%02d", i), ""));
    }
    *mode = static_cast<uint16_t>(a->GetInt("FindMode", 10));
    if (kind == 2 && placement != nullptr) {
        std::string text = a->GetString("Placement", "");
        // Without a saved text the pointer stays null, which tells the caller that no position was
        // ever stored.
        if (!text.empty()) {
            // A fresh record is filled first and handed over afterwards. The caller owns it from
            // then on.
            auto record = std::make_unique<WINDOWPLACEMENT>();
            ScanPlacementText(text, record.get());
            *placement = std::move(record);
        }
    }
}

void CdataAppParam::SaveFindHistory(int kind, const std::vector<std::string>& list, uint16_t mode,
                                    const WINDOWPLACEMENT* placement) {
    static const char* const kKinds[3] = {"EJ", "JE", "APP"};
    if (kind < 0 || kind > 2) {
        return;
    }
    varnel::RegIniAccessor* a = m_secDoc.Use(nullptr, std::string("DOC\\") + kKinds[kind]);
    if (a == nullptr) {
        return;
    }
    // Count and numbered keys follow the scheme LoadFindHistory reads: first the size, then
    // FindStr01 onwards.
    a->WriteInt("FindStrCount", static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        a->WriteString(NumberedKey("FindStr%02d", static_cast<int>(i) + 1), list[i]);
    }
    a->WriteInt("FindMode", mode);
    // Only the APP history has a window position. For EJ and JE a given placement is ignored.
    if (kind == 2 && placement != nullptr) {
        a->WriteString("Placement", FormatPlacementText(*placement));
    }
}

// The caller owns the accessor it gets, which is separate from the bound sections but lies under
// the same registry base.
std::unique_ptr<varnel::RegIniAccessor> CdataAppParam::OpenUserStore(
    std::string_view section) const {
    return host().OpenUserStore(m_strRegBase, section);
}
