// The user-dictionary browser library, loaded for one command from the
// program folder by absolute path: its two entry points, and the library
// freed again when the wrapper goes.
#pragma once

#include <string_view>

#include "platform/loadedLibrary.h"

class CmsgApi;
class CmtBridgeBase;
struct DdataAppParamPath;
struct DdataDocParamDictInfo;

class Lexview {
  public:
    using SetAppRegistryKeyFn = void (*)(const char* key);
    // 1 when the browser ran.
    using CallLexviewDlgFn = int (*)(CmtBridgeBase* engine, CmsgApi* msg,
                                     const DdataAppParamPath* paths,
                                     DdataDocParamDictInfo* dictInfo);

    Lexview() = default;
    ~Lexview();
    Lexview(const Lexview&) = delete;
    Lexview& operator=(const Lexview&) = delete;

    // 1 when the library was loaded and both entry points found; 0 for a
    // relative path, a missing library or a missing entry point (the library
    // is then freed again).
    int Load(std::string_view path);
    void Free();

    SetAppRegistryKeyFn SetAppRegistryKey = nullptr;
    CallLexviewDlgFn CallLexviewDlg = nullptr;

  private:
    plat::LoadedLibrary m_library;
};
