/*
 * Serves one window's requests with word-for-word translation, either on the calling thread or on
 * a single worker thread that starts when first needed. Request counts possible changes and hands
 * over to answer, which dispatches to one method per request. The worker takes a queued
 * translation first and otherwise prepares expected sentences, which translate later claims by
 * their source text. m_mutex guards the dictionaries and defined words, m_queueMutex the queue and
 * the expected sentences; where both are held, m_mutex is taken first. The word requests work on
 * the pair that setEquiv stored.
 */
#include "components/mtbridge/mtBridgeGlossConnection.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "components/mtbridge/gloss/glossEnglishToJapanese.h"
#include "components/mtbridge/gloss/glossJapaneseToEnglish.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/sjisChar.h"

using namespace gloss;

namespace {

// Requests that look words up in the system dictionary, which may still be
// loading in the background.
bool ReadsSystemDictionary(int type) {
    switch (type) {
        case eRequestTypeSetAttributeMode:
        case eRequestTypeSetTranSpec:
        case eRequestTypeSetDictList:
        case eRequestTypeGetDictKind:
        case eRequestTypeSetDictInfo:
        case eRequestTypeGetDictInfo:
            return false;
        // An unlisted type counts as reading, so a new request waits for the dictionary until it
        // is named above.
        default:
            return true;
    }
}

// Requests that leave the dictionaries, defined words and learning as they
// are: every other one may change what a sentence translates to.
bool MayChangeTranslations(int type) {
    switch (type) {
        case eRequestTypeLock:
        case eRequestTypeUnLock:
        case eRequestTypeTranslate:
        case eRequestTypeTranslateResult:
        case eRequestTypeBreakTranslate:
        case eRequestTypeGetTranslateInfo:
            return false;
        // An unlisted type counts as changing. A needless yes only costs a translation made ahead,
        // while a wrong no would let an outdated one be served.
        default:
            return true;
    }
}

// Dictionary kinds that receive registrations and learning.
bool IsWritableKind(int kind) {
    return kind == 2 || kind == 8;
}

// A user dictionary's file says kind 2; a document may use it as its
// receiving one (2) or beside that one (3).
constexpr int kUserDictKind = 2;
bool IsUserKind(int kind) {
    return kind == 2 || kind == 3;
}

// The link at a character position of a side, -1 when none.
int LinkAt(const CglossAlignment& pair, int side, int position) {
    for (size_t i = 0; i < pair.links.size(); ++i) {
        const CglossLink& l = pair.links[i];
        const int start = side == 0 ? l.srcStart : l.trnStart;
        const int length = side == 0 ? l.srcLength : l.trnLength;
        // The end is exclusive: a link at 3 with length 2 answers for positions 3 and 4, not 5. A
        // link without a range on this side has length 0 and is passed over.
        if (length > 0 && position >= start && position < start + length) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Translation phrases for the source phrases: each covers the translation
// of the words inside it (a phrase without words keeps an empty place).
std::vector<std::int16_t> TranslationPhrases(const std::vector<std::int16_t>& source,
                                             const CglossAlignment& alignment) {
    // The list starts with the number of phrases, followed by three numbers for each: one that is
    // copied through, then the first and last character position, both inclusive. The source must
    // really hold three numbers for each phrase it counts, because they are read without a size
    // check.
    std::vector<std::int16_t> out{static_cast<std::int16_t>(source.empty() ? 0 : source[0])};
    for (int p = 0; p < out[0]; ++p) {
        const int first = source[static_cast<size_t>(1 + p * 3 + 1)];
        const int last = source[static_cast<size_t>(1 + p * 3 + 2)];
        int from = -1;
        int to = -1;
        for (const CglossLink& l : alignment.links) {
            // A word belongs to the phrase in which it starts. For a phrase over 2 to 5 whose
            // words have translations at 4 (length 3) and 8 (length 2), from becomes 4 and to
            // becomes max(6, 9) = 9.
            if (l.trnLength > 0 && l.srcStart >= first && l.srcStart <= last) {
                from = from < 0 ? l.trnStart : std::min(from, l.trnStart);
                to = std::max(to, l.trnStart + l.trnLength - 1);
            }
        }
        // A phrase without translated words comes out as 0 and -1; the last position lying before
        // the first marks it as empty. It is still written, so that the phrase numbering stays the
        // same on both sides.
        out.insert(out.end(),
                   {source[static_cast<size_t>(1 + p * 3)],
                    static_cast<std::int16_t>(std::max(from, 0)), static_cast<std::int16_t>(to)});
    }
    return out;
}

// Finds each link's equivalent again in a translation that was edited since
// the engine wrote it; a link whose text is gone keeps no translation range.
void Relocate(CglossAlignment& pair, std::string_view translation) {
    const std::string old = pair.translation;
    for (CglossLink& l : pair.links) {
        if (l.trnLength == 0) {
            continue;
        }
        // Link ranges count characters while substr counts bytes, so both ends are converted
        // against the old text, in which they were measured.
        const size_t from = SjisByteOffset(old, l.trnStart);
        const std::string word =
            old.substr(from, SjisByteOffset(old, l.trnStart + l.trnLength) - from);
        size_t at = 0;
        bool found = false;
        int chars = 0;
        // The search steps by whole characters, because in Shift-JIS the second byte of one
        // character can look like the start of another. It also counts the characters passed,
        // which is the new start. Each link searches from the beginning, so two links with the
        // same text get the same place.
        while (at < translation.size()) {
            if (translation.substr(at, word.size()) == word) {
                found = true;
                break;
            }
            at += plat::SjisCharLength(translation, at);
            ++chars;
        }
        l.trnStart = found ? chars : 0;
        l.trnLength = found ? l.trnLength : 0;
    }
    pair.translation = std::string(translation);
}

}  // namespace

// The lexicon is built from the member m_core, since the parameter has already been moved from.
// This needs m_core to be declared before m_lexicon in the class.
CmtBridgeGlossConnection::CmtBridgeGlossConnection(std::shared_ptr<const CglossCore> core,
                                                   plat::CommandPoster* poster)
    : m_core(std::move(core)), m_poster(poster), m_lexicon(*m_core->dictionary) {}

CmtBridgeGlossConnection::~CmtBridgeGlossConnection() {
    m_slot.Cancel();
    {
        // The flag is set under the queue mutex so that the worker cannot check its condition just
        // before the change and then sleep through the notification.
        std::lock_guard lock(m_queueMutex);
        m_bClosing = true;
        m_next.reset();
    }
    m_queued.notify_one();
    // The worker uses the members of this object, so it has to end before they are destroyed. It
    // looks at the closing flag only between two pieces of work, so this waits for the one in
    // hand.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void CmtBridgeGlossConnection::serve() {
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        // The condition covers the three reasons to wake. Closing is tested first below, then the
        // requested translation, so sentences made ahead never delay a request by more than the
        // one already begun.
        m_queued.wait(lock, [this] {
            return m_bClosing || m_next.has_value() || unstartedAhead() != nullptr;
        });
        if (m_bClosing) {
            return;
        }
        if (!m_next) {
            translateAhead(lock);
            continue;
        }
        // The entry is taken out and the place emptied before unlocking, so a new request can be
        // queued while this one is being translated.
        CQueued next = std::move(*m_next);
        m_next.reset();
        lock.unlock();
        // The queue mutex must be free here: the work takes m_mutex and then, in madeAhead, the
        // queue mutex itself. A completion is posted only when the slot accepted the result.
        if (next.fill() && m_poster != nullptr) {
            m_poster->PostCompletion(next.sink, next.sequence);
        }
        lock.lock();
    }
}

std::shared_ptr<CmtBridgeGlossConnection::CAhead> CmtBridgeGlossConnection::unstartedAhead() const {
    // They are started in turn: the unstarted ones are the last.
    if (m_ahead.empty() || m_ahead.back()->started) {
        return nullptr;
    }
    auto first = std::find_if(m_ahead.begin(), m_ahead.end(),
                              [](const std::shared_ptr<CAhead>& a) { return !a->started; });
    // The last entry is known to be unstarted at this point, so the search finds one. The caller
    // must hold m_queueMutex.
    return *first;
}

void CmtBridgeGlossConnection::translateAhead(std::unique_lock<std::mutex>& queueLock) {
    // The request for the sentence may take the record meanwhile, and other
    // sentences may be expected in its place.
    const std::shared_ptr<CAhead> ahead = unstartedAhead();
    // Marked before unlocking, so that the sentence is not picked again. The mark stays even if
    // the dictionary fails to load; the record then has no translation and madeAhead turns it
    // down.
    ahead->started = true;
    // Released before m_mutex is taken: translate's work locks m_mutex first and the queue mutex
    // second, and the opposite order here could deadlock. The local shared pointer keeps the
    // record alive if it is claimed or dropped meanwhile.
    queueLock.unlock();
    std::optional<CglossTranslation> made;
    std::string info;
    std::uint64_t changes = 0;
    if (m_core->dictionary->WaitLoaded()) {
        std::lock_guard lock(m_mutex);
        // The count is read before translating, so a change that begins during the run makes the
        // result outdated instead of being missed.
        changes = m_nChanges.load();
        made = run(ahead->source);
        info = encode(made->alignment);
    }
    // The results are stored under the queue mutex because madeAhead looks at the record under it,
    // possibly from the requesting thread.
    queueLock.lock();
    ahead->translation = std::move(made);
    ahead->info = std::move(info);
    ahead->changes = changes;
}

std::shared_ptr<CmtBridgeGlossConnection::CAhead> CmtBridgeGlossConnection::claimAhead(
    const std::string& source) {
    std::lock_guard lock(m_queueMutex);
    auto found =
        std::find_if(m_ahead.begin(), m_ahead.end(),
                     [&](const std::shared_ptr<CAhead>& a) { return a->source == source; });
    if (found == m_ahead.end()) {
        return nullptr;
    }
    std::shared_ptr<CAhead> claimed = *found;
    // Entries before the claimed one go too, as the requests have moved past them: with A, B and C
    // expected, claiming B leaves only C. A claimed sentence that was not started is no longer in
    // the list, so the worker will not begin it.
    m_ahead.erase(m_ahead.begin(), found + 1);
    return claimed;
}

bool CmtBridgeGlossConnection::madeAhead(const std::shared_ptr<CAhead>& ahead) {
    if (ahead == nullptr) {
        return false;
    }
    std::lock_guard lock(m_queueMutex);
    // Both conditions are needed: a record may still be in the making, or be finished but older
    // than a change. The caller must not hold m_queueMutex. The translation may be read without it
    // after a true answer, since it is written only once.
    return ahead->translation.has_value() && ahead->changes == m_nChanges.load();
}

void CmtBridgeGlossConnection::TranslateAhead(const std::vector<std::string>& sources) {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_bClosing) {
            return;
        }
        // What agrees with the sentences already expected stays (made or
        // under way); from the first that differs on, the new list counts.
        size_t same = 0;
        // With A, B, C expected and A, B, D given, same becomes 2: A and B keep their work, C is
        // dropped and D is added.
        while (same < sources.size() && same < m_ahead.size() &&
               m_ahead[same]->source == sources[same]) {
            ++same;
        }
        // A list that only repeats the beginning of the expected one, or is empty, changes
        // nothing; entries beyond it stay expected.
        if (same == sources.size()) {
            return;
        }
        m_ahead.erase(m_ahead.begin() + static_cast<std::ptrdiff_t>(same), m_ahead.end());
        for (size_t i = same; i < sources.size() && m_ahead.size() < kMostAhead; ++i) {
            // The request for a longer one is refused.
            if (sources[i].size() > kMaxSourceBytes) {
                // Stops the list instead of skipping the sentence, so the ones after it are not
                // prepared either.
                break;
            }
            auto ahead = std::make_shared<CAhead>();
            ahead->source = sources[i];
            m_ahead.push_back(std::move(ahead));
        }
    }
    // The thread object is started here and in translate without a lock, so both must be called
    // from the same thread.
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { serve(); });
    }
    m_queued.notify_one();
}

