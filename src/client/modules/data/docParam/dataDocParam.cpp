/*
 * Moves a document's settings between the install defaults, the user's store or a named file, and
 * the object's own records, and hands them on to the engine, the grammar checker and the editor.
 * Load, Save and LoadDefault each run through modes, dictionaries and English check in turn. An
 * empty file name selects the user's store throughout, so the same methods serve both the user's
 * values and style files. The three groups share that one store accessor, so each method sets its
 * section before it reads or writes. ApplyToEngine is a separate step, to be called once the
 * values are in place.
 */
#include "client/modules/data/docParam/dataDocParam.h"

#include "client/modules/data/tables/dataStaticTables.h"
#include "platform/codePage.h"

// No setting values are read here; the object needs a Load or LoadDefault before its switches mean
// anything. The defined-word manager receives this while the object is still being built.
CdataDocParam::CdataDocParam(CdataDocParamAppLink& app, MsgOwnerWindow frame, int direction)
    : m_app(app), m_nDirection(direction), m_pFrame(frame) {
    m_pDictIDMgr = std::make_unique<CmtBridgeManageDictID>();
    m_pDefwordMgr = std::make_unique<CdefwordMgr>(this, direction);
    m_pUserSettings = m_app.OpenUserSettings();
    // InitDocInfo is virtual, but a call from the constructor runs this class's version even when
    // a derived form is being made.
    InitDocInfo();
    m_dictInfo.m_bDefaultUserDictWanted = 0;
    m_dictInfo.m_bKindsVerified = 0;
    m_strStyleName = m_app.GetStyleName(direction);
}

CdataDocParam::~CdataDocParam() = default;

// Replaces the whole record first, so fields not set below fall back to their initial values.
void CdataDocParam::InitDocInfo() {
    m_docInfo = DdataDocParamDocInfo();
    m_docInfo.m_strPlatform = m_app.GetOsVersionText();
    m_docInfo.m_strAppName = m_app.GetAppName();
    m_docInfo.m_nFormat = 2;
    m_docInfo.m_nDirection = static_cast<std::int16_t>(m_nDirection);
}

void CdataDocParam::SetStyleName(std::string_view name) {
    m_strStyleName = name.empty() ? m_app.GetStyleName(m_nDirection) : std::string(name);
}

std::string CdataDocParam::GetStylePath() const {
    // A name from a file or a dialog must not lead out of the style folder.
    if (!CdataStyleInfo::IsValidName(m_strStyleName)) {
        return {};
    }
    return m_app.GetStyleFilePath(m_strStyleName, m_nDirection, false);
}

std::string CdataDocParam::GetDictSectionName(bool forDefaults) const {
    switch (m_nDirection) {
        case 0:
            return forDefaults ? "DICT.EJ" : "DICT\\EJ";
        case 1:
            return forDefaults ? "DICT.JE" : "DICT\\JE";
        default:
            return {};
    }
}

std::string CdataDocParam::modeSectionName(bool forDefaults) const {
    switch (m_nDirection) {
        case 0:
            return forDefaults ? "MODE.EJ" : "MODE\\EJ";
        case 1:
            return forDefaults ? "MODE.JE" : "MODE\\JE";
        default:
            return {};
    }
}

std::string CdataDocParam::dictExtension() const {
    return UserDicExtensionTable(m_nDirection);
}

// The returned reference is to a shared member: a call with another file turns the same accessor
// to that file, so finish with one file before asking for the next.
varnel::RegIniAccessor& CdataDocParam::modeAccessor(std::string_view file) {
    if (!file.empty()) {
        m_modeFile.SetAccessorTarget(std::string(file), "");
        return m_modeFile;
    }
    return *m_pUserSettings;
}

varnel::RegIniAccessor& CdataDocParam::dictAccessor(std::string_view file) {
    if (!file.empty()) {
        m_dictFile.SetAccessorTarget(std::string(file), "");
        return m_dictFile;
    }
    return *m_pUserSettings;
}

