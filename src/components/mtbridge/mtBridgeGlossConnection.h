// One window's connection to the glossing engine. It keeps the window's
// dictionaries (user and learning dictionaries opened from the list of
// request 20, in that order, before the system dictionary), the document's
// defined words (request 8), the pair whose word links are asked about
// (request 12), and the one translation under way. Request 9 with a
// completion sink translates on the connection's worker thread (started with
// the first such request and kept for the next ones) and posts its number to
// the sink when done; request 13 stops it, so nothing is posted. The sentences expected next
// (TranslateAhead) are translated by the worker in turn while it has
// nothing else to do; each answers request 9 for the same text unless a
// request that may change translations came in between.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "components/mtbridge/gloss/glossDefinedWords.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossTranslation.h"
#include "components/mtbridge/gloss/glossUserDict.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/mtbridge/mtBridgeTranslateSlot.h"

class CmtBridgeGlossConnection : public CmtBridgeBase {
  public:
    CmtBridgeGlossConnection(std::shared_ptr<const CglossCore> core, plat::CommandPoster* poster);
    ~CmtBridgeGlossConnection() override;

    int Request(int type, CmtBridgeParam* block) override;
    int GetResultCode() const override { return m_nResultCode; }
    int GetEngineType() const override { return m_core->direction; }
    void HoldCompletion() override { m_slot.Hold(); }
    void ReleaseCompletion() override;
    bool WaitForTranslation(std::chrono::microseconds wait) override { return m_slot.Wait(wait); }
    void TranslateAhead(const std::vector<std::string>& sources) override;

    // The longest source the engine takes, in bytes.
    static constexpr size_t kMaxSourceBytes = 4096;
    // The most sentences expected at once.
    static constexpr size_t kMostAhead = 64;
    // The most candidates a word list holds.
    static constexpr size_t kMaxCandidates = 30;

  private:
    struct COpenDict {
        std::unique_ptr<gloss::CglossUserDict> dict;
        int id = 0;
        std::string name;
    };

    // The dictionary kind of the defined-word entry of a dictionary list.
    static constexpr int kDefinedWordsKind = 10;

    // Request without the count of changing requests.
    int answer(int type, CmtBridgeParam* block);
    // Each answers 0 or a result code (positive codes for request 31).
    int translate(CmtBridgeParam& block);
    // "DEFINE" (headword, code, engine value, translation) defines a word,
    // "-DEFINE" forgets them all; other rules are taken and mean nothing.
    int setTranSpec(const CmtBridgeParam& block);
    int setDictList(const CmtBridgeDataDictList& list);
    int dictQuestion(int type, CmtBridgeParam& block);
    int setEquiv(const CmtBridgeParam& block);
    int getEquiv(CmtBridgeParam& block);
    int wordList(CmtBridgeParam& block, bool partsOfSpeech);
    int change(CmtBridgeParam& block, bool partOfSpeech);
    int learn(const CmtBridgeParam& block);
    int translateInfo(CmtBridgeParam& block);
    int findUnknownWord(CmtBridgeParam& block);
    int searchDictionaries(CmtBridgeParam& block, bool guess);

    // The worker: takes the queued translation, runs it and posts its
    // number when it filled the slot; with none queued, translates the first
    // expected sentence not yet started.
    void serve();
    struct CAhead;
    // Needs m_queueMutex: the first expected sentence not yet started.
    std::shared_ptr<CAhead> unstartedAhead() const;
    void translateAhead(std::unique_lock<std::mutex>& queueLock);
    // The record of the first expected sentence whose source is source;
    // neither it nor those expected before it are expected any more.
    std::shared_ptr<CAhead> claimAhead(const std::string& source);
    // Whether the record holds its translation, made and still good; the
    // record is the caller's then.
    bool madeAhead(const std::shared_ptr<CAhead>& ahead);

    // Needs m_mutex.
    gloss::CglossTranslation run(std::string_view source) const;
    std::string encode(const gloss::CglossAlignment& alignment) const;
    std::vector<gloss::CglossCandidate> candidates(const gloss::CglossWord& word,
                                                   size_t most) const;
    gloss::CglossUserDict* learningDict() const;
    std::string dictName(int id) const;

    std::shared_ptr<const CglossCore> m_core;
    plat::CommandPoster* m_poster;
    int m_nResultCode = 0;

    mutable std::mutex m_mutex;  // dictionaries, used by the worker too
    std::vector<COpenDict> m_dicts;
    gloss::CglossLexicon m_lexicon;
    gloss::CglossDefinedWords m_defined;
    std::string m_strDefinedWordsName;  // of the defined words' entry of the dictionary list

    // The pair of request 12 and the words of its source.
    bool m_bPair = false;
    gloss::CglossAlignment m_pair;
    std::vector<gloss::CglossWord> m_pairWords;
    std::vector<std::int16_t> m_pairPhrasesTrs;
    int m_nLearnMode = 1;

    CmtBridgeTranslateSlot m_slot;
    // The translation waiting for the worker: it fills the slot and answers
    // whether it did (a stopped or replaced one does not), then its number
    // goes to its sink.
    struct CQueued {
        std::function<bool()> fill;
        std::uint32_t sequence = 0;
        std::weak_ptr<plat::CompletionSink> sink;
    };
    std::mutex m_queueMutex;
    std::condition_variable m_queued;
    std::optional<CQueued> m_next;
    // Where the completion of the last asynchronous translation goes.
    std::weak_ptr<plat::CompletionSink> m_completionSink;
    bool m_bClosing = false;
    // The sentences expected next, in the order they will be asked for,
    // and, once made, each one's translation with the count of changing
    // requests it was made after. The worker writes the translation under
    // m_queueMutex; a claimed record is read once it is made.
    struct CAhead {
        std::string source;
        bool started = false;
        std::optional<gloss::CglossTranslation> translation;
        std::string info;  // the translation's encoded word links
        std::uint64_t changes = 0;
    };
    std::deque<std::shared_ptr<CAhead>> m_ahead;
    // Requests that may change translations (dictionaries, defined words,
    // learning): counted before and after each.
    std::atomic<std::uint64_t> m_nChanges{0};
    std::thread m_worker;  // joined by the destructor before the rest goes
};