CglossTranslation CmtBridgeGlossConnection::run(std::string_view source) const {
    // Reads the lexicon and the defined words, so the caller must hold m_mutex. A direction other
    // than 1 is translated as English.
    return m_core->direction == 1 ? TranslateJapanese(source, m_core->mecab, m_lexicon, &m_defined)
                                  : TranslateEnglish(source, m_lexicon, &m_defined);
}

std::string CmtBridgeGlossConnection::encode(const CglossAlignment& alignment) const {
    return EncodeAlignment(alignment, m_core->direction == 1);
}

int CmtBridgeGlossConnection::Request(int type, CmtBridgeParam* block) {
    // A translation made ahead is good only if no request that may change
    // translations began or ended after it was made.
    const bool changing = MayChangeTranslations(type);
    // Counting on both sides of the request closes a gap. If the worker reads 1 after this step
    // but before the change is made, it translates with the old dictionaries; the second step
    // makes the count 2, so that result is rejected. A result made at 0 is rejected as soon as the
    // count is 1.
    if (changing) {
        ++m_nChanges;
    }
    const int accepted = answer(type, block);
    if (changing) {
        ++m_nChanges;
    }
    return accepted;
}

int CmtBridgeGlossConnection::answer(int type, CmtBridgeParam* block) {
    m_nResultCode = 0;
    switch (type) {
        case eRequestTypeLock:
        case eRequestTypeUnLock:
            return 1;  // the manager keeps the locks
        case eRequestTypeBreakTranslate: {
            // Stopping works without a block, so it is handled before the null check. A sentence
            // already being translated runs to its end; what is cleared here keeps the worker from
            // starting another.
            m_slot.Cancel();
            std::lock_guard lock(m_queueMutex);
            m_next.reset();
            m_ahead.clear();
            return 1;
        }
        default:
            break;
    }
    if (block == nullptr) {
        m_nResultCode = mtcode::kNoBlock;
        return 0;
    }
    if (ReadsSystemDictionary(type) && !m_core->dictionary->WaitLoaded()) {
        m_nResultCode = mtcode::kEngineNotReady;
        return 0;
    }
    switch (type) {
        case eRequestTypeSetAttributeMode:
            // Word-for-word glossing has no translation styles: the switches
            // are taken so that every document works with it.
            break;
        case eRequestTypeSetTranSpec:
            m_nResultCode = setTranSpec(*block);
            break;
        case eRequestTypeTranslate:
            m_nResultCode = translate(*block);
            break;
        case eRequestTypeTranslateResult:
            m_nResultCode =
                block->GetTranslateSolNo() > 1 ? mtcode::kBadChoice : m_slot.Read(*block);
            break;
        case eRequestTypeGetTranslateInfo:
            m_nResultCode = translateInfo(*block);
            break;
        case eRequestTypeSetEquiv:
            m_nResultCode = setEquiv(*block);
            break;
        case eRequestTypeGetEquiv:
            m_nResultCode = getEquiv(*block);
            break;
        case eRequestTypeGetWordList:
        case eRequestTypeGetHinshiList:
            m_nResultCode = wordList(*block, type == eRequestTypeGetHinshiList);
            break;
        case eRequestTypeChangeEquiv:
        case eRequestTypeChangeHinshi:
            m_nResultCode = change(*block, type == eRequestTypeChangeHinshi);
            break;
        case eRequestTypeLearnWord:
            m_nResultCode = learn(*block);
            break;
        case eRequestTypeSetDictList:
            m_nResultCode = setDictList(block->GetDictList());
            break;
        case eRequestTypeGetDictKind:
        case eRequestTypeSetDictInfo:
        case eRequestTypeGetDictInfo:
            m_nResultCode = dictQuestion(type, *block);
            break;
        case eRequestTypeFindUnknownWord:
            m_nResultCode = findUnknownWord(*block);
            break;
        case eRequestTypeGuessAllEquiv:
        case eRequestTypeSentenceSearch:
            m_nResultCode = searchDictionaries(*block, type == eRequestTypeGuessAllEquiv);
            break;
        default:
            m_nResultCode = mtcode::kUnknownRequest;
            break;
    }
    // Negative codes mean refusal. Zero and above are accepted, which lets findUnknownWord report
    // a found word as 1.
    return m_nResultCode >= 0 ? 1 : 0;
}

