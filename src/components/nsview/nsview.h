// nsview: the stream-edit step scripts call through "trmSed". GNU sed runs
// as a child process with an argument vector: the edit script is written to
// a file of its own and passed with -f. The input file and the script are
// the program's text (Shift-JIS); sed works on their UTF-8 form in a UTF-8
// locale, so that no Shift-JIS trail byte is read as a backslash or a
// delimiter, and the result is written back as Shift-JIS. The result
// replaces the output file only when everything succeeded (a failed run
// leaves an existing output file as it was). sed runs with --sandbox, so a
// script cannot run commands or read or write other files (e, r, w). A run
// may take long (a large input, a script that loops): it is stopped through
// its stop token, which kills sed.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

// The three arguments: the input file, the output file and the text of the
// sed script (Shift-JIS, like the files' text). Answers 0 on success, else
// sed's exit status (1 a script error, 2 an input file that cannot be read,
// 4 an input/output error), kNsviewNotRun when sed could not run or
// kNsviewStopped when the stop was asked; the reason is then in errorText
// (sed's own message when it gave one), and errorText is empty on success.
inline constexpr int kNsviewNotRun = 0xFFFF;
inline constexpr int kNsviewStopped = 0xFFFE;
// sed's own status for an input file that cannot be read.
inline constexpr int kSedInputError = 2;
// The largest input file taken (as sed refusing it, kSedInputError), the
// largest result (kNsviewNotRun, the output file left as it was) and the
// largest message of sed read: a document's text is some megabytes.
inline constexpr size_t kNsviewMaxInputBytes = size_t{64} << 20;

int nsview(std::string_view input, std::string_view output, std::string_view script,
           std::string* errorText, std::stop_token stop = {});
