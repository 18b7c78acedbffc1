/*
 * Builds the message of a file error, so "close" and "a.txt" give "close (a.txt)", and keeps path
 * and errno value apart for callers.
 */
#include "lib/fileio/exception.h"

namespace vellum {

namespace {

std::string IOMessage(std::string_view operation, std::string_view path) {
    std::string message(operation);
    message += " (";
    message += path;
    message += ")";
    return message;
}

}  // namespace

FileIOError::FileIOError(std::string_view operation, std::string_view path, int error)
    : Exception(IOMessage(operation, path)), path_(path), error_(error) {}

}  // namespace vellum
