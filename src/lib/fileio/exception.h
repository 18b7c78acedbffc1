// The typed errors of the file classes. Each derives from the one before it,
// so a caller catches as wide or as narrow as it needs.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace vellum {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// The message reads "operation (path)". error is the system's reason (an
// errno value), 0 where none is known.
class FileIOError : public Exception {
  public:
    FileIOError(std::string_view operation, std::string_view path, int error = 0);
    virtual const std::string& GetPath() const noexcept { return path_; }
    int GetError() const noexcept { return error_; }

  private:
    std::string path_;
    int error_ = 0;
};

class FileOpenError : public FileIOError {
  public:
    using FileIOError::FileIOError;
};

class FileReadOpenError : public FileOpenError {
  public:
    explicit FileReadOpenError(std::string_view path)
        : FileOpenError("file read-open error", path) {}
};

class FileWriteOpenError : public FileOpenError {
  public:
    explicit FileWriteOpenError(std::string_view path, int error = 0)
        : FileOpenError("file write-open error", path, error) {}
};

}  // namespace vellum
