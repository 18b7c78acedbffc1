// One translation memory: a SQLite database file (write-ahead log) of
// sentence pairs. Each pair keeps its source and translation as given, the
// normalised source and its hash (the exact search), the creation and
// change times and where it came from. Its indexes serve the searches:
// "pair_tokens", each source's token ids (what a similar search compares),
// and two posting tables, "token_postings" (the tokens of the source and its
// token count, for similar sentences) and "gram_postings" (the pieces of
// one to three case-folded characters of source and translation that
// TmShortGrams lists, for keywords); "saved_tokens" and "saved_removed" keep
// the similar search's token cache and lists (CtmTokenCache), so that the
// first search after an open need not read every pair. A memory written
// before the posting tables existed, or with lists of an older kind (its
// full-text keyword index "kw" included), gets them made anew when it is
// next opened for writing. Texts are UTF-8; the path is the disk path.
//
// A store is used by one thread at a time; the engine serialises its calls.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "components/pellum400/store/tmCompaction.h"
#include "components/pellum400/store/tmPostingFeed.h"
#include "components/pellum400/store/tmPostings.h"
#include "components/pellum400/store/tmStatement.h"
#include "components/pellum400/store/tmTokenCache.h"
#include "components/pellum400/store/tmWorkers.h"
#include "platform/heldFolder.h"

namespace pellum {

inline constexpr int kTmOk = 0;
inline constexpr int kTmAlreadyRegistered = 1;
// A search stopped on request before it was done; it found nothing.
inline constexpr int kTmStopped = 2;
inline constexpr int kTmErrOpen = -1;
inline constexpr int kTmErrReadOnly = -2;
inline constexpr int kTmErrNotMemory = -3;
inline constexpr int kTmErrDatabase = -4;
inline constexpr int kTmErrNotFound = -5;
inline constexpr int kTmErrArgument = -6;
// The memory's index is damaged; RebuildPostings makes it anew from the pairs.
inline constexpr int kTmErrDamaged = -7;
// The memory's file, or a folder on the way to it, is a symbolic link in a
// folder someone else may change: refused, never followed.
inline constexpr int kTmErrLink = -8;
// Another program held the memory's file locked for longer than a call the
// window waits for may wait (kTmBriefBusyMs): nothing was written; the user
// may try again.
inline constexpr int kTmErrInUse = -9;
// The file a new memory was to be made in (CtmStore::CreateIn) was not the
// one SQLite found at its name: another's, put there meanwhile, left as it
// is.
inline constexpr int kTmErrTaken = -10;

// How long a write waits for another program's lock on the file: work off
// the window's thread the long wait, a call the window waits for (it answers
// no key meanwhile) the brief one.
inline constexpr int kTmBusyMs = 5000;
inline constexpr int kTmBriefBusyMs = 300;

// Source languages of a memory.
inline constexpr int kTmLangEnglish = 0;
inline constexpr int kTmLangJapanese = 1;

struct TmPair {
    int64_t id = 0;
    std::string source;
    std::string target;
    int64_t created = 0;
    int64_t changed = 0;
    std::string origin;
};

// What a store writes of a pair besides its texts, worked out from the
// texts alone, so that an import can work it out on another thread.
struct TmPairKeys {
    std::string source;
    std::string target;
    // Empty when the pair cannot be stored (no source or no translation);
    // the rest is then left out too.
    std::string norm;
    int64_t hash = 0;
    std::vector<uint64_t> tokenIds;
    // The token index's terms of the source, the length term last.
    std::vector<std::string> terms;
    std::vector<uint64_t> grams;  // of source and translation, TmShortGrams
    // The codes an exchange file marked in the texts (TmPairCodes); empty
    // when none.
    std::string codes;
};
TmPairKeys TmPairKeysOf(std::string_view source, std::string_view target);

// What long work on a memory (an import, a rebuild of its lists) tells and
// heeds while it runs: progress is called on the working thread with the
// part done so far (0 to 100), and a stop set makes it give up and leave the
// memory as it was.
struct TmProgressControl {
    std::function<void(int percent)> progress;
    const std::atomic<bool>* stop = nullptr;
};

// A memory whose lists are of an older kind and that holds this many pairs
// or more takes long to rebuild (about a second at the least).
inline constexpr int64_t kTmRebuildLaterFrom = 2000;

// What a writable open does with posting lists of an older kind: it makes
// them anew at once, heeding rebuild; with deferLargeRebuild, a memory of
// kTmRebuildLaterFrom pairs or more is opened read-only instead, and
// NeedsRebuild says so. oneThread: the connection is used by one thread
// only (an import's, a rebuild's), so SQLite takes no locks of its own.
// busyMs: how long the open waits for another program's lock (an opening
// the window waits for the brief wait); SetBusyWait changes it once open.
struct TmOpenOptions {
    bool deferLargeRebuild = false;
    TmProgressControl rebuild;
    bool oneThread = false;
    int busyMs = kTmBusyMs;
};

class CtmStore {
  public:
    CtmStore() = default;
    ~CtmStore();
    CtmStore(const CtmStore&) = delete;
    CtmStore& operator=(const CtmStore&) = delete;

