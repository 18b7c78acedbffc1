/*
 * Opens a file in the constructor and hands out raw lines; a blank line still counts its line end,
 * so 0 means the end.
 */
#include "lib/fileio/fileInput.h"

#include "lib/fileio/exception.h"

namespace vellum {

FileInput::FileInput(std::string_view path) {
    if (OpenRead(path) != 0) {
        throw FileReadOpenError(path);
    }
}

size_t FileInput::ReadLine(std::string* line) {
    *line = ReadLineBytes();
    return line->size();
}

}  // namespace vellum
