// The working part of the translation-memory library: the memories the
// settings file lists (profile section "TRANSMEM", DBFILE01 to DBFILE32,
// paths without extension, the file being path + ".tmdb") and the user's
// own memory for each direction in the user's memory folder, "dic/" in the
// user folder ("user" for English sources, "user_je" for Japanese ones), the run's lookup and the
// pane's searches, the pair offered for registration and the selected result.
//
// Texts come and go as the program's Shift-JIS; inside they are UTF-8.
// Every call that uses a memory takes the engine's lock, so a search thread
// and the user-interface thread never use a memory at the same time. What
// the pane and the menus ask while a search runs (the rows, the selection,
// the pair offered, whether a user memory can be written) has a lock of its
// own, so that the window answers while a first search reads a large
// memory for seconds.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "components/pellum400/engine/tmNotifier.h"
#include "components/pellum400/engine/tmResultRow.h"
#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmStore.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "platform/heldFolder.h"

namespace pellum {

// What the preference dialog sets: the lowest similarity the pane shows and
// the run takes, and how many rows the pane lists. Kept in the settings
// file, section "TRANSMEM".
struct TmPreferences {
    static constexpr int kMinScoreLow = 30;
    static constexpr int kMaxRows = 200;
    int paneMinScore = 50;
    int runMinScore = 85;
    int paneRows = 20;
};

// A memory as the settings dialog lists it.
struct TmMemoryInfo {
    std::string path;  // program text, without extension
    std::string name;  // program text
    int sourceLanguage = kTmLangEnglish;
    bool user = false;          // one of the user memories
    bool registration = false;  // new pairs of its source language go to it
};

// What a file operation on a memory did, as the program's file-operation
// dialog reports it: its code (0 copy, 1 move, 2 delete; others leave the
// list alone), the memory's path, where it went, and for a move into a
// network folder the local copy that is used.
struct TmFileOperation {
    static constexpr int kCopy = 0;
    static constexpr int kMove = 1;
    static constexpr int kDelete = 2;
    int operation = -1;
    std::string source;
    std::string destination;
    std::string download;
};

class CtmEngine {
  public:
    // Kinds of a lookup hit.
    static constexpr int kKindExact = 1;
    static constexpr int kKindSimilar = 2;
    // Registration answers.
    static constexpr int kAdded = 0;
    static constexpr int kAlreadyRegistered = 1;

    CtmEngine();
    ~CtmEngine();

    void SetNames(std::string_view settingsFile, std::string_view commonFolder,
                  std::string_view userFolder);
    // Opens the listed memories and the user memories (created when
    // missing). True when every user memory is open.
    bool Init();
    bool IsInitialized() const { return initialized_.load(); }
    // 0 English sources (E->J), 1 Japanese sources.
    void SetDirection(int direction);
    int Direction() const { return direction_.load(); }
    // Where the user memories are, ending in "/" (program text).
    std::string UserMemoryFolder() const;
    void SetNotifier(CtmNotifier* notifier);

    // The run's lookup: 0 with the translation and its kind, -1 without a hit.
    int Lookup(std::string_view source, int flags, std::string* target, int* kind);
    // The exact lookups of several sources at once, each memory read in one
    // transaction: (*targets)[i] is the translation of sources[i], found[i]
    // whether it has one, as Lookup with the exact search alone answers.
    void LookupExactMany(const std::vector<std::string_view>& sources,
                         std::vector<std::string>* targets, std::vector<char>* found);
    // The memory files (program text) the lookups since the last call found
    // held by another program for longer than the calling thread waits (on
    // the window's, briefly); until they are taken, the lookups leave them
    // out at once, so that a run does not wait for them sentence by sentence.
    std::vector<std::string> TakeLookupInUse();
    // The pane's searches; the rows go to the notifier and are kept. A
    // memory another program holds locked for longer than the window waits
    // is left out and named to the notifier, and the search answers
    // kTmErrInUse.
    int SearchExact(std::string_view sentence);
    int SearchSimilar(std::string_view sentence);
    int SearchKeyword(std::string_view keyword);
    void Stop() { stop_.store(true); }
    std::vector<TmResultRow> Results();
    // Forgets the rows shown (another document became the active one): a
    // search under way stops and shows none of its rows.
    void ClearResults();
    void Select(size_t row);
    // The selected row's texts; false when there is none.
    bool SelectedSource(std::string* text);
    bool SelectedTarget(std::string* text);
    int LastKind() const { return lastKind_; }