    // Creates the file when missing (with the name and source language);
    // opens an existing one as it is. readOnly opens without writing. A
    // rebuild at the open that was stopped answers kTmStopped and leaves
    // the file as it was and the store closed.
    int Create(const std::string& path, std::string_view name, int sourceLanguage,
               const TmOpenOptions& options = {});
    // The same for the file of the name (as it is on disk) just made in the
    // folder held and open at made; the connection holds the folder from
    // here on. SQLite opens the name in that folder, never the path again,
    // where a member may have exchanged the folder for another that holds a
    // memory of the name meanwhile; a file another put at the name before
    // SQLite opened it is not written (kTmErrTaken, the store closed). path
    // (UTF-8) names the memory in messages and to a save beside it.
    int CreateIn(plat::HeldFolder folder, const std::string& file, int made,
                 const std::string& path, std::string_view name, int sourceLanguage,
                 const TmOpenOptions& options);
    // A writable open starts the rewriting in order a commit left owed
    // (Unordered) and that was cut short before it was done.
    int Open(const std::string& path, bool readOnly, const TmOpenOptions& options = {});
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }
    // Opened read-only because its lists are of an older kind and their
    // rebuild was deferred (TmOpenOptions).
    bool NeedsRebuild() const { return needsRebuild_; }
    const std::string& Path() const { return path_; }

    std::string Name() const { return name_; }
    int SetName(std::string_view name);
    // The memory's comment (meta "comment"), UTF-8.
    int SetComment(std::string_view comment);
    int SourceLanguage() const { return sourceLanguage_; }

    // kTmOk with the new id, kTmAlreadyRegistered when the same source (in
    // its normalised form) already has this translation, or an error.
    int AddPair(std::string_view source, std::string_view target, std::string_view origin,
                int64_t time, int64_t* id);
    // Takes the keys' lists (pass them moved: an import adds many).
    int AddPair(TmPairKeys pair, std::string_view origin, int64_t time, int64_t* id);
    int DeletePair(int64_t id);
    // Makes the posting tables anew from the pairs, for a memory whose lists
    // answered kTmErrDamaged; kTmErrReadOnly when it cannot be written.
    int RebuildPostings();
    int GetPair(int64_t id, TmPair* pair);
    int64_t Count();
    bool HasCodes() const { return hasCodes_; }

    // Groups many changes into one transaction (an import). The posting
    // lists of the pairs added meanwhile are written at Commit.
    int Begin();
    int Commit();
    int Rollback();

    // Sets how long the store's statements wait for another program's lock
    // (kTmBusyMs when opened); GaveUpWaiting tells whether a wait ran out
    // since.
    void SetBusyWait(int ms);
    bool GaveUpWaiting() const { return gaveUp_.load(); }

    sqlite3* Db() const { return db_; }
    CtmPostings& Tokens() { return tokens_; }
    CtmPostings& Grams() { return grams_; }
    // The pairs' tokens for similar searches, current once refreshed.
    CtmTokenCache& TokenCache() { return tokenCache_; }
    // Reads the pairs' tokens and keeps them in the file, for the first
    // similar search after the next open (a transaction that adds many pairs
    // does so itself); kTmErrReadOnly, kTmErrNotMemory for lists of an older
    // kind, or the cache's own answer.
    int SaveTokenCache();
    // Saves the token cache anew where the memory may be written and the
    // cache, read in full, holds a form not this build's (Stale), through a
    // store and a thread of its own: the searches of this store go on
    // meanwhile (a million pairs take seconds), and its next refresh takes
    // the new form. A renewal still running, or one that failed, is not
    // started again. A form passed over where the memory may not be written
    // is told on standard error instead, once an open.
    void RenewTokenCache();
    // Waits for a renewal to end: kTmOk when there was none or it saved the
    // form, or what its save answered.
    int WaitRenewal();
    // Called on the renewal's thread once its save holds the file's write
    // lock.
    void SetRenewalHook(std::function<void()> hook) { renewalHook_ = std::move(hook); }
    // Waits for a rewriting of the file in order started by a commit (it
    // runs on while the store is searched and returns at once): true when
    // the file is in order, false when the rewriting failed.
    bool WaitCompaction();
    // Starts rewriting the file in order, another connection having left it
    // scattered (TmImportCounts::unordered).
    void Compact();
    // The file is still to be rewritten in order.
    bool Unordered() const { return unordered_; }
    // Before a write, of this store's or of another connection's: stops a
    // rewriting (Unordered stays true) or a renewal still running.
    void StopCompaction();
    // Called on the rewriting's thread from within the rewriting.
    void SetCompactionHook(std::function<void()> hook) {
        compaction_.SetRunningHook(std::move(hook));
    }
    // The threads that score a similar search's candidates, made when first
    // asked for; Close ends them.
    CtmWorkers& ScoringThreads();

