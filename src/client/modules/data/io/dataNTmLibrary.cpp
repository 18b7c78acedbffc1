/*
 * Hands out the TMX library's factory functions. The public getters each pass an entry name and a
 * member slot to Symbol, which loads the library on the first request and fills the slot.
 */
#include "client/modules/data/io/dataNTmLibrary.h"

#include "platform/codePage.h"
#include "platform/fileSystem.h"

CdataNTmLibrary& CdataNTmLibrary::Default() {
    static CdataNTmLibrary library = [] {
        std::string folder;
        return CdataNTmLibrary(plat::GetProgramFolder(&folder) == 0 ? folder + "memcore.so" : "");
    }();
    return library;
}

template <typename Factory>
Factory CdataNTmLibrary::Symbol(const char* name, Factory* slot) {
    // A slot still null is looked up again on the next call; only a found entry is answered from
    // here.
    if (*slot != nullptr) {
        return *slot;
    }
    if (!tried_) {
        // Set before the attempt, so a failed load is not repeated.
        tried_ = true;
        size_t lost = 0;
        std::string disk = plat::Utf8FromSjis(path_, &lost);
        // A path that lost characters in conversion could name another file.
        if (lost == 0) {
            library_ = plat::LoadedLibrary(disk);
        }
    }
    *slot = library_.Entry<Factory>(name);
    return *slot;
}

vntm::TMCreateFileReader CdataNTmLibrary::FileReaderFactory() {
    return Symbol("tm_create_file_reader", &reader_);
}

vntm::TMCreateFileWriter CdataNTmLibrary::FileWriterFactory() {
    return Symbol("tm_create_file_writer", &writer_);
}

vntm::TMCreateEntry CdataNTmLibrary::EntryFactory() {
    return Symbol("tm_create_entry", &entry_);
}

vntm::TMCreateProperties CdataNTmLibrary::PropertiesFactory() {
    return Symbol("tm_create_properties", &properties_);
}
