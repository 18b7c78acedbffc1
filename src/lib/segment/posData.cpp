/*
 * Describes a stretch of text, either in a memory buffer or in an open file, without owning buffer
 * or file. Merge widens one stretch to cover another of the same kind, and Read copies the stretch
 * out as a zero-terminated string.
 */
#include "lib/segment/posData.h"

#include <cstring>
#include <functional>

CPosData::CPosData(const char* buf, int32_t length) {
    m_pBuf = buf;
    m_nBufLen = length;
}

CPosData::CPosData(std::FILE* file, int32_t offset, int32_t length) {
    m_pFile = file;
    m_nOffset = offset;
    m_nLength = length;
}

void CPosData::Clear() {
    m_pBuf = nullptr;
    m_nBufLen = 0;
    m_pFile = nullptr;
    m_nOffset = 0;
    m_nLength = 0;
}

bool CPosData::Merge(const CPosData& other) {
    if (other.IsEmpty()) {
        return true;
    }
    if (IsEmpty()) {
        *this = other;
        return true;
    }
    if (IsInMemory() != other.IsInMemory()) {
        return false;
    }
    // The result spans both stretches and any gap between them: offset 10 length 5 with offset 20
    // length 5 gives offset 10 length 15. In memory both must lie in the same buffer, or the
    // pointer difference means nothing.
    if (IsInMemory()) {
        std::less<const char*> before;
        const char* start = before(other.m_pBuf, m_pBuf) ? other.m_pBuf : m_pBuf;
        const char* end = m_pBuf + m_nBufLen;
        const char* otherEnd = other.m_pBuf + other.m_nBufLen;
        if (before(end, otherEnd)) {
            end = otherEnd;
        }
        m_pBuf = start;
        m_nBufLen = static_cast<int32_t>(end - start);
    } else {
        int64_t start = m_nOffset < other.m_nOffset ? m_nOffset : other.m_nOffset;
        // 64 bits keep offset plus length from overflowing near the int32_t limit.
        int64_t end = int64_t{m_nOffset} + m_nLength;
        int64_t otherEnd = int64_t{other.m_nOffset} + other.m_nLength;
        if (otherEnd > end) {
            end = otherEnd;
        }
        m_nOffset = static_cast<int32_t>(start);
        m_nLength = static_cast<int32_t>(end - start);
    }
    return true;
}

char* CPosData::Read(char* buffer, std::FILE* file) {
    // The buffer must hold the length plus one byte for the final zero. A negative length would
    // turn into a huge size_t in the copy.
    if (buffer == nullptr || GetLength() < 0) {
        return nullptr;
    }
    if (IsInMemory()) {
        std::memcpy(buffer, m_pBuf, static_cast<size_t>(m_nBufLen));
        buffer[m_nBufLen] = '\0';
        return buffer;
    }
    if (file != nullptr) {
        // A file passed in is kept and serves later reads that pass null.
        m_pFile = file;
    }
    if (m_pFile == nullptr) {
        return nullptr;
    }
    long saved = std::ftell(m_pFile);
    if (saved < 0 || std::fseek(m_pFile, m_nOffset, SEEK_SET) != 0) {
        return nullptr;
    }
    size_t got = std::fread(buffer, 1, static_cast<size_t>(m_nLength), m_pFile);
    // The old position is restored before the result is judged, so even a short read leaves the
    // caller's place in the file.
    bool restored = std::fseek(m_pFile, saved, SEEK_SET) == 0;
    if (got != static_cast<size_t>(m_nLength) || !restored) {
        return nullptr;
    }
    buffer[m_nLength] = '\0';
    return buffer;
}
