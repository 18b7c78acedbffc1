// A file written from the start, replacing any file of that name when it is
// closed; the constructor opens it.
#pragma once

#include <string_view>

#include "lib/fileio/fileIO.h"

namespace vellum {

class FileOutput : public virtual FileIO {
  public:
    // Throws FileWriteOpenError with the path when the file cannot be
    // created.
    explicit FileOutput(std::string_view path);

    // Throws FileIOError "write" when the file is not open.
    void Write(std::string_view bytes);
};

}  // namespace vellum
