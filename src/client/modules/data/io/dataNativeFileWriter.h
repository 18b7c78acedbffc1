// Writes a whole bilingual document as one native file: the header, the
// document's blocks, every element of the sentence store with its texts,
// attribute words, memo, phrase tables and engine result, then the
// bookmark categories and marks. The file is replaced safely: a failed save
// leaves the previous file as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/io/dataNativeFileParts.h"
#include "platform/heldFolder.h"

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
    // The same through write, which replaces the file with the bytes the
    // producer makes (plat::ReplaceFileProduced, or a held folder's
    // ReplaceProduced) and answers 0 or the system's error number.
    using Replace = std::function<int(const plat::ByteProducer& produce)>;
    short WriteThrough(const char* path, const DdataNativeFileParts& parts, int quiet,
                       const Replace& write);

    // Shows what became of a save whose bytes were built with code `built`
    // and written with the system's error number `error` (0 when none), as
    // WriteNativeFile does, and answers its code.
    short ReportWrite(const char* path, short built, int error, int quiet);

    // The file's bytes handed to put in pieces of about a megabyte as they
    // are made, never held whole (a sentence of megabytes makes a file four
    // times as large); 0, -2004 when the store's data cannot be read, or
    // kBrokenRule when the document breaks a rule of the file (the rules the
    // reader checks): then ReportWrite names the sentence and the rule. A
    // failure of put ends the making: *putError takes it, and the answer is
    // 0 (the file was made right, its write failed).
    static constexpr short kBrokenRule = -2005;
    short Produce(const DdataNativeFileParts& parts, int quiet, const plat::PutPiece& put,
                  int* putError);
    // The same bytes appended to out.
    short BuildBytes(const DdataNativeFileParts& parts, int quiet, std::string& out);

  private:
    short WriteElement(int index);
    // Hands bytes on after what is gathered; a long run goes as it stands.
    void Hand(std::string_view bytes);
    // Little-endian words, laid out a piece at a time.
    void HandWords(const uint16_t* words, size_t count);
    // Hands on what is gathered once it makes a piece (all of it with
    // whole set).
    void Pass(bool whole = false);

    std::string fault_;  // the broken rule Produce found, for the user

    CdataNBase& store_;
    std::vector<char> engine_;  // one element's engine result at a time
    std::string gathered_;      // bytes made and not yet handed on
    const plat::PutPiece* put_ = nullptr;
    int putError_ = 0;
};