    // The pair offered for registration, and registering a pair in the
    // user memory of the direction (kAdded, kAlreadyRegistered or an error).
    void SetPair(std::string_view source, std::string_view target);
    void GetPair(std::string* source, std::string* target);
    int AddPair(std::string_view source, std::string_view target, std::string_view origin);
    // Imports a TMX file (program-text path) into the user memory; 0,
    // kTmStopped or an error, with what was added and left out. It does not
    // hold the engine's lock while it reads and writes, so that it can run
    // on a thread of its own; meanwhile a write to the user memory waits up
    // to five seconds for the import to end, then fails.
    int ImportTmx(std::string_view path, TmImportCounts* counts,
                  const TmProgressControl& control = {});
    // The names (program text) of the open memories of the direction, and an
    // export of the one at that place in the list to a TMX file (error as
    // TmExportTmx gives it).
    std::vector<std::string> MemoryNames();
    int ExportTmx(size_t memory, std::string_view path, int64_t* written, int* error);
    // Values out of range are brought into it; saved to the settings file.
    TmPreferences Preferences();
    bool SetPreferences(const TmPreferences& preferences);
    // Every open memory, the listed ones first, then the user memories.
    std::vector<TmMemoryInfo> MemoryList();
    // Brings the settings file's list in line with a file operation on one
    // of the memories and opens the memories again: a moved memory is
    // listed at its new place (a moved user memory joins the list, and an
    // empty user memory takes its place), a deleted one leaves the list.
    // 0, or -1 when the list could not be written.
    int ApplyFileOperation(const TmFileOperation& done);
    // Deletes the selected row's pair from the memory it came from, whose
    // file it names in file (for a message).
    int DeleteSelected(std::string* file);

    // What CreateMemory answers besides the store's failures.
    static constexpr int kCreateExists = 1;
    static constexpr int kCreateFolderNotWritable = 2;
    static constexpr int kCreateListFull = 3;
    // Makes a new memory at path (program text, without extension) for
    // sources of the language, lists it in the settings file under the name
    // and opens it: kTmOk, one of the kCreate answers (nothing made), or
    // the store's failure (the half-made file removed; kTmErrInUse when
    // another program held the new file for longer than the window waits).
    int CreateMemory(std::string_view path, std::string_view name, int sourceLanguage);
    // New pairs (registration, import) of the source language of the open
    // memory at path go to it from now on, kept in the settings file; a
    // user memory takes them back. kTmOk, kTmErrNotFound (not open),
    // kTmErrReadOnly, or -1 when the settings file could not be written.
    int ChooseForRegistration(std::string_view path);

    // A large memory whose lists are of an older kind is opened read-only
    // when deferred, until RebuildMemory makes its lists (the window shows
    // that work's progress); otherwise, and for a memory it opens to write
    // one that was not rebuilt, the open rebuilds it at once.
    void SetRebuildsDeferred(bool deferred) { deferRebuilds_.store(deferred); }
    // Tells whether the calling thread is the window's: the memories opened
    // there (at the start or again after a file operation) wait briefly for
    // another program's lock, leave a memory held longer out and name it to
    // the notifier. Without it every opening waits as long as work off the
    // window's thread.
    void SetWindowThreadTest(std::function<bool()> onWindowThread);
    // The memories (program-text paths) that wait for a rebuild; one whose
    // rebuild was stopped or failed stays read-only until it is opened again.
    std::vector<std::string> AwaitingRebuild();
    // Rebuilds the lists of the memory at path and opens it for writing;
    // kTmOk, kTmStopped, kTmErrNotFound (it waits for none) or a store
    // error. Like ImportTmx it writes through a connection of its own,
    // without the engine's lock, so it can run on a thread of its own while
    // the memory answers exact and keyword searches.
    int RebuildMemory(std::string_view path, const TmProgressControl& control = {});

    int ReopenAll();
    void CloseAll();
    int ReopenAtPath(std::string_view path);
    int CloseAtPath(std::string_view path);
    // The name stored in the memory at path: kTmOk, or the store's failure;
    // on the window's thread a memory another program holds longer than the
    // window waits answers kTmErrInUse.
    int NameAtPath(std::string_view path, std::string* name);
    // Writes the name and comment into the memory at path, open or not; 0,
    // or the store's failure.
    int SetNameAtPath(std::string_view path, std::string_view name, std::string_view comment);
    std::string WritableUserPath();

