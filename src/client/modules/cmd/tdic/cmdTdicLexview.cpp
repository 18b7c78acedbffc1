#include "client/modules/cmd/tdic/cmdTdicLexview.h"

#include <dlfcn.h>

#include <string>

#include "platform/codePage.h"

Lexview::~Lexview() {
    Free();
}

int Lexview::Load(std::string_view path) {
    Free();
    size_t lost = 0;
    const std::string native = plat::Utf8FromSjis(path, &lost);
    if (lost != 0 || !native.starts_with('/')) {
        return 0;
    }
    m_hModule = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_hModule == nullptr) {
        return 0;
    }
    SetAppRegistryKey =
        reinterpret_cast<SetAppRegistryKeyFn>(dlsym(m_hModule, "SetAppRegistryKey"));
    CallLexviewDlg = reinterpret_cast<CallLexviewDlgFn>(dlsym(m_hModule, "CallLexviewDlg"));
    if (SetAppRegistryKey == nullptr || CallLexviewDlg == nullptr) {
        Free();
        return 0;
    }
    return 1;
}

void Lexview::Free() {
    if (m_hModule != nullptr) {
        dlclose(m_hModule);
    }
    m_hModule = nullptr;
    SetAppRegistryKey = nullptr;
    CallLexviewDlg = nullptr;
}
