// Code-page detection and conversion of text files. A file is detected from
// a leading sample and converted chunk by chunk with constant memory, so the
// caller can show progress between chunks:
//   Init(input, 8192); check GetCodePage();
//   repeat ConvertToSjis(output first time, null later, page) until
//     IsEndOfInput() or a call returns 0;
//   CloseFiles(); read GetErrorCode(), GetConvertNote(), GetLostCount(),
//   GetChanges().
// The converter carries an unfinished character from one chunk to the next
// (ISO-2022-JP keeps its shift state), so chunks are never cut. The output
// goes to a temporary file beside the target that CloseFiles puts in the
// target's place only when the whole input was converted without error; a
// failed conversion leaves no partial target. Both are made inside the
// target's folder held open (HoldFileOf), as a save is written: a target in
// a team's folder is never reached through a member's link.
//
// A conversion may be bounded (SetBounds): a larger input, or one whose
// output would pass the bound, is refused with kErrorTooLarge, and one the
// target's disk has no room for with kErrorFile and ENOSPC, asked before the
// first byte is written and again before each chunk (GetRoomNeeded says how
// much was wanted). A sparse file of a terabyte is refused by its size before
// anything is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/charChanges.h"
#include "platform/heldFolder.h"

namespace plat {
class CodePageConverter;
class CodePageDetector;
}  // namespace plat

class CdataMLang {
  public:
    enum Error {
        kErrorNone = 0,
        kErrorCreate = 1,    // the detector could not be created
        kErrorNoObject = 2,  // called before a successful Init
        kErrorFile = 3,      // a file could not be opened, read or written
        kErrorCodePage = 4,  // unsupported code page or failed detection
        kErrorTooLarge = 5,  // the input or the output passes the bound
    };
    // Conversion note: characters were replaced by "?".
    static constexpr int kNoteLost = 10;

    CdataMLang();
    ~CdataMLang();
    CdataMLang(const CdataMLang&) = delete;
    CdataMLang& operator=(const CdataMLang&) = delete;

    // Creates the detector and, for a non-empty path, detects the file's code
    // page from its first bufferSize bytes. A detection that finds no
    // supported code page is not a failure (the code page stays 0); a file
    // that cannot be read is (error 3).
    int Init(std::string_view inputPath, int bufferSize);
    int DetectFileCodePage(int& first, int& second);
    int DetectInputCodePage(int& first, int& second, const char* buffer, size_t size);
    // 1 for a supported code page; otherwise sets it to 0 and stores error 4.
    int IsSupportedCodePage(int& codePage);

    // Bounds of the next file conversions: limit is the most bytes read after
    // the input's byte-order mark and written before the output's; keepFree
    // the room the target's disk keeps beside what is written (0: not asked).
    void SetBounds(const plat::HeldFolder::CopyBounds& bounds) { m_bounds = bounds; }
    // The bytes of free room the last refusal for want of room asked for.
    uint64_t GetRoomNeeded() const { return m_nRoomNeeded; }

    // A null output path continues the conversion begun with a path.
    int ConvertToSjis(const char* outputPath, int sourceCodePage);
    int ConvertFromSjis(const char* outputPath, int targetCodePage);
    int ConvertFile(int sourceCodePage, int targetCodePage);
    void CloseFiles();

    // Converts a memory buffer into the converted buffer.
    int ConvertString(int sourceCodePage, int targetCodePage, const char* buffer, size_t size);
    void FreeConvertBuffer();

    int GetCodePage() const { return m_nCodePage; }
    uint64_t GetFileLength() const { return m_nFileLength; }
    uint64_t GetBytesConsumed() const { return m_nConsumed; }
    bool IsEndOfInput() const { return m_bEndOfInput; }
    int GetErrorCode() const { return m_nError; }
    int GetErrorDetail() const { return m_nErrorDetail; }
    int GetConvertNote() const { return m_nConvertNote; }
    // Characters replaced by "?" by the running or last conversion.
    size_t GetLostCount() const { return m_nLost; }
    // Into Shift-JIS: the characters of the last file conversion that were
    // not kept as they were, with their lines; complete after CloseFiles.
    const plat::CharChanges& GetChanges() const { return m_changes; }
    const std::string& GetConvertBuffer() const { return m_convertBuffer; }
    size_t GetConvertLength() const { return m_convertBuffer.size(); }

  private:
    int OpenFiles(int sourceCodePage, int targetCodePage);
    int FileError(int cause);
    bool WriteOutput(std::string_view bytes);
    int CheckRoom(uint64_t bytes);
    void DiscardOutput();

    std::unique_ptr<plat::CodePageDetector> m_pDetector;
    std::string m_strInputPath;
    std::string m_strOutputPath;
    int m_nBufferSize = 0;
    int m_nCodePage = 0;
    int m_nCodePage2 = 0;
    uint64_t m_nFileLength = 0;
    uint64_t m_nConsumed = 0;
    uint64_t m_nMarkLength = 0;  // the input's byte-order mark, outside the bound
    uint64_t m_nWritten = 0;     // the output's bytes after its mark
    uint64_t m_nRoomNeeded = 0;
    plat::HeldFolder::CopyBounds m_bounds;
    bool m_bEndOfInput = false;
    int m_nError = kErrorNone;
    int m_nErrorDetail = 0;
    int m_nConvertNote = 0;
    size_t m_nLost = 0;
    plat::CharChanges m_changes;
    int m_inputFd = -1;
    int m_outputFd = -1;
    plat::HeldFolder m_outputFolder;
    std::string m_strOutputName;  // the target's name in its folder
    std::string m_strTempName;    // the temporary output's, beside it
    bool m_bComplete = false;     // the whole input reached the output
    std::unique_ptr<plat::CodePageConverter> m_pConverter;
    std::string m_convertBuffer;
};