  private:
    struct Memory {
        std::string path;  // program text, without extension
        std::unique_ptr<CtmStore> store;
        // Its exact and keyword searches, made at the first and kept: a run
        // looks up every sentence. Declared after the store: it goes first.
        std::unique_ptr<CtmSearcher> searcher;
        // Its rebuild was stopped or failed: it stays read-only.
        bool rebuildRefused = false;
        CtmSearcher& Searcher();
    };
    // The open memory at path, or null; the engine's lock is held.
    Memory* OpenMemoryAt(std::string_view path);
    // The store of a memory about to be written, rebuilt first when it
    // waits for that (the engine's lock is held): kTmOk, kTmErrReadOnly or
    // the open's failure (kTmErrInUse: another program held the file for
    // longer than the window waits).
    int MakeWritable(Memory& memory);
    // Tells the notifier when memories wait for a rebuild; the engine's lock
    // is held.
    void NoteAwaitingRebuild();
    // Searches, shows the rows, then saves anew the token caches a similar
    // search read pair by pair (CtmStore::RenewTokenCache).
    int Search(int kind, std::string_view text);
    int SearchAndShow(int kind, std::string_view text);
    // Empties the rows shown and their selection; shownMutex_ is held.
    void ClearShown();
    // Opens (create: makes) the memory at path, waiting busyMs for another
    // program's lock: one held longer answers kTmErrInUse.
    int OpenMemory(const std::string& path, bool create, int sourceLanguage, int busyMs);
    // Lists the store an opening answered rc for as the memory at path, or
    // answers its failure (kTmErrInUse for a wait the store gave up).
    int KeepOpened(const std::string& path, std::unique_ptr<CtmStore> store, int rc);
    // How long an opening on the calling thread waits for another
    // program's lock; the engine's lock is held.
    int OpeningWait() const;
    // A run's lookup in one memory, which call reads (the engine's lock is
    // held): one found in use answers kTmErrInUse (TakeLookupInUse).
    int LookedUp(Memory& memory, const std::function<int()>& call);
    // Names the memories an opening found in use to the notifier.
    void NoteInUse(std::vector<std::string> files);
    // CreateMemory's work once the memory's file is made, new and empty, as
    // fileName in the folder held, and held open at made: lists and opens
    // the memory made in it.
    int MakeMemory(std::string_view path, std::string_view name, int sourceLanguage,
                   const plat::HeldFolder& folder, const std::string& fileName, int made);
    // The memory new pairs of the direction or language go to: the chosen
    // one when it is open, else the user memory.
    Memory* UserMemory();
    Memory* UserMemoryOf(int sourceLanguage);
    // Notes the user memories open now for WritableUserPath; the engine's
    // lock is held.
    void NoteUserMemories();
    bool IsUserMemoryPath(std::string_view path) const;
    std::vector<Memory*> MemoriesOfDirection();

    std::mutex mutex_;
    std::string settingsFile_;
    std::string userFolder_;
    std::atomic<int> direction_{0};
    std::vector<Memory> memories_;
    TmPreferences preferences_;
    std::vector<std::string> closed_;
    std::vector<std::string> lookupInUse_;
    CtmNotifier* notifier_ = nullptr;
    std::function<bool()> onWindowThread_;
    std::atomic<bool> initialized_{false};
    std::atomic<bool> deferRebuilds_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> lastKind_{0};
    // Taken after the engine's lock where both are held.
    std::mutex shownMutex_;
    std::vector<TmResultRow> results_;
    std::vector<int64_t> resultIds_;
    std::vector<std::string> resultPaths_;
    size_t selected_ = 0;
    // Counts the clearings of the rows: a search that began before one
    // shows nothing.
    std::uint64_t shownGeneration_ = 0;
    std::string pairSource_;
    std::string pairTarget_;
    // The open user memory's path by source language, empty when none is.
    std::string userPaths_[2];
    // The listed memory chosen for new pairs by source language (the
    // settings' attribute bit), empty for the user memory.
    std::string chosenPaths_[2];
};

}  // namespace pellum
