/*
 * Answers the document parameters' requests by passing them to the application settings object, or
 * to handlers the window shell installs. A request whose handler was never set is traced and
 * answered with false or 0, since calling an empty std::function would throw.
 */
#include "client/modules/data/appParam/dataAppParamDocLink.h"

#include "client/seams/quorinAppServices.h"
#include "components/msgdesk/traceApi.h"

std::string CdataAppParamDocLink::GetStyleFilePath(std::string_view name, int direction,
                                                   bool mustExist) const {
    // An empty path tells the caller that the style file is missing.
    if (mustExist && !StyleFileExists(name, direction)) {
        return {};
    }
    return m_app.GetStyleList().GetFilePath(name, direction, 0);
}

void CdataAppParamDocLink::AddUserStyle(std::string_view name, int direction) {
    // Only user styles are looked up, so a namesake of another kind does not prevent the add,
    // while a repeated call adds nothing.
    if (!HasStyle(name, direction, CdataStyleInfo::kUser)) {
        m_app.GetStyleList().Add(name, direction, CdataStyleInfo::kUser);
    }
}

std::string CdataAppParamDocLink::GetOsVersionText() const {
    CquorinAppServices* services = m_app.AppServices();
    return services != nullptr ? services->GetOsVersionText() : std::string();
}

bool CdataAppParamDocLink::AskDictName(std::string_view preset, std::string& name) {
    if (!m_askDictName) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("no dialog to name dictionary %s", preset);
        return false;
    }
    return m_askDictName(preset, name);
}

int CdataAppParamDocLink::DuckSetGcMode(int syntaxLevel) {
    if (!m_setGrammarLevel) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("grammar level %d not passed on: no grammar checker", syntaxLevel);
        return 0;
    }
    return m_setGrammarLevel(syntaxLevel);
}

int CdataAppParamDocLink::ApplyFontAndEditorSettings(CdataSettingsPaneApi* editor) {
    m_app.ApplyFontSettings(editor);
    // The caller gets the result of the editor settings alone.
    return m_app.ApplyEditorSettings(editor);
}
