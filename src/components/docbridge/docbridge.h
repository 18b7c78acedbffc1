// docbridge: turns Office, OpenDocument, PDF and RTF documents into text
// files for the program. Entry points are bound by name after the library is
// loaded from the program folder.
//
// Each conversion runs in a child process (the program "docbridge-convert"
// beside this library, started by argument vector) with a time-out and
// resource limits, so a broken or hostile document cannot crash or hang the
// caller. The document is opened here, once, and the child reads it through
// that descriptor, never by its name. The text is written as UTF-8 with a
// byte-order mark, through its descriptor, to a temporary file made in the
// target's folder held open, that replaces the target only when the
// conversion succeeded and only while its name still holds that file.
#pragma once

#include <atomic>
#include <csignal>
#include <cstddef>

extern "C" {

// Paths are program text (Shift-JIS). 0 on success; otherwise one of the
// DOCB_ERROR codes, with a description from DOCB_GetConvertTextError.
int DOCB_ConvertText(const char* sourcePath, const char* targetPath);
// The same, stopped as the stop flag stops it, with DOCB_ERROR_CANCELLED,
// once *cancel is true (the user cancelled it); null for none.
int DOCB_ConvertTextUnlessCancelled(const char* sourcePath, const char* targetPath,
                                    const std::atomic<bool>* cancel);

// The description of the last failure; owned by the library, valid until the
// next conversion.
const char* DOCB_GetConvertTextError();
// Why the document itself could not be opened, as an errno value, when the
// last conversion failed with DOCB_ERROR_ARGUMENT for that; 0 otherwise. The
// document is opened through its folder held open: a symbolic link at its name
// is followed only where no other user may have put it (ELOOP), a folder is
// EISDIR, and a fifo or device, which would hold the conversion, ENOTSUP.
int DOCB_GetSourceError();

// Seconds a conversion may run before it is stopped (120 by default; 0 or
// less restores the default).
void DOCB_SetConvertTimeLimit(int seconds);

// A conversion stops within a fifth of a second, with DOCB_ERROR_STOPPED,
// once *stop is non-zero (a signal handler's flag: the program is told to
// end); null for none.
void DOCB_SetStopFlag(const volatile sig_atomic_t* stop);
}

// The most sentences a converted document may hold: the program splits,
// stores and shows this many in seconds, and a real document, even a long
// manual, has far fewer. The converter refuses a text that passes it by a
// count of its own as the text grows; the program's segmenter, whose cuts
// (at a tab, at a list label) may be more, refuses one it cuts into more.
inline constexpr int DOCB_MAX_SENTENCES = 100000;
// The most text in bytes a converted document may give (its byte-order mark
// aside), what the program reads and splits in seconds; a received text in
// another encoding is held to it as it is converted too.
inline constexpr size_t DOCB_MAX_TEXT = size_t{16} << 20;

inline constexpr int DOCB_ERROR_ARGUMENT = 1;   // bad path or unreadable source
inline constexpr int DOCB_ERROR_FORMAT = 2;     // a kind of document not handled
inline constexpr int DOCB_ERROR_CONVERT = 3;    // the document could not be read
inline constexpr int DOCB_ERROR_TIMEOUT = 4;    // the conversion took too long
inline constexpr int DOCB_ERROR_PROCESS = 5;    // the converter could not run
inline constexpr int DOCB_ERROR_WRITE = 6;      // the target could not be written
inline constexpr int DOCB_ERROR_STOPPED = 7;    // stopped by the flag of DOCB_SetStopFlag
inline constexpr int DOCB_ERROR_CANCELLED = 8;  // cancelled by the caller's flag
inline constexpr int DOCB_ERROR_TOO_LARGE = 9;  // past the bounds of the text or the archive
inline constexpr int DOCB_ERROR_NESTED = 10;    // nested too deeply to read
