#include "lib/segment/segScanState.h"

#include <cstdio>
#include <cstring>

#include "lib/segment/segFlags.h"
#include "platform/codePage.h"

int32_t SegCharLen(const char* p, int32_t left) {
    if (left >= 2 && SegIsLead(p[0])) {
        auto t = static_cast<unsigned char>(p[1]);
        if (t >= 0x40 && t <= 0xFC && t != 0x7F) {
            return 2;
        }
    }
    return 1;
}

int32_t SegLastCharLen(const char* text, int32_t length) {
    int32_t last = 0;
    for (int32_t i = 0; i < length; i += last) {
        last = SegCharLen(text + i, length - i);
    }
    return last;
}

void CSegScanState::Start(const CSegScanInput& input) {
    uint32_t markChar = m_markChar;
    m_input = input;
    m_stack.Reset(0);
    m_pos = 0;
    m_token = CTokenPos();
    m_tabLine = false;
    m_prevTabLine = false;
    m_marker = 0;
    m_stats.Start();
    m_markChar = markChar;
    m_lastByte = 0;
    m_steps = 0;
    m_prevFlags = 0;
    m_noAddressBefore = 0;
    m_inputDone = false;
    m_noTagClose = false;
    m_tagCloseAt = -1;
}

namespace {

// flex takes a NUL inside a match for a possible buffer end and rescans the
// match so far, so text full of NUL bytes (UTF-16 read as Shift-JIS) would
// take quadratic time. SOH falls in the same pattern classes as NUL in every
// rule, and tokens are reported as offsets into the caller's text, so the
// scanners see SOH in its place.
void ReplaceNul(char* buffer, size_t length) {
    char* end = buffer + length;
    for (char* p = buffer; (p = static_cast<char*>(std::memchr(p, '\0', end - p))) != nullptr;) {
        *p++ = '\x01';
    }
}

}  // namespace

size_t CSegScanState::BufferSize() const {
    constexpr size_t kLeast = 16 << 10;
    constexpr size_t kMost = 256 << 10;
    if (m_input.m_pBuf == nullptr || m_input.m_nLeft < kLeast) {
        return kLeast;
    }
    return m_input.m_nLeft < kMost ? m_input.m_nLeft : kMost;
}

size_t CSegScanState::Read(char* buffer, size_t maximum) {
    if (m_input.m_pBuf != nullptr) {
        size_t n = m_input.m_nLeft < maximum ? m_input.m_nLeft : maximum;
        m_inputDone = n == 0;
        std::memcpy(buffer, m_input.m_pBuf, n);
        ReplaceNul(buffer, n);
        m_input.m_pBuf += n;
        m_input.m_nLeft -= n;
        return n;
    }
    if (m_input.m_pFile == nullptr || maximum < 2) {
        return 0;
    }
    // One line at a time; fgets cannot tell NUL bytes apart, so count what
    // it read through the file position.
    long before = std::ftell(m_input.m_pFile);
    if (std::fgets(buffer, static_cast<int>(maximum), m_input.m_pFile) == nullptr) {
        if (!std::feof(m_input.m_pFile)) {
            throw CSegScanAbort("fatal : read error!");
        }
        m_inputDone = true;
        return 0;
    }
    long after = std::ftell(m_input.m_pFile);
    if (before < 0 || after < before) {
        throw CSegScanAbort("fatal : read error!");
    }
    ReplaceNul(buffer, static_cast<size_t>(after - before));
    return static_cast<size_t>(after - before);
}

int CSegScanState::Report(uint32_t flags, const char* text, int32_t length, bool count) {
    if (count) {
        m_stats.Add(flags, text, length);
    }
    m_token.m_pFile = m_input.m_pFile;
    m_token.m_nOffset = m_pos;
    m_token.m_nLength = length;
    m_token.m_nKind = 0;
    m_pos += length;
    if (length > 0) {
        m_lastByte = text[length - 1];
    }
    return static_cast<int>(flags);
}

int CSegScanState::ReportTag(int kind, const char* text, int32_t length) {
    Report(segflag::kTag, text, length);
    m_token.m_nKind = kind;
    return static_cast<int>(segflag::kTag);
}

uint32_t CSegScanState::RecognizeLabel(const char* text, int32_t length, int32_t* labelLength) {
    return m_label.Recognize(text, length, labelLength);
}

bool CSegScanState::FollowsText() const {
    using namespace segflag;
    uint32_t f = m_prevFlags;
    return f != 0 && !(f & (kEnd | kDrop | kDropToken | kBlank | kLineBreak | kTag)) &&
           (f & (kLineStart | kLabel)) != (kLineStart | kLabel);
}

bool CSegScanState::NoTagCloseAfter(const char* text, const char* bufferEnd) {
    if (m_noTagClose) {
        return true;
    }
    if (!m_inputDone || m_pos < m_tagCloseAt || bufferEnd < text) {
        return false;
    }
    const void* close = std::memchr(text, '>', static_cast<size_t>(bufferEnd - text));
    if (close == nullptr) {
        m_noTagClose = true;
        return true;
    }
    m_tagCloseAt = m_pos + static_cast<int32_t>(static_cast<const char*>(close) - text);
    return false;
}

void CSegScanState::AbortJis() {
    throw CSegScanAbort(plat::Sjis("入力ファイルはJISコードでエンコードされています。"));
}
