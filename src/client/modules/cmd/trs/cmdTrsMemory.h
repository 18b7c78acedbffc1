// What a translation run asks of the translation memory: whether a search
// keeps it busy, one synchronous lookup of a sentence, the exact lookups of
// several sentences at once, the kind of the last hit, and stopping a
// lookup. The application hands the run its binding
// (CtrmAccessManage) behind this interface; tests use a fake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CmtBridgeBase;

class CcmdTrsMemory {
  public:
    virtual ~CcmdTrsMemory() = default;

    // The main frame reports a memory search under way: the run does not
    // look up while it is.
    virtual bool IsBusy() = 0;
    // Search flags: the exact search and the similar search; others do not
    // change what a lookup answers.
    static constexpr int kSearchExact = 0x01;
    static constexpr int kSearchSimilar = 0x02;
    // The kind of an exact hit (GetTranType).
    static constexpr int kKindExact = 1;

    // Looks the source up; 0 for a hit, whose translation is in result (a
    // NUL-terminated text within size bytes) and whose phrase tables (count
    // first, 100 and 98 words) are filled.
    virtual int Search(CmtBridgeBase* engine, const char* source, char* result, int size, int flags,
                       std::int16_t* sourcePhrases, std::int16_t* translationPhrases) = 0;
    // What an exact lookup of several sources answered for one of them.
    enum class ExactAnswer : char { kUnknown, kNone, kFound };
    // Looks the sources up in the memory's exact pairs in one read of the
    // memory, as Search with the exact search alone would: (*answers)[i]
    // says whether sources[i] has a pair, whose translation is then
    // (*translations)[i]; kUnknown for one not looked up (to be searched
    // alone).
    virtual void SearchExactMany(const std::vector<std::string>& sources,
                                 std::vector<std::string>* translations,
                                 std::vector<ExactAnswer>* answers) = 0;
    // The memory files another program held for longer than a lookup waits,
    // found since the last call: the lookups leave them out until then, so
    // that the run's sentences do not each wait for them.
    virtual std::vector<std::string> TakeInUse() = 0;
    // The kind of the last hit: 1 exact, 2 pattern, 4 similar with word
    // links, others plain.
    virtual int GetTranType() = 0;
    // Stops a lookup under way.
    virtual void Stop() = 0;
};
