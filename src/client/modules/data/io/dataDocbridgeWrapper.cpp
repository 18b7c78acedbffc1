#include "client/modules/data/io/dataDocbridgeWrapper.h"

#include <dlfcn.h>

#include <string>

#include "platform/codePage.h"

CdocbridgeWrapper::~CdocbridgeWrapper() {
    if (m_module != nullptr) {
        dlclose(m_module);
    }
    m_module = nullptr;
    m_convertText = nullptr;
    m_getError = nullptr;
}

int CdocbridgeWrapper::Load(std::string_view fileName) {
    size_t lost = 0;
    std::string native = plat::Utf8FromSjis(fileName, &lost);
    if (lost != 0 || !native.starts_with('/')) {
        return 0;
    }
    if (m_module == nullptr) {
        m_module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_module == nullptr) {
            return 0;
        }
    }
    m_convertText =
        reinterpret_cast<ConvertTextFn>(dlsym(m_module, "DOCB_ConvertTextUnlessCancelled"));
    m_getError = reinterpret_cast<GetErrorFn>(dlsym(m_module, "DOCB_GetConvertTextError"));
    return (m_convertText != nullptr && m_getError != nullptr) ? 1 : 0;
}