int CmtBridgeGlossConnection::translate(CmtBridgeParam& block) {
    const std::string source = block.GetTranslateOriginalText();
    if (source.size() > kMaxSourceBytes) {
        return mtcode::kSentenceTooLong;
    }
    if (m_slot.IsPending()) {
        return mtcode::kTranslationBusy;
    }
    // The sequence number ties the later fill and its completion message to this request.
    const std::uint32_t sequence = m_slot.Open();
    block.SetTranslateSequence(sequence);
    // Copied because the worker may run after the caller's block is gone; the lambdas capture such
    // values instead of the block.
    const std::vector<std::int16_t> phrases = block.GetTranslatePhraseOrg();
    auto fill = [this, sequence, phrases](const CglossAlignment& alignment, std::string_view info) {
        return m_slot.Fill(sequence, alignment.translation, info,
                           TranslationPhrases(phrases, alignment));
    };
    // A translation the worker is making ahead is done before it takes this
    // one.
    std::shared_ptr<CAhead> claimed = claimAhead(source);
    // This runs on either thread. It asks madeAhead again because the claimed sentence may have
    // been finished since it was claimed; if it is missing or outdated, the source is translated
    // anew. Holding m_mutex across the check and the run keeps setDictList and setTranSpec from
    // replacing the words halfway.
    auto work = [this, source, claimed, fill]() {
        std::lock_guard lock(m_mutex);
        if (madeAhead(claimed)) {
            return fill(claimed->translation->alignment, claimed->info);
        }
        const CglossTranslation t = run(source);
        return fill(t.alignment, encode(t.alignment));
    };
    if (!block.IsTranslatedLater()) {
        work();
        block.SetTranslateNSol(1);
        block.SetTranslateBufferSize(static_cast<int>(m_slot.TextLength()) + 1);
        return 0;
    }
    // Kept in a member as well as in the queue entry, because ReleaseCompletion may have to post
    // to it later.
    m_completionSink = block.GetTranslateSink();
    // One made ahead answers at once, without the worker.
    if (madeAhead(claimed)) {
        {
            // An older translation still waiting would be work for nothing now that the slot
            // belongs to this sequence.
            std::lock_guard lock(m_queueMutex);
            m_next.reset();
        }
        // The completion is still posted, so a caller that asked for a later translation gets its
        // message in the same way as from the worker.
        if (fill(claimed->translation->alignment, claimed->info) && m_poster != nullptr) {
            m_poster->PostCompletion(m_completionSink, sequence);
        }
        return 0;
    }
    {
        // A translation still queued was stopped: the new one replaces it.
        std::lock_guard lock(m_queueMutex);
        m_next = CQueued{work, sequence, m_completionSink};
    }
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { serve(); });
    }
    m_queued.notify_one();
    return 0;
}