varnel::RegIniAccessor& CdataDocParam::spellAccessor(std::string_view file) {
    if (!file.empty()) {
        m_spellFile.SetAccessorTarget(std::string(file), "");
        return m_spellFile;
    }
    return *m_pUserSettings;
}

void CdataDocParam::SelectStyle(std::string_view name, bool save) {
    SetStyleName(name);
    // An invalid style name gives an empty path, and Load then reads the user's own values instead
    // of a style file.
    Load(GetStylePath());
    if (save) {
        // The empty file name stores the style's values as the user's own; the style file itself
        // is not written.
        Save({}, 1, nullptr);
    }
}

void CdataDocParam::LoadDefault() {
    LoadDefaultMode();
    LoadDefaultDict(nullptr, nullptr);
    LoadDefaultSpell(nullptr);
}

void CdataDocParam::Load(std::string_view file) {
    LoadMode(file);
    LoadDictSettings(file, nullptr);
    LoadSpell(file, nullptr);
}

void CdataDocParam::Save(std::string_view file, int flag, CmtBridgeBase* engine) {
    SaveMode(file);
    SaveDictSettings(file, flag);
    SaveSpell(file);
    // A save to a named file ends here. Only a user save touches the set-up record.
    if (file.empty()) {
        m_app.StampSetupTime(m_nDirection);
        m_app.SaveSetup();
        // The no-style file is written only while it does not exist, so an existing one is not
        // overwritten.
        if (!m_app.StyleFileExists(NoStyleName(), m_nDirection)) {
            WriteNoStyleDefaults(engine);
        }
    }
}

// Without an editor the result is that of the grammar level; with one, that result is dropped and
// the editor's is returned. What the engine steps return is not passed on.
int CdataDocParam::ApplyToEngine(CmtBridgeBase* engine, CdataSettingsPaneApi* editor) {
    if (engine != nullptr) {
        // A wanted default dictionary and unverified kinds are dealt with before the lists go to
        // the engine through CheckDict.
        if (m_dictInfo.m_bDefaultUserDictWanted != 0) {
            CreateDefaultUserDict(engine);
        }
        if (m_dictInfo.m_bKindsVerified == 0) {
            VerifyDictKinds(engine);
        }
        ApplyModeToEngine(engine);
        // The second check finds a dictionary in use again and tells it.
        CheckDict(engine, 0, 0, ~kDictInUseMessage);
        // The mask -1 has every bit set, including kDictInUseMessage, which the first check
        // clears. A locked dictionary is thus reported once for the two passes.
        CheckDict(engine, 1, 1, -1);
    }
    // Runs even without an engine, since the grammar level does not depend on one.
    int result = ApplySpellLevel();
    if (editor == nullptr) {
        return result;
    }
    return m_app.ApplyFontAndEditorSettings(editor);
}

// Repeats only the two dictionary passes of ApplyToEngine, in the same order; modes are not sent
// again. Does nothing when the owning window has no engine.
void CdataDocParam::ResendDefinedWords() {
    if (CmtBridgeBase* engine = m_app.GetEngineOfDocParam(*this)) {
        CheckDict(engine, 0, 0, ~kDictInUseMessage);
        CheckDict(engine, 1, 1, -1);
    }
}

// ---- Translation-memory switches ----

void CdataDocParam::LoadDefaultTmSearch(DdataDocParamTmSearch* record) {
    // A null record means the object's own switches; otherwise only the caller's record is filled.
    DdataDocParamTmSearch& target = record != nullptr ? *record : m_tmSearch;
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    ini.SetSection(modeSectionName(true));
    target.Exact = ini.GetInt("TMSrchExact", 1);
    target.Near = ini.GetInt("TMSrchNear", 0);
    target.Pattern = ini.GetInt("TMSrchPattern", 0);
    target.Quorin = ini.GetInt("TMSrchQuorin", 1);
    // If the key is missing, this switch starts on for direction 0 and off for the other.
    target.OptTranUseTM = ini.GetInt("OptTranUseTM", m_nDirection == 0 ? 1 : 0);
}

