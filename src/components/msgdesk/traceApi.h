// The trace log: one line per TraceInfo + TraceFile pair, appended to
// "TOLVANE_LOG_<YYYYMMDD>.txt" (the local date of the line) in the user's
// work folder. A line reads
//   2026-12-12 14:21:40.123 dataAppParam.cpp:120 [8] text
// in UTF-8; line breaks inside the text become spaces, so every trace is one
// line. Until the program names the folder (SetLogFolder at start-up), and
// whenever the file cannot be written, lines go to standard error, so that
// nothing traced is lost.
//
// Any thread may trace: the position set by TraceInfo belongs to the calling
// thread, and lines are written whole, one at a time.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "components/msgdesk/msgArg.h"

class CtraceApi {
  public:
    // folder: the user's work folder (program text, with or without the
    // trailing "/"); empty sends lines to standard error again.
    static void SetLogFolder(std::string_view folder);
    // The log file lines are written to now, empty while no folder is set.
    static std::string GetLogFilePath();

    // Fixes the source position and level of the next line this thread
    // writes; a folder in sourceFile is dropped.
    static void TraceInfo(std::string_view sourceFile, int line, int level);
    // Writes the line: format's placeholders are filled by the arguments.
    template <class... Args>
    static void TraceFile(std::string_view format, const Args&... args) {
        const std::array<CmsgArg, sizeof...(Args)> list{CmsgArg(args)...};
        Write(format, list);
    }

  private:
    static void Write(std::string_view format, std::span<const CmsgArg> args);
};