void CmtBridgeGlossConnection::ReleaseCompletion() {
    // A non-zero value is the sequence of a completion to be posted now; it goes to the sink of
    // the latest asynchronous translation.
    const std::uint32_t kept = m_slot.Release();
    if (kept != 0 && m_poster != nullptr) {
        m_poster->PostCompletion(m_completionSink, kept);
    }
}

int CmtBridgeGlossConnection::setTranSpec(const CmtBridgeParam& block) {
    const std::vector<std::string>& texts = block.GetAttributeTexts();
    // The four texts are the headword, the rule code, the value with part of speech and verb
    // class, and the translation.
    if (texts.size() != 4) {
        return mtcode::kBadDefinedWord;
    }
    const std::string& code = texts[1];
    if (code == "-DEFINE") {
        std::lock_guard lock(m_mutex);
        // Removes all defined words, whatever headword the request names.
        m_defined.Clear();
        return 0;
    }
    if (code != "DEFINE") {
        return 0;  // other translation rules mean nothing to word-for-word glossing
    }
    CglossDefinedWord word;
    word.headword = texts[0];
    word.translation = texts[3];
    // All four fields are checked, and nothing is stored until the word has passed every test, so
    // a refused word leaves the defined ones as they were.
    for (const std::string& field : texts) {
        if (HasLineBreakOrNul(field)) {
            return mtcode::kBadDefinedWord;
        }
    }
    if (!ReadDefinedWordValue(texts[2], &word.pos, &word.verbClass) || word.translation.empty()) {
        return mtcode::kBadDefinedWord;
    }
    // The headword is split by the rules of the source language. This happens before locking, as
    // it needs neither the lexicon nor the defined words.
    word.units = m_core->direction == 1 ? JapaneseUnitsOf(word.headword, m_core->mecab)
                                        : EnglishUnitsOf(word.headword);
    if (word.units.empty()) {
        return mtcode::kBadDefinedWord;
    }
    std::lock_guard lock(m_mutex);
    m_defined.Define(std::move(word));
    return 0;
}

