/*
 * Loads the converter library and looks up four entries by name; the first two decide success, and
 * the other two may be null.
 */
#include "client/modules/data/io/dataDocbridgeWrapper.h"

#include <string>

#include "platform/codePage.h"

int CdocbridgeWrapper::Load(std::string_view fileName) {
    size_t lost = 0;
    std::string native = plat::Utf8FromSjis(fileName, &lost);
    // A name that cannot be converted without loss would point to a different file.
    if (lost != 0) {
        return 0;
    }
    // A library already loaded is kept, so a later call looks up the entries again without loading
    // fileName.
    if (!m_library.IsLoaded()) {
        m_library = plat::LoadedLibrary(native);
        if (!m_library.IsLoaded()) {
            return 0;
        }
    }
    m_convertText = m_library.Entry<ConvertTextFn>("DOCB_ConvertTextUnlessCancelled");
    m_getError = m_library.Entry<GetErrorFn>("DOCB_GetConvertTextError");
    m_setStopFlag = m_library.Entry<SetStopFlagFn>("DOCB_SetStopFlag");
    m_getSourceError = m_library.Entry<GetSourceErrorFn>("DOCB_GetSourceError");
    return (m_convertText != nullptr && m_getError != nullptr) ? 1 : 0;
}
