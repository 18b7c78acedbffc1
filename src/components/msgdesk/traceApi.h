// The trace log: one line per TraceInfo + TraceFile pair. A line reads
//   2026-12-12 14:21:40.123 dataAppParam.cpp:120 [8] text
// in UTF-8; line breaks inside the text become spaces, so every trace is one
// line, and a text beyond 4 kB is cut with a note of what was left out, so
// that one huge name cannot fill the file. A desktop program keeps its trace in a file: the program
// starts one per run ("trace.log" in $XDG_STATE_HOME/tolvane/, the previous runs kept as
// "trace.log.1" to "trace.log.4") and lines go to standard error only when
// the user asks for an echo. A run that starts while another run still
// writes its file (a second start handing its files over) leaves the files
// alone and writes "trace.log.second". A run's file stops at a size limit,
// with a last line that says so. Until a file is started (tools and tests), and
// whenever the file cannot be written, lines go to standard error, so that
// nothing traced is lost.
//
// Any thread may trace: the position set by TraceInfo belongs to the calling
// thread, and lines are written whole, one at a time.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "components/msgdesk/msgArg.h"

class CtraceApi {
  public:
    // How many runs' files the log folder keeps, this run's included.
    static constexpr int kKeptRuns = 5;
    // The size one run's file grows to at most.
    static constexpr size_t kDefaultFileLimit = 10 * 1024 * 1024;

    // $XDG_STATE_HOME/tolvane (default ~/.local/state/tolvane) as a disk path
    // (UTF-8, no trailing "/"); empty when the user has no home folder.
    static std::string DefaultLogFolder();
    // Starts this run's file in diskFolder (UTF-8, created when missing):
    // the older files move one number up, the oldest beyond kKeptRuns goes,
    // and a new "trace.log" is opened. 0, or the system's error number with
    // lines still going to standard error.
    static int StartLogFile(std::string_view diskFolder);
    // Closes the file; lines go to standard error again.
    static void StopLogFile();
    // The size limit of the file started next (kDefaultFileLimit until set).
    static void SetFileLimit(size_t bytes);
    // The file lines are written to now (disk path), empty while none is open.
    static std::string GetLogFilePath();
    // When on, every line also goes to standard error.
    static void SetEchoToStderr(bool on);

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
