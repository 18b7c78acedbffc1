// Loads the document converter component docbridge and binds its two entry
// points. The library is loaded by absolute path only.
#pragma once

#include <string_view>

class CdocbridgeWrapper {
  public:
    using ConvertTextFn = int (*)(const char* sourcePath, const char* targetPath);
    using GetErrorFn = const char* (*)();

    CdocbridgeWrapper() = default;
    virtual ~CdocbridgeWrapper();
    CdocbridgeWrapper(const CdocbridgeWrapper&) = delete;
    CdocbridgeWrapper& operator=(const CdocbridgeWrapper&) = delete;

    // 1 when the library was loaded and both entries were found. A library
    // that lacks an entry stays loaded with that entry null. A relative path
    // is refused: the system's search order is never used.
    int Load(std::string_view fileName);

    bool IsLoaded() const { return m_module != nullptr; }
    ConvertTextFn GetConvertText() const { return m_convertText; }
    GetErrorFn GetConvertTextError() const { return m_getError; }

  private:
    void* m_module = nullptr;
    ConvertTextFn m_convertText = nullptr;
    GetErrorFn m_getError = nullptr;
};