int CmtBridgeGlossConnection::setDictList(const CmtBridgeDataDictList& list) {
    // Opens the whole new set first: a refused entry leaves the old set.
    std::vector<COpenDict> opened;
    std::string definedWordsName;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataDict& d = *list.GetAt(i);
        if (d.IsUsed() && d.GetKind() == kDefinedWordsKind) {
            definedWordsName = d.GetDictName();  // the words themselves come by request 8
            continue;
        }
        if (!d.IsUsed() || d.GetKind() == 1) {
            continue;  // the system dictionary is always there
        }
        auto dict = std::make_unique<CglossUserDict>();
        const bool writable = IsWritableKind(d.GetKind());
        // The receiving kinds 2 and 8 are opened for writing and may be created if missing; the
        // others must already exist and are opened for reading.
        const int rc = dict->Open(d.GetPathName() + d.GetDictExt(m_core->direction), writable,
                                  d.GetKind(), writable);
        if (rc != 0) {
            // The code also tells which entry failed, by subtracting its index from the first code
            // of the range. The index counts skipped entries too: a failure at index 3 returns the
            // first code minus 3, even if entry 0 was the system dictionary.
            return (rc == mtcode::kDictInUse ? mtcode::kDictInUseFirst
                                             : mtcode::kDictRefusedFirst) -
                   i;
        }
        opened.push_back({std::move(dict), d.GetID(), d.GetDictName()});
    }
    std::lock_guard lock(m_mutex);
    // The old dictionaries are destroyed here while the lexicon still has plain pointers to them.
    // The lock must therefore last until SetUserDicts has received the new pointers, or the worker
    // could look a word up in a destroyed dictionary.
    m_dicts = std::move(opened);
    m_strDefinedWordsName = std::move(definedWordsName);
    std::vector<CglossUserDictRef> refs;
    for (const COpenDict& d : m_dicts) {
        refs.push_back({d.dict.get(), d.id});
    }
    m_lexicon.SetUserDicts(std::move(refs));
    return 0;
}

int CmtBridgeGlossConnection::dictQuestion(int type, CmtBridgeParam& block) {
    CmtBridgeDataDict& d = block.GetDictionaryData();
    // The kind asked of a user dictionary that is not there yet makes it,
    // under the name it is asked with: so the settings' new dictionary, and
    // a new user's own, come to be. The open says whether it is there.
    const bool create = type == eRequestTypeGetDictKind && IsUserKind(d.GetKind());
    const bool write = type == eRequestTypeSetDictInfo;
    CglossUserDict dict;
    int rc =
        dict.Open(d.GetPathName() + d.GetDictExt(m_core->direction), create, kUserDictKind, write);
    // A dictionary of no kind yet that is no user dictionary is a learning one.
    if (rc == mtcode::kNoSuchDict && d.GetKind() == 0) {
        // The extension depends on the kind, so a copy is given kind 8 to get the learning one.
        // The caller's data keeps its kind if this open fails as well.
        CmtBridgeDataDict learning = d;
        learning.SetKind(8);
        rc = dict.Open(d.GetPathName() + learning.GetDictExt(m_core->direction), false,
                       kUserDictKind, write);
    }
    if (rc != 0) {
        return rc;
    }
    if (dict.WasCreated() && !d.GetDictName().empty() && dict.SetName(d.GetDictName()) != 0) {
        return mtcode::kDictWriteFailed;
    }
    if (type == eRequestTypeGetDictKind) {
        // The file's own kind replaces the one asked with.
        d.SetKind(dict.GetKind());
        return 0;
    }
    if (type == eRequestTypeGetDictInfo) {
        d.SetDictName(dict.GetName());
        return 0;
    }
    return dict.SetName(d.GetDictName());
}

int CmtBridgeGlossConnection::setEquiv(const CmtBridgeParam& block) {
    CglossAlignment pair;
    // The stored information must decode and belong to exactly this source text. A refusal here
    // leaves the previous pair in use.
    if (!DecodeAlignment(block.GetEquivTranslateInfo(), &pair) ||
        pair.source != block.GetEquivSource()) {
        return mtcode::kBadInfo;
    }
    if (pair.translation != block.GetEquivTranslation()) {
        Relocate(pair, block.GetEquivTranslation());
    }
    std::lock_guard lock(m_mutex);
    // The words' dictionary keys come from analysing the source again; the
    // engine is deterministic, so its words fall where the stored ones do.
    const CglossTranslation analysis = run(pair.source);
    // Kept parallel to the links: words[i] belongs to links[i], matched by source start. A link
    // that finds no match keeps an empty word, so the two lists still have the same length.
    std::vector<CglossWord> words(pair.links.size());
    for (size_t i = 0; i < pair.links.size(); ++i) {
        for (size_t k = 0; k < analysis.alignment.links.size(); ++k) {
            if (analysis.alignment.links[k].srcStart == pair.links[i].srcStart) {
                words[i] = analysis.words[k];
            }
        }
    }
    // Moved only now, because the analysis and the matching above still read the local pair.
    m_pair = std::move(pair);
    m_pairWords = std::move(words);
    m_pairPhrasesTrs = block.GetEquivPhraseTrs();
    m_bPair = true;
    return 0;
}

