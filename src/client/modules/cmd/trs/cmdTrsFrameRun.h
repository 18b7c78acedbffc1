// What the translation run keeps for one translation window between its
// steps: the window's run id, the kind of its current run state, whether it
// holds the engine's lock, the sink of the run going on, the engine request
// it waits for and its watchdog, and the operations that arrived while one
// of its state operations was running. The run record the user interface
// reads (DcmdTrsRunInfo) lives in the view; this lives in the run-state
// registry.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsMemory.h"
#include "client/modules/cmd/trs/cmdTrsRunSink.h"
#include "client/modules/data/store/dataNPosition.h"

class CquorinChildFrameApi;

// The state kinds of a run; each kind has one stateless state object.
enum class EcmdTrsStateKind { kBase, kDone, kConduct, kSkip, kStop };

// An engine translation read and waiting to be stored: the next sentence
// goes to the engine first, so that the engine translates it while this one
// is stored. Nothing is held once the step that read it has returned.
struct DcmdTrsHeldResult {
    // The sentence; 0 while nothing is held.
    int sentence = 0;
    int status = 0;
    std::uint16_t optionCode = 0;
    std::string text;
    std::string info;
    std::array<std::int16_t, 100> sourcePhrases{};
    std::array<std::int16_t, 98> translationPhrases{};
};

// A sentence as a step reads it before acting on it: what it is to get and
// what that needs. The sentences after the one with the engine are read
// while the engine translates, and the engine is told to expect those that
// are its; what is read ahead is good only until the step returns.
struct DcmdTrsSentenceRead {
    enum Kind {
        kLocked,      // locked by the user or for translation
        kExcluded,    // not to be translated
        kBadTags,     // its tags do not pair up
        kTooLong,     // to be split first
        kEmpty,       // nothing but blanks
        kMemoryHit,   // the memory's translation
        kMemoryOnly,  // no hit, and the document takes only the memory's
        kNoSource,    // nothing for the engine
        kNoPhrases,   // its phrases could not be read
        kEngine,      // the engine's translation
    };
    // The sentence.
    int sentence = 0;
    Kind kind = kLocked;
    std::uint16_t optionCode = 0;
    // The memory was busy searching, so it was not looked in.
    bool memoryBusy = false;
    // The kind of the memory's hit (as GetTranType gives it).
    int memoryKind = 0;
    // The source without its leading blanks.
    std::string visible;
    // The memory's translation, or the source as the engine gets it.
    std::string text;
    std::array<std::int16_t, 100> sourcePhrases{};
    std::array<std::int16_t, 98> translationPhrases{};
};

// The sentences read ahead of the current one, in order from the one after
// it: read a few at a time, more at each read within a step, up to
// kMostSentences. The reads stop after a sentence the run splits for
// length, as the sentences after it are renumbered then. A step's first
// read takes two: the reads are forgotten at the step's end, and while the
// engine is slower than the run each step takes one answer, so reading
// more would read every sentence several times over; two tell the engine
// the sentence it will be asked for next, mostly even past one it is not
// asked for (a memory hit, a locked one).
struct DcmdTrsReadAhead {
    static constexpr size_t kFirstSentences = 2;
    static constexpr size_t kMostSentences = 64;

    void Forget() {
        reads.clear();
        sentences = kFirstSentences;
    }

    std::deque<DcmdTrsSentenceRead> reads;
    size_t sentences = kFirstSentences;
};

// The memory's exact answers for the sentences from `first` on, looked up
// together as the first of them was read (one read of the memory instead
// of one for each): good only while the step that looked them up lets no
// message through, and for a sentence only while its source is the one
// looked up (a sentence split for length renumbers those after it).
struct DcmdTrsExactAhead {
    // The first lookup of a step takes this many sentences, each next one
    // twice as many, up to kMostSentences.
    static constexpr size_t kFirstSentences = 8;
    static constexpr size_t kMostSentences = 64;

    void Forget() {
        first = 0;
        sentences = kFirstSentences;
    }

    // The first sentence; 0 while nothing is held.
    int first = 0;
    size_t sentences = kFirstSentences;
    std::vector<std::string> sources;
    std::vector<std::string> translations;
    std::vector<CcmdTrsMemory::ExactAnswer> answers;
};

struct DcmdTrsFrameRun {
    // A state operation of the window: a run command, a completion, a stop.
    enum Operation { kOpConduct, kOpDone, kOpStop };
    struct Deferred {
        Operation operation;
        int commandId;
        // Of a completion: the number it was posted with.
        std::uint32_t sequence;
    };

    DcmdTrsFrameRun() = default;
    DcmdTrsFrameRun(const DcmdTrsFrameRun&) = delete;
    DcmdTrsFrameRun& operator=(const DcmdTrsFrameRun&) = delete;
    ~DcmdTrsFrameRun() { DropSink(); }

    // Whether a completion posted with the number is for the run now: its
    // own step and stop always, an engine answer only while its request is the one
    // the run waits for.
    bool Awaits(std::uint32_t completion) const {
        return completion == CcmdTrsRunSink::kOwnStep || completion == CcmdTrsRunSink::kOwnStop ||
               (requestPending && completion == sequence);
    }
    // The run is over or its window goes: what is still posted to its sink
    // reaches nothing.
    void DropSink() {
        if (sink != nullptr) {
            sink->Detach();
            sink.reset();
        }
    }

    CquorinChildFrameApi* frame = nullptr;
    int direction = 0;
    // The window's run id: its run slot's (36023-36032), or 36042 in
    // multi-server mode.
    int runId = 0;
    EcmdTrsStateKind state = EcmdTrsStateKind::kDone;
    // The sink of the run going on; null between runs.
    std::shared_ptr<CcmdTrsRunSink> sink;

    // The window locked the engine (request 3 succeeded) and has not
    // unlocked it.
    bool holdsLock = false;
    // The engine manager was told that the window runs.
    bool acting = false;
    // The run shows the wait cursor.
    bool waitCursor = false;
    // The asynchronous translation the run waits for, by its number.
    bool requestPending = false;
    std::uint32_t sequence = 0;
    int watchdog = 0;
    bool watchdogExpired = false;

    // The host was last told that the window runs (or that it does not).
    bool announcedRunning = false;
    // State operations running now (a step pumps messages).
    int depth = 0;
    // The window went away; what is left is freed when no operation runs.
    bool closed = false;
    std::deque<Deferred> deferred;

    // The caret when the run started.
    int caretSentence = 0;
    int caretOffset = 0;
    nstore::Side caretSide = nstore::Side::kSource;
    // Sentences the engine refused, passed over in a longer run.
    int refused = 0;
    // The document's options as the run started.
    DcmdTrsDocOptions options;
    // When the run last showed the document and the progress line: both are
    // shown a few times a second, not at every step.
    std::chrono::steady_clock::time_point documentShown{};
    std::chrono::steady_clock::time_point progressShown{};

    // Sentences stored in this step whose engine records wait in the work
    // file's buffer, written at the step's end; and how many of the run's
    // records could not be written, from which sentence on.
    std::vector<int> unflushed;
    int recordsLost = 0;
    int firstLost = 0;

    // Work areas of the sentence being translated.
    std::array<std::int16_t, 100> sourcePhrases{};
    std::array<std::int16_t, 98> translationPhrases{};
    DcmdTrsHeldResult held;
    DcmdTrsReadAhead ahead;
    DcmdTrsExactAhead exact;

    // What was read ahead of the current sentence is read afresh: the
    // window's events may change the document or the memory.
    void ForgetReadAhead() {
        ahead.Forget();
        exact.Forget();
    }
};
