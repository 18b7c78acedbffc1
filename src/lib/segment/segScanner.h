// What the segmenter loop needs of a language scanner: a scan over a buffer
// or a file that hands out one token at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lib/segment/tokenPos.h"

// Takes the tokens a scanner finds while it runs on through many of them in
// one call, each as if Next had returned it; markChar is the marker
// character in force after the token.
class CSegTokenSink {
  public:
    virtual void Take(const CTokenPos& token, uint32_t flags, uint32_t markChar) = 0;

  protected:
    ~CSegTokenSink() = default;
};

struct CSegScanInput {
    bool m_bTagAware = false;
    bool m_bLineBreakMode = false;
    const char* m_pBuf = nullptr;  // buffer mode when set
    size_t m_nLeft = 0;
    std::FILE* m_pFile = nullptr;  // file mode otherwise
    // Scan with the generated tables alone, without the hand-written paths
    // that run before them (the two give the same segments).
    bool m_bTablesOnly = false;
    // Set: the scanner may hand tokens to it instead of returning them one
    // by one.
    CSegTokenSink* m_pSink = nullptr;
};

class CSegScanner {
  public:
    virtual ~CSegScanner() = default;

    // Starts a fresh scan; false when the scanner cannot be set up (the
    // message then says why).
    virtual bool Begin(const CSegScanInput& input) = 0;
    // Flags of the next token (offset, length and tag kind in token), 0 at
    // the end of the input or when the scan was abandoned. Tokens handed to
    // the input's sink on the way are not returned.
    virtual uint32_t Next(CTokenPos& token) = 0;
    // Ends the scan and releases its buffers.
    virtual void End() = 0;
    // Why the last scan was abandoned (program text); empty when it was not.
    virtual const std::string& GetAbortMessage() const = 0;
    // The marker character in force (English escapes); 0 when none.
    virtual uint32_t GetMarkChar() const { return 0; }
};