int CmtBridgeGlossConnection::getEquiv(CmtBridgeParam& block) {
    if (!m_bPair) {
        return mtcode::kNoPair;
    }
    // No lock is taken, since the worker does not touch the stored pair.
    const int w = LinkAt(m_pair, block.GetEquivWhichSide(), block.GetEquivWhichPosition());
    if (w < 0) {
        return mtcode::kNoWordAt;
    }
    const CglossLink& l = m_pair.links[static_cast<size_t>(w)];
    EG_TRAN_EQUIV_T equiv;
    equiv.count = 1;
    equiv.range[0][0] = static_cast<std::int16_t>(l.srcStart);
    equiv.range[0][1] = static_cast<std::int16_t>(l.srcLength);
    if (l.trnLength > 0) {
        // The translation range follows the source ranges, and with one of those it has index 1. A
        // word at 4 (length 2) translated at 7 (length 3) gives count 1, flag 1 and the ranges {4,
        // 2} and {7, 3}.
        equiv.flag = 1;
        equiv.range[1][0] = static_cast<std::int16_t>(l.trnStart);
        equiv.range[1][1] = static_cast<std::int16_t>(l.trnLength);
    }
    // The link index is the word number by which wordList, change and learn find the word again.
    block.SetEquiv(equiv, w);
    return 0;
}

std::vector<CglossCandidate> CmtBridgeGlossConnection::candidates(const CglossWord& word,
                                                                  size_t most) const {
    std::vector<CglossCandidate> found =
        m_core->direction == 1 ? m_lexicon.EnglishFor(word.key, word.wantPos, most, word.reading)
                               : m_lexicon.JapaneseFor(word.key, word.wantPos, most);
    if (!word.defined.empty()) {
        // A defined word goes before the dictionaries' answers, which can make the list one longer
        // than asked; the resize cuts the last one. With most = 1 only the defined word remains.
        // The caller must hold m_mutex.
        found.insert(found.begin(), {word.defined, kDefinedWordDictId, word.wantPos});
        found.resize(std::min(found.size(), most));
    }
    return found;
}

CglossUserDict* CmtBridgeGlossConnection::learningDict() const {
    for (const COpenDict& d : m_dicts) {
        if (d.dict->IsWritable() && d.dict->GetKind() == 8) {
            // The dictionary stays owned by m_dicts, so the pointer is good only while m_mutex is
            // held; the next setDictList may destroy it.
            return d.dict.get();
        }
    }
    return nullptr;
}

std::string CmtBridgeGlossConnection::dictName(int id) const {
    if (id == kDefinedWordDictId) {
        return m_strDefinedWordsName;
    }
    // The engine's own dictionary is in no list the program sends.
    if (id == kSystemDictId) {
        return plat::Sjis("基本辞書");
    }
    for (const COpenDict& d : m_dicts) {
        if (d.id == id) {
            return d.name;
        }
    }
    // An id of no open dictionary, such as 0 for an unknown word, has an empty name.
    return {};
}

int CmtBridgeGlossConnection::wordList(CmtBridgeParam& block, bool partsOfSpeech) {
    const int w = block.GetWord();
    // Also refuses when no pair has been set, so the indexing of both parallel lists below stays
    // in range.
    if (!m_bPair || w < 0 || w >= static_cast<int>(m_pair.links.size())) {
        return mtcode::kNoWord;
    }
    std::lock_guard lock(m_mutex);
    const CglossLink& l = m_pair.links[static_cast<size_t>(w)];
    const CglossWord& word = m_pairWords[static_cast<size_t>(w)];
    CmtBridgeDataWordList list;
    bool all = true;
    if (partsOfSpeech) {
        const std::uint16_t known = m_lexicon.PosOf(word.key, m_core->direction == 1);
        // The part of speech in use comes first even if the lexicon does not list it for this
        // word; the loop then adds the other known ones without repeating it.
        list.Add({plat::Sjis(PosNameUtf8(l.pos)), kSystemDictId, ""});
        for (std::int16_t code : {kCodeNoun, kCodeVerb, kCodeAdjective, kCodeAdjNa, kCodeAdverb,
                                  kCodeConjunction, kCodeInterjection}) {
            if (code != l.pos && (known & PosOfCode(code)) != 0) {
                list.Add({plat::Sjis(PosNameUtf8(code)), kSystemDictId, ""});
            }
        }
    } else {
        // The equivalent in use first, then the dictionaries' others.
        const size_t from = SjisByteOffset(m_pair.translation, l.trnStart);
        const std::string current = m_pair.translation.substr(
            from, SjisByteOffset(m_pair.translation, l.trnStart + l.trnLength) - from);
        // A link without a translation gives an empty text here, and then the list starts directly
        // with the dictionaries' candidates.
        if (!current.empty()) {
            list.Add({current, l.dictId, dictName(l.dictId)});
        }
        const std::vector<CglossCandidate> found = candidates(word, kMaxCandidates);
        // A full result may have been cut off at the limit, so only a shorter one is reported as
        // complete.
        all = found.size() < kMaxCandidates;
        for (const CglossCandidate& c : found) {
            if (c.text != current) {
                list.Add({c.text, c.dictId, dictName(c.dictId)});
            }
        }
    }
    block.SetWordList(list, learningDict() != nullptr, all);
    return 0;
}

