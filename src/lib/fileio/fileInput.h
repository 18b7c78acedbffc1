// A file read line by line; the constructor opens it.
#pragma once

#include <string>
#include <string_view>

#include "lib/fileio/fileIO.h"

namespace vellum {

class FileInput : public virtual FileIO {
  public:
    // Throws FileReadOpenError with the path when the file cannot be read.
    explicit FileInput(std::string_view path);

    // The length of the line read, its line end included; 0 at the end of
    // the file. Lines of any length are read whole. Throws FileIOError
    // "read" when reading fails.
    size_t ReadLine(std::string* line);
};

}  // namespace vellum
