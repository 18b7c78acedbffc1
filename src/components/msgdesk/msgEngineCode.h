// Result codes of the translation engine as the message service sees them.
// Codes -5999 to -5000 are failures of the engine server itself (not
// running, busy, connection lost, no answer); the engine component reports
// those when they happen, so callers that get one show nothing further.
// Every other negative code is a refusal of one request, which the caller
// reports, by a message of its own or by the text here.
#pragma once

#include <string>

class CmsgEngineCode {
  public:
    static constexpr long kServerErrorFirst = -5999;
    static constexpr long kServerErrorLast = -5000;

    static bool IsServerError(long code) {
        return code >= kServerErrorFirst && code <= kServerErrorLast;
    }
    // The Shift-JIS text shown for a code that has no message of its own.
    static std::string Text(long code);
};
