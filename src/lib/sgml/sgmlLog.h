// The error log of one parse: syntax errors and warnings go to the log file,
// or to message boxes when there is none. Syntax errors and structure
// warnings are counted per file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "lib/sgml/sgmlMessageBox.h"

class CSgmlLog {
  public:
    explicit CSgmlLog(CSgmlMessageBox& box);
    ~CSgmlLog();
    CSgmlLog(const CSgmlLog&) = delete;
    CSgmlLog& operator=(const CSgmlLog&) = delete;

    // Opens (replaces) the log file; false when it cannot be created, and
    // messages then go to message boxes. An empty path opens nothing.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Counted syntax error: "error: " + text in the log.
    void Error(std::string_view text);
    // "warning: " + text, not counted.
    void Warning(std::string_view text);
    // A warning about the document structure: counted.
    void StructureWarning(std::string_view text);
    // A syntax error with the position prefix
    // "<name>(<line>行目): 'エラー文字 = <token>': <message>\r\n".
    void SyntaxError(std::string_view displayName, long line, std::string_view token,
                     std::string_view message);

    long Errors() const { return errors_; }
    long Warnings() const { return warnings_; }
    void ResetCounts();

  private:
    CSgmlMessageBox& box_;
    FILE* file_ = nullptr;
    std::string path_;
    long errors_ = 0;
    long warnings_ = 0;
};
