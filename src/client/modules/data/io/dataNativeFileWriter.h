// Writes a whole bilingual document as one native file: the header, the
// document's blocks, every element of the sentence store with its texts,
// attribute words, memo, phrase tables and engine result, then the
// bookmark categories and marks. The file is replaced safely: a failed save
// leaves the previous file as it was.
#pragma once

#include <string>
#include <vector>

#include "client/modules/data/io/dataNativeFileParts.h"

class CdataNBase;

class CdataNativeFileWriter {
  public:
    static constexpr short kCreateFailed = -2000;
    static constexpr short kWriteFailed = -2004;

    explicit CdataNativeFileWriter(CdataNBase& store) : store_(store) {}

    // 0; -2000 for an empty path; a positive error number or -2004 when the
    // file could not be written. Quiet 1 shows neither progress nor the
    // completion message; failures are shown in either mode.
    short WriteNativeFile(const char* path, const DdataNativeFileParts& parts, int quiet);

    // Shows what became of a save whose bytes were built with code `built`
    // and written with the system's error number `error` (0 when none), as
    // WriteNativeFile does, and answers its code.
    short ReportWrite(const char* path, short built, int error, int quiet);

    // The file's bytes; 0, -2004 when the store's data cannot be read, or
    // kBrokenRule when the document breaks a rule of the file (the rules the
    // reader checks): then ReportWrite names the sentence and the rule.
    static constexpr short kBrokenRule = -2005;
    short BuildBytes(const DdataNativeFileParts& parts, int quiet, std::string& out);

  private:
    short WriteElement(int index, std::string& out);
    std::string fault_;  // the broken rule BuildBytes found, for the user

    CdataNBase& store_;
    std::vector<char> engine_;  // one element's engine result at a time
    std::string words_;         // one run of words laid out as bytes
};