  private:
    // SQLite's busy handler: waits while busyMs_ has not passed since the
    // first call of a wait.
    static int WaitWhileBusy(void* store, int count);
    int OpenFile(const std::string& path, int flags, int busyMs);
    // The rest of a creation once the connection is the store's, writable.
    int WriteNewMemory(const std::string& path, std::string_view name, int sourceLanguage,
                       const TmOpenOptions& options);
    // The connection opened with flags (opened is SQLite's answer) made the
    // store's, waiting busyMs for another program's lock; a failed one
    // closes the store.
    int TakeConnection(const std::string& path, int flags, int opened, int busyMs);
    // Opens the memory for writing on a connection made beside another
    // store's (plat::OpenDatabaseBeside), for a save on a thread of its own;
    // a null connection answers kTmErrOpen. The store owns it from here.
    int OpenBeside(sqlite3* connection, const std::string& path);
    // The rest of an open once the connection is the store's.
    int ReadOpened(const std::string& path, bool readOnly, const TmOpenOptions& options);
    int ReadMeta();
    void Prepare();
    // After a writable open found lists of an older kind.
    int RebuildAtOpen(std::string path, const TmOpenOptions& options);
    // Makes the posting tables anew and fills them from the pairs; kTmStopped
    // when stopped, the memory as it was. Either failure closes the store.
    int AddPostingTables(const TmProgressControl& control = {});
    int IndexAllPairs(int64_t total, const TmProgressControl& control);
    // False when the pair's token ids could not be written. Takes the
    // pair's terms and pieces.
    bool IndexPair(int64_t id, TmPairKeys&& pair);
    size_t PendingPostings() const;
    // Waits for the feed and stops it.
    void EndFeed();
    int FlushPostings();
    // Within a write transaction; notes whether the file is to be
    // compacted once it commits.
    int SaveTokens();
    // After a commit that saved the token cache into many freed pages, or
    // while a rewriting stopped before is still to do: starts rewriting the
    // file in order (the saved form, read whole at the first search after
    // an open, lay scattered over the pages freed before) beside the
    // searches (CtmCompaction).
    void CompactIfScattered();

    sqlite3* db_ = nullptr;
    std::atomic<int> busyMs_{kTmBusyMs};
    std::atomic<bool> gaveUp_{false};
    std::chrono::steady_clock::time_point busySince_;
    std::string path_;
    std::string name_;
    int sourceLanguage_ = kTmLangEnglish;
    bool readOnly_ = false;
    bool postingsCurrent_ = false;
    // The memory has the table of the pairs' codes (an older read-only one
    // may not).
    bool hasCodes_ = false;
    bool needsRebuild_ = false;
    CtmStatement findSame_;
    CtmStatement insert_;
    CtmStatement insertCodes_;
    CtmStatement select_;
    CtmStatement insertTokenIds_;
    CtmPostings tokens_;
    CtmPostings grams_;
    // Within a bulk transaction, what places the postings in tokens_ and
    // grams_; how many it was given since the last write, and the pairs
    // indexed.
    std::unique_ptr<CtmPostingFeed> feed_;
    size_t fed_ = 0;
    size_t pairsIndexed_ = 0;
    // Pairs added in the open transaction.
    size_t pairsAdded_ = 0;
    // The token cache was saved in this transaction into freed pages.
    bool scattered_ = false;
    // The file is still to be rewritten in order: being rewritten, or its
    // rewriting stopped or failed.
    bool unordered_ = false;
    CtmCompaction compaction_;
    // The renewal of the token cache (RenewTokenCache): its thread, what
    // stops it, whether it runs, and its answer (read once it ended).
    std::thread renewal_;
    std::atomic<bool> stopRenewal_{false};
    std::atomic<bool> renewing_{false};
    int renewed_ = 0;
    std::function<void()> renewalHook_;
    // A form passed over that cannot be saved anew was told of this open.
    bool passOverTold_ = false;
    // A store that saves for another's renewal: what stops it, and the
    // other's hook, called once the save holds the write lock.
    const std::atomic<bool>* stopBeside_ = nullptr;
    const std::function<void()>* besideHook_ = nullptr;
    CtmTokenCache tokenCache_;
    std::unique_ptr<CtmWorkers> scoringThreads_;
};

// The term of "token_postings" that lists the pairs whose source has this
// many tokens. No token has its text: a mark is one character, a word has
// no control characters.
std::string TmLengthTerm(size_t tokens);

// Runs what reads or writes the memory; when it finds the posting lists
// damaged and the memory can be written, makes them anew and runs it again.
int TmRunRepairing(CtmStore& store, const std::function<int()>& run);

// Reads a pair row of the columns id, source, target, created, changed,
// origin starting at column first.
TmPair TmPairFromRow(const CtmStatement& statement, int first);
inline constexpr const char* kTmPairColumns = "id, source, target, created, changed, origin";

}  // namespace pellum