int CmtBridgeGlossConnection::change(CmtBridgeParam& block, bool partOfSpeech) {
    const int w = block.GetEquivChangeWord();
    if (!m_bPair || w < 0 || w >= static_cast<int>(m_pair.links.size())) {
        return mtcode::kNoWord;
    }
    // The list is built again by wordList, so the choice index refers to the same order the caller
    // was given. That method locks m_mutex itself, which is why the lock here is taken only
    // afterwards.
    CmtBridgeParam query;
    query.SetWord(w, 0);
    const int rc = wordList(query, partOfSpeech);
    const CmtBridgeDataWord* chosen = query.GetWordList().GetAt(block.GetEquivChangeChoice());
    if (rc != 0 || chosen == nullptr) {
        return rc != 0 ? rc : mtcode::kBadChoice;
    }
    std::lock_guard lock(m_mutex);
    CglossLink& l = m_pair.links[static_cast<size_t>(w)];
    const CglossWord& word = m_pairWords[static_cast<size_t>(w)];
    std::string text = chosen->GetWord();
    int dictId = chosen->GetDictID();
    if (partOfSpeech) {
        std::int16_t code = l.pos;
        for (std::int16_t c : {kCodeNoun, kCodeVerb, kCodeAdjective, kCodeAdjNa, kCodeAdverb,
                               kCodeConjunction, kCodeInterjection}) {
            // The list carries names only, so the code is found again by comparing the converted
            // names.
            if (plat::Sjis(PosNameUtf8(c)) == text) {
                code = c;
            }
        }
        // The word is looked up with the new part of speech and the best candidate taken. A
        // defined word comes first here too, as candidates puts it in front. Without a candidate
        // the change is refused before the link is touched.
        const std::vector<CglossCandidate> found =
            candidates({word.key, PosOfCode(code), word.reading, word.defined}, 1);
        if (found.empty()) {
            return mtcode::kBadChoice;
        }
        l.pos = code;
        text = found.front().text;
        dictId = found.front().dictId;
    } else if (m_nLearnMode == 0) {
        CglossUserDict* learning = learningDict();
        if (learning == nullptr) {
            return mtcode::kNoLearningDict;
        }
        // Learned before the pair is altered, so a failed write leaves the translation as it was.
        if (const int rc = learning->Put(word.key, text, l.pos); rc != 0) {
            return rc;
        }
    }
    // Put the new equivalent in place of the old; later ranges move with it.
    const int oldLength = l.trnLength;
    // Both offsets are taken from the old translation and must be computed before it is replaced
    // in the next step.
    const size_t from = SjisByteOffset(m_pair.translation, l.trnStart);
    const size_t to = SjisByteOffset(m_pair.translation, l.trnStart + l.trnLength);
    m_pair.translation = m_pair.translation.substr(0, from) + text + m_pair.translation.substr(to);
    // Counted in characters like the ranges: replacing three characters at 4 by five gives 2, so a
    // link at 8 moves to 10 and one at 2 stays.
    const int delta = SjisCharCount(text) - oldLength;
    const int changedStart = l.trnStart;
    l.trnLength = SjisCharCount(text);
    l.dictId = dictId;
    for (CglossLink& other : m_pair.links) {
        if (&other != &l && other.trnLength > 0 && other.trnStart > changedStart) {
            other.trnStart += delta;
        }
    }
    std::vector<std::int16_t> phrases = block.GetEquivPhraseTrs();
    for (size_t k = 0; !phrases.empty() && k < static_cast<size_t>(phrases[0]); ++k) {
        for (size_t at : {2 + k * 3, 3 + k * 3}) {
            if (phrases[at] > changedStart) {
                phrases[at] = static_cast<std::int16_t>(phrases[at] + delta);
            }
        }
    }
    // Mode 0, which records the choice, holds for one successful change; learn has to set it again
    // for the next.
    m_nLearnMode = 1;
    block.SetTranslateResult(m_pair.translation, encode(m_pair), phrases);
    return 0;
}

int CmtBridgeGlossConnection::learn(const CmtBridgeParam& block) {
    std::lock_guard lock(m_mutex);
    CglossUserDict* learning = learningDict();
    if (block.GetLearnMode() != 2) {
        // The mode is stored even when the missing dictionary is reported, so a following change
        // of an equivalent is refused with the same code.
        m_nLearnMode = block.GetLearnMode();
        return m_nLearnMode == 0 && learning == nullptr ? mtcode::kNoLearningDict : 0;
    }
    // Mode 2 makes the learning dictionary forget the entry under this word's key.
    const int w = block.GetWord();
    if (!m_bPair || w < 0 || w >= static_cast<int>(m_pairWords.size())) {
        return mtcode::kNoWord;
    }
    if (learning == nullptr) {
        return mtcode::kNoLearningDict;
    }
    return learning->Remove(m_pairWords[static_cast<size_t>(w)].key);
}

