/*
 * Binds the dictionary browser library at run time: Load resolves two entry points into members
 * that callers invoke directly, and Free clears them with the library.
 */
#include "client/modules/cmd/tdic/cmdTdicLexview.h"

#include <string>

#include "platform/codePage.h"

Lexview::~Lexview() {
    Free();
}

int Lexview::Load(std::string_view path) {
    Free();
    size_t lost = 0;
    const std::string native = plat::Utf8FromSjis(path, &lost);
    // A path that loses characters in conversion could name another file.
    if (lost != 0) {
        return 0;
    }
    m_library = plat::LoadedLibrary(native);
    SetAppRegistryKey = m_library.Entry<SetAppRegistryKeyFn>("SetAppRegistryKey");
    CallLexviewDlg = m_library.Entry<CallLexviewDlgFn>("CallLexviewDlg");
    if (SetAppRegistryKey == nullptr || CallLexviewDlg == nullptr) {
        Free();
        return 0;
    }
    return 1;
}

void Lexview::Free() {
    m_library = plat::LoadedLibrary();
    SetAppRegistryKey = nullptr;
    CallLexviewDlg = nullptr;
}