// A key missing from the source takes the object's current value, even when a caller's record is
// being filled. With Near at 1 in the object, a file lacking TMSrchNear yields 1, so the result
// depends on what was loaded before.
void CdataDocParam::LoadTmSearch(std::string_view file, DdataDocParamTmSearch* record) {
    DdataDocParamTmSearch& target = record != nullptr ? *record : m_tmSearch;
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection(modeSectionName(false));
    target.Exact = accessor.GetInt("TMSrchExact", m_tmSearch.Exact);
    target.Near = accessor.GetInt("TMSrchNear", m_tmSearch.Near);
    target.Pattern = accessor.GetInt("TMSrchPattern", m_tmSearch.Pattern);
    target.Quorin = accessor.GetInt("TMSrchQuorin", m_tmSearch.Quorin);
    target.OptTranUseTM = accessor.GetInt("OptTranUseTM", m_tmSearch.OptTranUseTM);
}

void CdataDocParam::SaveMode(std::string_view file) {
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection(modeSectionName(false));
    accessor.WriteInt("TMSrchExact", m_tmSearch.Exact);
    accessor.WriteInt("TMSrchNear", m_tmSearch.Near);
    accessor.WriteInt("TMSrchPattern", m_tmSearch.Pattern);
    accessor.WriteInt("TMSrchQuorin", m_tmSearch.Quorin);
    accessor.WriteInt("OptTranUseTM", m_tmSearch.OptTranUseTM);
}

// The base form has no mode values: it leaves the buffer alone, sets size to 0 and still reports
// success.
int CdataDocParam::WriteModeBlock(std::string&, size_t& size) {
    size = 0;
    return 1;
}

// Accepts any block without looking at it.
int CdataDocParam::ReadModeBlock(const void*, size_t, int) {
    return 1;
}

int CdataDocParam::GetAppTmSearchFlags() const {
    return m_app.GetTmSearchFlags() & ~0x10;
}

// Bit 0x10 overrules the others: flags 0x03 give true, 0x13 gives false, and 0x10 or 0 alone gives
// false.
bool CdataDocParam::IsAppTmSearchOn() const {
    int flags = m_app.GetTmSearchFlags();
    return (flags & 0x10) == 0 && (flags & ~0x10) != 0;
}

// ---- English check ----

void CdataDocParam::LoadDefaultSpell(DdataDocParamSpell* values) {
    DdataDocParamSpell& target = values != nullptr ? *values : m_spell;
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    ini.SetSection("SPELL");
    target.SpellCheck = ini.GetInt("SpellCheck", 0);
    target.SyntaxLevel = ini.GetInt("SyntaxLevel", 0);
}

// Falls back on the object's current values for missing keys, as LoadTmSearch does.
void CdataDocParam::LoadSpell(std::string_view file, DdataDocParamSpell* values) {
    DdataDocParamSpell& target = values != nullptr ? *values : m_spell;
    varnel::RegIniAccessor& accessor = spellAccessor(file);
    accessor.SetSection("SPELL");
    target.SpellCheck = accessor.GetInt("SpellCheck", m_spell.SpellCheck);
    target.SyntaxLevel = accessor.GetInt("SyntaxLevel", m_spell.SyntaxLevel);
}

void CdataDocParam::SaveSpell(std::string_view file) {
    varnel::RegIniAccessor& accessor = spellAccessor(file);
    // The section name carries no direction, so in the user's store documents of both directions
    // share these values.
    accessor.SetSection("SPELL");
    accessor.WriteInt("SpellCheck", m_spell.SpellCheck);
    accessor.WriteInt("SyntaxLevel", m_spell.SyntaxLevel);
}

// Reports 1 when the grammar checker has not started; the level is then not sent anywhere.
int CdataDocParam::ApplySpellLevel() {
    if (m_app.IsGrammarCheckerStarted()) {
        return m_app.DuckSetGcMode(m_spell.SyntaxLevel);
    }
    return 1;
}