int CmtBridgeGlossConnection::translateInfo(CmtBridgeParam& block) {
    const std::string& translation = block.GetEquivTranslation();
    std::lock_guard lock(m_mutex);
    CglossTranslation t = run(block.GetEquivSource());
    // Links of a pair from elsewhere: each word's equivalents are looked for
    // in the translation, left to right.
    CglossAlignment pair = t.alignment;
    // The source words come from the engine's own analysis, but its translation is replaced by the
    // given one, so the loop must clear each translation range before looking for a new one.
    pair.translation = translation;
    for (size_t i = 0; i < pair.links.size(); ++i) {
        CglossLink& l = pair.links[i];
        l.trnStart = 0;
        l.trnLength = 0;
        // Candidates are tried in order of preference, so the first one present wins even if
        // another stands earlier in the text. Each word searches the whole translation, and equal
        // equivalents therefore get the same range.
        for (const CglossCandidate& c : candidates(t.words[i], kMaxCandidates)) {
            const size_t at = translation.find(c.text);
            // An empty text would be found at offset 0, so it must be ruled out.
            if (!c.text.empty() && at != std::string::npos) {
                // The byte offset is turned into characters: after three double-byte characters,
                // offset 6 becomes start 3.
                l.trnStart = SjisCharCount(std::string_view(translation).substr(0, at));
                l.trnLength = SjisCharCount(c.text);
                l.dictId = c.dictId;
                break;
            }
        }
    }
    // The single 0 is an empty phrase list.
    block.SetTranslateResult(translation, encode(pair), std::vector<std::int16_t>{0});
    return 0;
}

int CmtBridgeGlossConnection::findUnknownWord(CmtBridgeParam& block) {
    std::lock_guard lock(m_mutex);
    const CglossTranslation t = run(block.GetFindText());
    for (const CglossLink& l : t.alignment.links) {
        // The length is used as an end position in the text, not counted from the offset: offset 5
        // and length 20 accept words that start at 5 to 19.
        if (l.dictId == 0 && l.srcStart >= block.GetFindOffset() &&
            l.srcStart < block.GetFindLength()) {
            block.SetFoundWord(l.srcStart, l.srcLength);
            const std::string& text = block.GetFindText();
            const size_t from = SjisByteOffset(text, l.srcStart);
            std::string word =
                text.substr(from, SjisByteOffset(text, l.srcStart + l.srcLength) - from);
            word.push_back('\0');
            block.SetDictionaryText(word);
            // This 1 becomes the result code and means found. The 0 below is accepted as well;
            // there the position -1 tells that nothing was found.
            return 1;
        }
    }
    block.SetFoundWord(-1, 0);
    return 0;
}

int CmtBridgeGlossConnection::searchDictionaries(CmtBridgeParam& block, bool guess) {
    if (block.GetSearchSource().size() > kMaxSourceBytes) {
        return mtcode::kSentenceTooLong;  // positions past it would not fit the 16-bit ranges
    }
    std::lock_guard lock(m_mutex);
    const std::string& ids = block.GetSearchIds();
    const std::string& translation = block.GetSearchTranslation();
    const CglossTranslation t = run(block.GetSearchSource());
    std::vector<EG_EQUIV_DIC_T> hits;
    std::string texts;
    for (size_t i = 0; i < t.alignment.links.size(); ++i) {
        const CglossLink& l = t.alignment.links[i];
        for (const COpenDict& d : m_dicts) {
            const std::string idText = CmtBridgeDataDict::GetDictIDText(d.id);
            bool listed = false;
            // Ids are compared in steps of two, so in "0102" only "01" and "02" count, and the
            // "10" across their border does not. A single character left at the end is ignored.
            for (size_t k = 0; k + 1 < ids.size(); k += 2) {
                listed = listed || ids.compare(k, 2, idText) == 0;
            }
            const CglossUserDict::CEntry* entry = listed ? d.dict->Lookup(t.words[i].key) : nullptr;
            if (entry == nullptr) {
                continue;
            }
            EG_EQUIV_DIC_T hit;
            hit.dictId[0] = idText[0];
            hit.dictId[1] = idText[1];
            hit.equiv.count = 1;
            hit.equiv.range[0][0] = static_cast<std::int16_t>(l.srcStart);
            hit.equiv.range[0][1] = static_cast<std::int16_t>(l.srcLength);
            const size_t at = translation.find(entry->target);
            // Only the guessing request reports where the target stands in the translation. A
            // target that is not there still counts as a hit, with flag 0 and no translation
            // range.
            if (guess && at != std::string::npos) {
                hit.equiv.flag = 1;
                hit.equiv.range[1][0] = static_cast<std::int16_t>(
                    SjisCharCount(std::string_view(translation).substr(0, at)));
                hit.equiv.range[1][1] = static_cast<std::int16_t>(SjisCharCount(entry->target));
            }
            hits.push_back(hit);
            // One text for each hit, in the order of the hits: key, part of speech and target
            // separated by tabs and closed by a NUL. The two lists must grow together, because
            // nothing else links a text to its hit.
            texts +=
                t.words[i].key + "\t" + plat::Sjis(PosNameUtf8(entry->pos)) + "\t" + entry->target;
            texts.push_back('\0');
        }
    }
    if (!block.SetEquivArray(std::move(hits))) {
        return mtcode::kBadRanges;
    }
    block.SetDictionaryText(texts);
    return 0;
}
