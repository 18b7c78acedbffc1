// Loads the document converter component docbridge and binds its entry
// points. The library is loaded by absolute path only.
#pragma once

#include <atomic>
#include <csignal>
#include <string_view>

#include "platform/loadedLibrary.h"

// The component's codes of a conversion stopped on request (as its header
// numbers them: the library is loaded, not linked): the program is closing,
// or the user cancelled it.
inline constexpr int kDocbridgeStopped = 7;
inline constexpr int kDocbridgeCancelled = 8;

// Nothing to tell the user: they stopped it, or the program is closing.
inline bool IsConversionStopped(int code) {
    return code == kDocbridgeStopped || code == kDocbridgeCancelled;
}

class CdocbridgeWrapper {
  public:
    using ConvertTextFn = int (*)(const char* sourcePath, const char* targetPath,
                                  const std::atomic<bool>* cancel);
    using GetErrorFn = const char* (*)();
    using SetStopFlagFn = void (*)(const volatile std::sig_atomic_t* flag);
    using GetSourceErrorFn = int (*)();

    CdocbridgeWrapper() = default;
    virtual ~CdocbridgeWrapper() = default;
    CdocbridgeWrapper(const CdocbridgeWrapper&) = delete;
    CdocbridgeWrapper& operator=(const CdocbridgeWrapper&) = delete;

    // 1 when the library was loaded and both entries were found (the
    // conversion's is the one the caller may cancel). A library
    // that lacks an entry stays loaded with that entry null. A relative path
    // is refused: the system's search order is never used.
    int Load(std::string_view fileName);

    bool IsLoaded() const { return m_library.IsLoaded(); }
    ConvertTextFn GetConvertText() const { return m_convertText; }
    GetErrorFn GetConvertTextError() const { return m_getError; }
    // The entry that gives the library the flag which stops a conversion
    // under way; null when the library lacks it.
    SetStopFlagFn GetSetStopFlag() const { return m_setStopFlag; }
    // The entry that tells why the last document could not be opened (an
    // errno value, 0 for a failure of another kind); null when the library
    // lacks it.
    GetSourceErrorFn GetSourceError() const { return m_getSourceError; }

  private:
    plat::LoadedLibrary m_library;
    ConvertTextFn m_convertText = nullptr;
    GetErrorFn m_getError = nullptr;
    SetStopFlagFn m_setStopFlag = nullptr;
    GetSourceErrorFn m_getSourceError = nullptr;
};
