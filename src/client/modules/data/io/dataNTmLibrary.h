// The TMX library memcore, loaded from the program folder by absolute path
// the first time it is needed and kept for the rest of the process; each
// factory is looked up once.
#pragma once

#include <string>

#include "components/memcore/tmApi.h"

class CdataNTmLibrary {
  public:
    // path: the library file (program text).
    explicit CdataNTmLibrary(std::string path) : path_(std::move(path)) {}
    CdataNTmLibrary(const CdataNTmLibrary&) = delete;
    CdataNTmLibrary& operator=(const CdataNTmLibrary&) = delete;

    // "memcore.so" in the program folder.
    static CdataNTmLibrary& Default();

    // Each answers null when the library or the factory is missing.
    vntm::TMCreateFileReader FileReaderFactory();
    vntm::TMCreateFileWriter FileWriterFactory();
    vntm::TMCreateEntry EntryFactory();
    vntm::TMCreateProperties PropertiesFactory();

  private:
    void* Symbol(const char* name, void** slot);

    std::string path_;
    void* handle_ = nullptr;
    bool tried_ = false;
    void* reader_ = nullptr;
    void* writer_ = nullptr;
    void* entry_ = nullptr;
    void* properties_ = nullptr;
};
