// What a translation run asks of the translation memory: whether a search
// keeps it busy, one synchronous lookup of a sentence, the kind of the last
// hit, and stopping a lookup. The application hands the run its binding
// (CtrmAccessManage) behind this interface; tests use a fake.
#pragma once

#include <cstdint>

class CmtBridgeBase;

class CcmdTrsMemory {
  public:
    virtual ~CcmdTrsMemory() = default;

    // The main frame reports a memory search under way: the run does not
    // look up while it is.
    virtual bool IsBusy() = 0;
    // Looks the source up; 0 for a hit, whose translation is in result (a
    // NUL-terminated text within size bytes) and whose phrase tables (count
    // first, 100 and 98 words) are filled.
    virtual int Search(CmtBridgeBase* engine, const char* source, char* result, int size, int flags,
                       std::int16_t* sourcePhrases, std::int16_t* translationPhrases) = 0;
    // The kind of the last hit: 1 exact, 2 pattern, 4 similar with word
    // links, others plain.
    virtual int GetTranType() = 0;
    // Stops a lookup under way.
    virtual void Stop() = 0;
};
