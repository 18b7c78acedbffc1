// A range of text either in memory (buffer address and length) or in a file
// (file, offset, length). Segments and tag phrases are kept as such ranges so
// that no text is copied while a document is cut up.
#pragma once

#include <cstdint>
#include <cstdio>

class CFilePos {
  public:
    std::FILE* m_pFile = nullptr;
    int32_t m_nOffset = 0;
    int32_t m_nLength = 0;
};

class CBufPos : public CFilePos {
  public:
    const char* m_pBuf = nullptr;
    int32_t m_nBufLen = 0;
};

class CPosData : public CBufPos {
  public:
    CPosData() = default;
    CPosData(const char* buf, int32_t length);
    CPosData(std::FILE* file, int32_t offset, int32_t length);
    CPosData(const CPosData&) = default;
    CPosData& operator=(const CPosData&) = default;
    virtual ~CPosData() = default;

    bool IsInMemory() const { return m_pBuf != nullptr; }
    int32_t GetLength() const { return IsInMemory() ? m_nBufLen : m_nLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    // Memory range: the first byte; file range: null (see GetOffset).
    const char* GetBuf() const { return m_pBuf; }
    int32_t GetOffset() const { return m_nOffset; }
    void Clear();

    // Widens the range to the union of both. An empty range takes the other
    // whole; an empty other changes nothing. Returns false (and changes
    // nothing) when one range is in memory and the other in a file.
    bool Merge(const CPosData& other);

    // Copies the range's bytes into buffer (which must hold GetLength() + 1
    // bytes) and ends them with a NUL. A non-null file replaces the range's
    // file. A file range keeps the file position as it was. Returns buffer,
    // or null when the bytes cannot be read.
    char* Read(char* buffer, std::FILE* file = nullptr);
};
