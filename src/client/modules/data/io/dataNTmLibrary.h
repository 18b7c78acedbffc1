// The TMX library memcore, loaded from the program folder by absolute path
// the first time it is needed and kept for the rest of the process; each
// entry is looked up once.
#pragma once

#include <string>

#include "components/memcore/tmApi.h"
#include "platform/loadedLibrary.h"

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
    // The factory of that name, looked up into its slot the first time.
    template <typename Factory>
    Factory Symbol(const char* name, Factory* slot);

    std::string path_;
    plat::LoadedLibrary library_;
    bool tried_ = false;
    vntm::TMCreateFileReader reader_ = nullptr;
    vntm::TMCreateFileWriter writer_ = nullptr;
    vntm::TMCreateEntry entry_ = nullptr;
    vntm::TMCreateProperties properties_ = nullptr;
};
