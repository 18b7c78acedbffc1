/*
 * Starts a replacement in the constructor and gathers what is written; the target changes only at
 * Close.
 */
#include "lib/fileio/fileOutput.h"

#include "lib/fileio/exception.h"

namespace vellum {

FileOutput::FileOutput(std::string_view path) {
    if (OpenWrite(path) != 0) {
        throw FileWriteOpenError(path, GetOpenError());
    }
}

void FileOutput::Write(std::string_view bytes) {
    WriteBytes(bytes);
}

}  // namespace vellum
