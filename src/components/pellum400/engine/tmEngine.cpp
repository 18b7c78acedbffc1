#include "components/pellum400/engine/tmEngine.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#include "components/pellum400/store/tmStatement.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"
#include "platform/iniFile.h"

namespace pellum {

namespace {

constexpr const char* kExtension = ".tmdb";
constexpr int kSlots = 32;

std::string Utf8(std::string_view sjis) {
    return plat::Utf8FromSjis(sjis);
}

std::string Sjis(std::string_view utf8) {
    return plat::SjisFromUtf8(utf8);
}

std::string DiskPath(const std::string& path) {
    return Utf8(path) + kExtension;
}

// The name a new memory's store is made with: its file's, without the
// extension. "/" is never a trail byte, so it is the text after the last one.
std::string StoreName(const std::string& path) {
    return Utf8(path.substr(path.rfind('/') + 1));
}

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// A call that waits busyMs for another program's lock on the memory, then
// answers kTmErrInUse with nothing written.
int WhileWaiting(CtmStore& store, int busyMs, const std::function<int()>& call) {
    store.SetBusyWait(busyMs);
    int rc = call();
    if (rc < 0 && store.GaveUpWaiting()) {
        rc = kTmErrInUse;
    }
    store.SetBusyWait(kTmBusyMs);
    return rc;
}

// A call the window waits for, itself or for the engine's lock a search
// holds: another program's lock on the memory is waited out briefly.
int WhileTheWindowWaits(CtmStore& store, const std::function<int()>& call) {
    return WhileWaiting(store, kTmBriefBusyMs, call);
}

// What an opening that waited briefly for another program's lock answers: a
// lock held longer is kTmErrInUse. Once open, the store waits as long as
// work off the window's thread does.
int OpenedWhileTheWindowWaited(CtmStore& store, int rc) {
    if (rc != kTmOk && store.GaveUpWaiting()) {
        rc = kTmErrInUse;
    }
    store.SetBusyWait(kTmBusyMs);
    return rc;
}

// Opens a memory's file for a write the window waits for (a rebuild of its
// lists of an older kind runs in the open).
int OpenWritableWhileTheWindowWaits(CtmStore& store, const std::string& disk) {
    TmOpenOptions options;
    options.busyMs = kTmBriefBusyMs;
    return OpenedWhileTheWindowWaited(store, store.Open(disk, false, options));
}

TmPreferences Bounded(TmPreferences p) {
    p.paneMinScore = std::clamp(p.paneMinScore, TmPreferences::kMinScoreLow, 100);
    p.runMinScore = std::clamp(p.runMinScore, TmPreferences::kMinScoreLow, 100);
    p.paneRows = std::clamp(p.paneRows, 1, TmPreferences::kMaxRows);
    return p;
}

constexpr const char* kSection = "TRANSMEM";
// Bit of "DBATTR%02d": new pairs of the memory's source language go to it.
constexpr int kAttrRegistration = 0x01;

std::string SlotKey(const char* format, int slot) {
    char key[24];
    std::snprintf(key, sizeof key, format, slot);
    return key;
}
// Removes a memory file that was being made, with its write-ahead log's
// files, from the folder it was made in: closing normally folds the log
// back, but not where the disk filled.
// Removes the memory's file made, open at made, and its log's files: a file
// a member put in its place meanwhile is theirs and stays. The log's files
// beside the name are those of the connection that made the memory, which
// SQLite keeps on closing when its file was put away (for the next opening
// to take back): left there, whoever opens the member's file would take the
// half-made memory's log for its own.
void RemoveHalfMadeMemory(const plat::HeldFolder& folder, const std::string& name, int made) {
    folder.RemoveMade(name, made);
    for (const char* suffix : {"-wal", "-shm"}) {
        folder.Remove(name + suffix);
    }
}

constexpr const char* kPaneMinScoreKey = "PaneMinScore";
constexpr const char* kRunMinScoreKey = "RunMinScore";
constexpr const char* kPaneRowsKey = "PaneRows";

}  // namespace

CtmEngine::CtmEngine() = default;
CtmEngine::~CtmEngine() = default;

void CtmEngine::SetNames(std::string_view settingsFile, std::string_view,
                         std::string_view userFolder) {
    std::lock_guard<std::mutex> lock(mutex_);
    settingsFile_ = std::string(settingsFile);
    userFolder_ = std::string(userFolder);
}

int CtmEngine::OpenMemory(const std::string& path, bool create, int sourceLanguage, int busyMs) {
    auto store = std::make_unique<CtmStore>();
    std::string disk = DiskPath(path);
    const TmOpenOptions options{deferRebuilds_.load(), {}, false, busyMs};
    int rc = create ? store->Create(disk, StoreName(path), sourceLanguage, options)
                    : store->Open(disk, false, options);
    // A lock that kept the writable open out keeps a read-only one out too.
    if (rc == kTmErrOpen && !create && !store->GaveUpWaiting()) {
        rc = store->Open(disk, true, options);
    }
    return KeepOpened(path, std::move(store), rc);
}

int CtmEngine::KeepOpened(const std::string& path, std::unique_ptr<CtmStore> store, int rc) {
    if (rc = OpenedWhileTheWindowWaited(*store, rc); rc != kTmOk) {
        return rc;
    }
    memories_.push_back({path, std::move(store), nullptr});
    return kTmOk;
}

void CtmEngine::SetWindowThreadTest(std::function<bool()> onWindowThread) {
    std::lock_guard<std::mutex> lock(mutex_);
    onWindowThread_ = std::move(onWindowThread);
}

int CtmEngine::OpeningWait() const {
    return onWindowThread_ && onWindowThread_() ? kTmBriefBusyMs : kTmBusyMs;
}

void CtmEngine::NoteInUse(std::vector<std::string> files) {
    if (!files.empty() && notifier_ != nullptr) {
        notifier_->MemoriesInUse(std::move(files));
    }
}

bool CtmEngine::Init() {
    std::lock_guard<std::mutex> lock(mutex_);
    memories_.clear();
    const int wait = OpeningWait();
    std::vector<std::string> inUse;
    plat::IniFile profile(settingsFile_);
    TmPreferences defaults;
    preferences_ =
        Bounded({profile.GetInt(kSection, kPaneMinScoreKey).value_or(defaults.paneMinScore),
                 profile.GetInt(kSection, kRunMinScoreKey).value_or(defaults.runMinScore),
                 profile.GetInt(kSection, kPaneRowsKey).value_or(defaults.paneRows)});
    chosenPaths_[0].clear();
    chosenPaths_[1].clear();
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string path = profile.GetString(kSection, SlotKey("DBFILE%02d", slot)).value_or("");
        // A listed memory that cannot be opened is left out; the others work.
        const int rc =
            path.empty() ? kTmErrNotFound : OpenMemory(path, false, kTmLangEnglish, wait);
        if (rc == kTmErrInUse) {
            inUse.push_back(path + kExtension);
        }
        if (rc == kTmErrLink) {
            std::fprintf(stderr,
                         "pellum400: the memory %s was not opened: it, or a folder on the way to "
                         "it, is a symbolic link in a folder others may change\n",
                         DiskPath(path).c_str());
        }
        if (rc == kTmOk && (profile.GetInt(kSection, SlotKey("DBATTR%02d", slot)).value_or(0) &
                            kAttrRegistration) != 0) {
            const int language = memories_.back().store->SourceLanguage();
            if (language == kTmLangEnglish || language == kTmLangJapanese) {
                chosenPaths_[language] = path;
            }
        }
    }
    bool ok = false;
    if (!userFolder_.empty()) {
        // The program makes the memory folder at start; without a user
        // folder it cannot be made, and the user memories fail to open.
        const std::string folder = UserMemoryFolder();
        plat::MakeFolder(folder);
        ok = true;
        for (const auto& [name, language] :
             {std::pair{"user", kTmLangEnglish}, std::pair{"user_je", kTmLangJapanese}}) {
            const int rc = OpenMemory(folder + name, true, language, wait);
            if (rc == kTmErrInUse) {
                inUse.push_back(folder + name + kExtension);
            }
            ok = ok && rc == kTmOk;
        }
    }
    NoteInUse(std::move(inUse));
    NoteUserMemories();
    NoteAwaitingRebuild();
    initialized_.store(ok);
    return ok;
}

void CtmEngine::SetDirection(int direction) {
    const int language = direction == 0 ? kTmLangEnglish : kTmLangJapanese;
    // Rows found in the other direction's memories are not this one's.
    if (direction_.exchange(language) != language) {
        std::lock_guard<std::mutex> shown(shownMutex_);
        ClearShown();
    }
}

void CtmEngine::ClearShown() {
    results_.clear();
    resultIds_.clear();
    resultPaths_.clear();
    selected_ = 0;
    ++shownGeneration_;
}

void CtmEngine::ClearResults() {
    stop_.store(true);
    std::lock_guard<std::mutex> shown(shownMutex_);
    ClearShown();
}

void CtmEngine::SetNotifier(CtmNotifier* notifier) {
    std::lock_guard<std::mutex> lock(mutex_);
    notifier_ = notifier;
}

std::vector<CtmEngine::Memory*> CtmEngine::MemoriesOfDirection() {
    std::vector<Memory*> out;
    const int direction = direction_;
    for (Memory& memory : memories_) {
        if (memory.store->IsOpen() && memory.store->SourceLanguage() == direction) {
            out.push_back(&memory);
        }
    }
    return out;
}

std::string CtmEngine::UserMemoryFolder() const {
    return userFolder_ + "dic/";
}

bool CtmEngine::IsUserMemoryPath(std::string_view path) const {
    const std::string folder = UserMemoryFolder();
    return path == folder + "user" || path == folder + "user_je";
}

CtmEngine::Memory* CtmEngine::UserMemory() {
    return UserMemoryOf(direction_);
}

CtmEngine::Memory* CtmEngine::UserMemoryOf(int sourceLanguage) {
    if (!chosenPaths_[sourceLanguage].empty()) {
        if (Memory* chosen = OpenMemoryAt(chosenPaths_[sourceLanguage])) {
            return chosen;
        }
    }
    return OpenMemoryAt(UserMemoryFolder() +
                        (sourceLanguage == kTmLangEnglish ? "user" : "user_je"));
}

void CtmEngine::NoteUserMemories() {
    std::lock_guard<std::mutex> shown(shownMutex_);
    for (int language : {kTmLangEnglish, kTmLangJapanese}) {
        Memory* memory = UserMemoryOf(language);
        userPaths_[language] =
            memory != nullptr && !memory->rebuildRefused ? memory->path : std::string();
    }
}

void CtmEngine::NoteAwaitingRebuild() {
    const bool waiting = std::any_of(memories_.begin(), memories_.end(), [](const Memory& memory) {
        return memory.store->NeedsRebuild() && !memory.rebuildRefused;
    });
    if (waiting && notifier_ != nullptr) {
        notifier_->RebuildWanted();
    }
}

CtmEngine::Memory* CtmEngine::OpenMemoryAt(std::string_view path) {
    for (Memory& memory : memories_) {
        if (memory.path == path && memory.store->IsOpen()) {
            return &memory;
        }
    }
    return nullptr;
}

std::vector<std::string> CtmEngine::AwaitingRebuild() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> paths;
    for (const Memory& memory : memories_) {
        if (memory.store->NeedsRebuild() && !memory.rebuildRefused) {
            paths.push_back(memory.path);
        }
    }
    return paths;
}

int CtmEngine::MakeWritable(Memory& memory) {
    if (!memory.store->NeedsRebuild()) {
        return kTmOk;
    }
    if (memory.rebuildRefused) {
        return kTmErrReadOnly;
    }
    auto store = std::make_unique<CtmStore>();
    if (int rc = OpenWritableWhileTheWindowWaits(*store, memory.store->Path()); rc != kTmOk) {
        return rc;
    }
    memory.searcher.reset();
    memory.store = std::move(store);
    NoteUserMemories();
    return kTmOk;
}

int CtmEngine::RebuildMemory(std::string_view path, const TmProgressControl& control) {
    std::string disk;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Memory* memory = OpenMemoryAt(path);
        if (memory == nullptr || !memory->store->NeedsRebuild()) {
            return kTmErrNotFound;
        }
        disk = memory->store->Path();
    }
    int rc = CtmStore().Open(disk, false, {false, control, true});
    std::lock_guard<std::mutex> lock(mutex_);
    // The memory may have been closed or opened again meanwhile.
    Memory* memory = OpenMemoryAt(path);
    if (memory == nullptr || !memory->store->NeedsRebuild()) {
        return rc;
    }
    if (rc == kTmOk) {
        rc = MakeWritable(*memory);
    }
    memory->rebuildRefused = rc != kTmOk;
    NoteUserMemories();
    return rc;
}

CtmSearcher& CtmEngine::Memory::Searcher() {
    if (searcher == nullptr) {
        searcher = std::make_unique<CtmSearcher>(*store);
    }
    return *searcher;
}

int CtmEngine::LookedUp(Memory& memory, const std::function<int()>& call) {
    std::string file = memory.path + kExtension;
    if (std::find(lookupInUse_.begin(), lookupInUse_.end(), file) != lookupInUse_.end()) {
        return kTmErrInUse;
    }
    const int rc = WhileWaiting(*memory.store, OpeningWait(), call);
    if (rc == kTmErrInUse) {
        lookupInUse_.push_back(std::move(file));
    }
    return rc;
}

std::vector<std::string> CtmEngine::TakeLookupInUse() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(lookupInUse_, {});
}

int CtmEngine::Lookup(std::string_view source, int flags, std::string* target, int* kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    target->clear();
    std::string text = Utf8(source);
    std::vector<TmHit> hits;
    if ((flags & 0x01) != 0) {
        for (Memory* memory : MemoriesOfDirection()) {
            if (LookedUp(*memory, [&] { return memory->Searcher().SearchExact(text, &hits); }) ==
                    kTmOk &&
                !hits.empty()) {
                *target = Sjis(hits.front().pair.target);
                *kind = lastKind_ = kKindExact;
                return 0;
            }
        }
    }
    if ((flags & 0x02) != 0) {
        TmHit best;
        best.score = -1;
        for (Memory* memory : MemoriesOfDirection()) {
            auto search = [&] {
                return CtmSimilarSearch(*memory->store)
                    .Search(text, 1, preferences_.runMinScore, &hits);
            };
            if (LookedUp(*memory, [&] { return TmRunRepairing(*memory->store, search); }) ==
                    kTmOk &&
                !hits.empty() && hits.front().score > best.score) {
                best = hits.front();
            }
        }
        if (best.score >= 0) {
            *target = Sjis(best.pair.target);
            *kind = lastKind_ = kKindSimilar;
            return 0;
        }
    }
    return -1;
}

void CtmEngine::LookupExactMany(const std::vector<std::string_view>& sources,
                                std::vector<std::string>* targets, std::vector<char>* found) {
    std::lock_guard<std::mutex> lock(mutex_);
    targets->assign(sources.size(), std::string());
    found->assign(sources.size(), 0);
    std::vector<std::string> texts;
    texts.reserve(sources.size());
    for (std::string_view source : sources) {
        texts.push_back(Utf8(source));
    }
    std::vector<TmHit> hits;
    for (Memory* memory : MemoriesOfDirection()) {
        if (!memory->store->IsOpen()) {
            continue;
        }
        // A memory that cannot be read is left out of the sources after it
        // too: each would wait for it again.
        LookedUp(*memory, [&] {
            // One snapshot for all the sources instead of one for each.
            CtmReadTransaction snapshot(memory->store->Db());
            for (size_t i = 0; i < texts.size(); ++i) {
                if ((*found)[i] != 0) {
                    continue;
                }
                if (const int rc = memory->Searcher().SearchExact(texts[i], &hits); rc != kTmOk) {
                    return rc;
                }
                if (!hits.empty()) {
                    (*targets)[i] = Sjis(hits.front().pair.target);
                    (*found)[i] = 1;
                }
            }
            return kTmOk;
        });
    }
}

int CtmEngine::Search(int kind, std::string_view text) {
    const int rc = SearchAndShow(kind, text);
    if (kind == 2) {
        // A token cache the search read pair by pair, its saved form passed
        // over, is saved anew once the answer is shown: the next open takes
        // it at once. The save, and the file's rewriting in order that may
        // follow, run beside the searches, not under the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        for (Memory* memory : MemoriesOfDirection()) {
            memory->store->RenewTokenCache();
        }
    }
    return rc;
}

int CtmEngine::SearchAndShow(int kind, std::string_view text) {
    CtmNotifier* notifier;
    {
        // A search still running is of an earlier sentence: it stops, so
        // that this one need not wait for it (a first similar search on a
        // large memory reads for seconds; the next one reads on).
        stop_.store(true);
        std::lock_guard<std::mutex> lock(mutex_);
        notifier = notifier_;
        stop_.store(false);
    }
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> shown(shownMutex_);
        generation = shownGeneration_;
    }
    if (notifier != nullptr) {
        notifier->Notify(CtmNotifier::kSearchStarted);
    }
    // The frame hears of the end however the search ends, after its rows.
    struct Ended {
        CtmNotifier* notifier;
        ~Ended() {
            if (notifier != nullptr) {
                notifier->Notify(CtmNotifier::kSearchEnded);
            }
        }
    } ended{notifier};
    std::vector<TmResultRow> rows;
    std::vector<std::string> inUse;
    bool shown = false;
    int rc = kTmOk;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string utf8 = Utf8(text);
        const auto rowCount = static_cast<size_t>(preferences_.paneRows);
        struct Found {
            TmHit hit;
            const Memory* memory;
        };
        std::vector<Found> found;
        for (Memory* memory : MemoriesOfDirection()) {
            if (stop_.load()) {
                break;
            }
            std::vector<TmHit> hits;
            // The window waits for the lock held here: a memory another
            // program holds is left out of this search, and named.
            CtmStore& store = *memory->store;
            const int searched = WhileTheWindowWaits(store, [&] {
                return TmRunRepairing(store, [&] {
                    return kind == 0 ? memory->Searcher().SearchExact(utf8, &hits)
                           : kind == 1
                               ? memory->Searcher().SearchKeyword(utf8, rowCount, &hits)
                               : CtmSimilarSearch(store, &stop_)
                                     .Search(utf8, rowCount, preferences_.paneMinScore, &hits);
                });
            });
            if (searched == kTmErrInUse) {
                inUse.push_back(memory->path + kExtension);
            }
            if (searched != kTmOk) {
                rc = searched;
                continue;
            }
            for (TmHit& hit : hits) {
                found.push_back({std::move(hit), memory});
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const Found& a, const Found& b) { return a.hit.score > b.hit.score; });
        found.resize(std::min(found.size(), rowCount));
        std::lock_guard<std::mutex> shownLock(shownMutex_);
        // Rows cleared since the search began belong to another document.
        shown = generation == shownGeneration_;
        if (shown) {
            results_.clear();
            resultIds_.clear();
            resultPaths_.clear();
            for (const Found& f : found) {
                TmResultRow row{kind == 1 ? kTmNoScore : f.hit.score,
                                Sjis(f.hit.pair.source),
                                Sjis(f.hit.pair.target),
                                Sjis(f.memory->store->Name()),
                                {}};
                // Byte ranges of the UTF-8 source become ranges of the program text.
                for (const auto& [begin, end] : f.hit.differing) {
                    size_t sjisBegin = Sjis(f.hit.pair.source.substr(0, begin)).size();
                    size_t sjisEnd = Sjis(f.hit.pair.source.substr(0, end)).size();
                    row.differing.emplace_back(sjisBegin, sjisEnd);
                }
                results_.push_back(std::move(row));
                resultIds_.push_back(f.hit.pair.id);
                resultPaths_.push_back(f.memory->path);
            }
            selected_ = 0;
            rows = results_;
        }
    }
    if (notifier != nullptr && shown) {
        notifier->ShowResults(std::move(rows), std::move(inUse));
    }
    return rc;
}

int CtmEngine::SearchExact(std::string_view sentence) {
    return Search(0, sentence);
}

int CtmEngine::SearchKeyword(std::string_view keyword) {
    return Search(1, keyword);
}

int CtmEngine::SearchSimilar(std::string_view sentence) {
    return Search(2, sentence);
}

std::vector<TmResultRow> CtmEngine::Results() {
    std::lock_guard<std::mutex> shown(shownMutex_);
    return results_;
}

void CtmEngine::Select(size_t row) {
    std::lock_guard<std::mutex> shown(shownMutex_);
    selected_ = row;
}

bool CtmEngine::SelectedSource(std::string* text) {
    std::lock_guard<std::mutex> shown(shownMutex_);
    text->clear();
    if (selected_ >= results_.size()) {
        return false;
    }
    *text = results_[selected_].source;
    return true;
}

bool CtmEngine::SelectedTarget(std::string* text) {
    std::lock_guard<std::mutex> shown(shownMutex_);
    text->clear();
    if (selected_ >= results_.size()) {
        return false;
    }
    *text = results_[selected_].target;
    return true;
}

void CtmEngine::SetPair(std::string_view source, std::string_view target) {
    std::lock_guard<std::mutex> shown(shownMutex_);
    pairSource_ = std::string(source);
    pairTarget_ = std::string(target);
}

void CtmEngine::GetPair(std::string* source, std::string* target) {
    std::lock_guard<std::mutex> shown(shownMutex_);
    *source = pairSource_;
    *target = pairTarget_;
}

int CtmEngine::ImportTmx(std::string_view path, TmImportCounts* counts,
                         const TmProgressControl& control) {
    std::string memoryPath;
    bool awaitingRebuild = false;
    std::string userPath;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        *counts = {};
        Memory* memory = UserMemory();
        if (memory == nullptr) {
            return kTmErrOpen;
        }
        if (memory->rebuildRefused) {
            return kTmErrReadOnly;
        }
        memoryPath = memory->store->Path();
        awaitingRebuild = memory->store->NeedsRebuild();
        userPath = memory->path;
        // The import's connection would wait for a rewriting in order for
        // its write, and give up after seconds.
        memory->store->StopCompaction();
    }
    // A memory waiting for its lists gets them first, under the import's
    // progress and stop.
    if (awaitingRebuild) {
        if (int rc = RebuildMemory(userPath, control); rc != kTmOk && rc != kTmErrNotFound) {
            return rc;
        }
    }
    // The import writes through a connection of its own, without the lock:
    // searches and look-ups go on meanwhile, and the memory's store sees
    // the pairs once they are committed.
    std::string error;
    const int rc = TmImportTmx(memoryPath, std::string(path), Now(), counts, &error, control);
    std::lock_guard<std::mutex> lock(mutex_);
    if (Memory* memory = OpenMemoryAt(userPath);
        memory != nullptr && (counts->unordered || memory->store->Unordered())) {
        memory->store->Compact();
    }
    return rc;
}

std::vector<std::string> CtmEngine::MemoryNames() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (Memory* memory : MemoriesOfDirection()) {
        names.push_back(Sjis(memory->store->Name()));
    }
    return names;
}

int CtmEngine::ExportTmx(size_t memory, std::string_view path, int64_t* written, int* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    *written = 0;
    *error = 0;
    std::vector<Memory*> memories = MemoriesOfDirection();
    if (memory >= memories.size()) {
        return kTmErrNotFound;
    }
    return TmExportTmx(*memories[memory]->store, std::string(path), written, error);
}

TmPreferences CtmEngine::Preferences() {
    std::lock_guard<std::mutex> lock(mutex_);
    return preferences_;
}

bool CtmEngine::SetPreferences(const TmPreferences& preferences) {
    std::lock_guard<std::mutex> lock(mutex_);
    preferences_ = Bounded(preferences);
    if (settingsFile_.empty()) {
        return false;
    }
    plat::IniFile profile(settingsFile_);
    return profile.WriteString(kSection, kPaneMinScoreKey,
                               std::to_string(preferences_.paneMinScore)) &&
           profile.WriteString(kSection, kRunMinScoreKey,
                               std::to_string(preferences_.runMinScore)) &&
           profile.WriteString(kSection, kPaneRowsKey, std::to_string(preferences_.paneRows));
}

int CtmEngine::AddPair(std::string_view source, std::string_view target, std::string_view origin) {
    std::lock_guard<std::mutex> lock(mutex_);
    Memory* memory = UserMemory();
    if (memory == nullptr) {
        return kTmErrOpen;
    }
    if (int rc = MakeWritable(*memory); rc != kTmOk) {
        return rc;
    }
    CtmStore& store = *memory->store;
    int rc = WhileTheWindowWaits(store, [&] {
        return TmRunRepairing(store, [&] {
            return store.AddPair(Utf8(source), Utf8(target), origin, Now(), nullptr);
        });
    });
    return rc == kTmOk ? kAdded : rc == kTmAlreadyRegistered ? kAlreadyRegistered : rc;
}

std::vector<TmMemoryInfo> CtmEngine::MemoryList() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TmMemoryInfo> list;
    for (const Memory& memory : memories_) {
        if (memory.store->IsOpen()) {
            const int language = memory.store->SourceLanguage();
            list.push_back({memory.path, Sjis(memory.store->Name()), language,
                            IsUserMemoryPath(memory.path), userPaths_[language] == memory.path});
        }
    }
    return list;
}

int CtmEngine::ApplyFileOperation(const TmFileOperation& done) {
    std::string settingsFile;
    bool user = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        settingsFile = settingsFile_;
        user = IsUserMemoryPath(done.source);
    }
    const bool move = done.operation == TmFileOperation::kMove;
    if ((move || done.operation == TmFileOperation::kDelete) && !settingsFile.empty()) {
        plat::IniFile profile(settingsFile);
        const std::string moved = done.download.empty() ? done.destination : done.download;
        int freeSlot = 0;
        bool listed = false;
        for (int slot = 1; slot <= kSlots; ++slot) {
            char key[24];
            std::snprintf(key, sizeof key, "DBFILE%02d", slot);
            const std::string path = profile.GetString(kSection, key).value_or("");
            if (path.empty()) {
                freeSlot = freeSlot == 0 ? slot : freeSlot;
            } else if (path == done.source) {
                listed = true;
                if (!profile.WriteString(kSection, key, move ? moved : std::string())) {
                    return -1;
                }
            }
        }
        if (move && user && !listed) {
            char key[24];
            std::snprintf(key, sizeof key, "DBFILE%02d", freeSlot);
            // A slot left by a deleted memory may still carry its attributes.
            if (freeSlot == 0 || !profile.WriteString(kSection, key, moved) ||
                !profile.WriteString(kSection, SlotKey("DBATTR%02d", freeSlot), "0")) {
                return -1;
            }
        }
    }
    return ReopenAll();
}

int CtmEngine::CreateMemory(std::string_view path, std::string_view name, int sourceLanguage) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The file is made here, new, in its folder held open: a file or link a
    // member put at the name is "already exists", never taken for the new
    // memory, and nothing is made where the folder takes no files.
    plat::HeldFolder folder;
    std::string fileName;
    int made = -1;
    int error = plat::HoldFolderOf(std::string(path) + kExtension, &folder, &fileName);
    if (error == 0) {
        error = folder.CreateExclusive(fileName, {}, &made);
    }
    if (error != 0) {
        return error == EEXIST ? kCreateExists : kCreateFolderNotWritable;
    }
    const int rc = MakeMemory(path, name, sourceLanguage, folder, fileName, made);
    if (rc != kTmOk && rc != kCreateExists) {
        RemoveHalfMadeMemory(folder, fileName, made);
    }
    close(made);
    return rc;
}

int CtmEngine::MakeMemory(std::string_view path, std::string_view name, int sourceLanguage,
                          const plat::HeldFolder& folder, const std::string& fileName, int made) {
    plat::IniFile profile(settingsFile_);
    int freeSlot = 0;
    for (int slot = 1; slot <= kSlots && freeSlot == 0; ++slot) {
        if (profile.GetString(kSection, SlotKey("DBFILE%02d", slot)).value_or("").empty()) {
            freeSlot = slot;
        }
    }
    if (freeSlot == 0) {
        return kCreateListFull;
    }
    // SQLite opens the file by its name in the folder it was made in, never
    // by the path again, where a member may have exchanged the folder for
    // another with a memory of the name by then (one of the user's); a file
    // put at the name meanwhile is another's, left as it is.
    plat::HeldFolder openIn;
    if (folder.Duplicate(&openIn) != 0) {
        return kTmErrOpen;
    }
    const std::string memoryPath(path);
    auto created = std::make_unique<CtmStore>();
    const int opened = created->CreateIn(
        std::move(openIn), Utf8(fileName), made, DiskPath(memoryPath), StoreName(memoryPath),
        sourceLanguage, {deferRebuilds_.load(), {}, false, kTmBriefBusyMs});
    if (opened == kTmErrTaken) {
        return kCreateExists;
    }
    if (int rc = KeepOpened(memoryPath, std::move(created), opened); rc != kTmOk) {
        return rc;
    }
    CtmStore& store = *memories_.back().store;
    const int named = WhileTheWindowWaits(store, [&] { return store.SetName(Utf8(name)); });
    if (named != kTmOk || !profile.WriteString(kSection, SlotKey("DBFILE%02d", freeSlot), path) ||
        !profile.WriteString(kSection, SlotKey("DBNAME%02d", freeSlot), name) ||
        !profile.WriteString(kSection, SlotKey("DBATTR%02d", freeSlot), "0")) {
        memories_.pop_back();
        profile.WriteString(kSection, SlotKey("DBFILE%02d", freeSlot), "");
        return named == kTmErrInUse ? kTmErrInUse : kTmErrDatabase;
    }
    return kTmOk;
}

int CtmEngine::ChooseForRegistration(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex_);
    Memory* memory = OpenMemoryAt(path);
    if (memory == nullptr) {
        return kTmErrNotFound;
    }
    if (memory->store->IsReadOnly() || memory->rebuildRefused) {
        return kTmErrReadOnly;
    }
    const int language = memory->store->SourceLanguage();
    const bool user = IsUserMemoryPath(path);
    plat::IniFile profile(settingsFile_);
    // Every listed memory of the language loses the bit, the chosen one
    // gets it.
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string listed =
            profile.GetString(kSection, SlotKey("DBFILE%02d", slot)).value_or("");
        const std::string attrKey = SlotKey("DBATTR%02d", slot);
        Memory* open = listed.empty() ? nullptr : OpenMemoryAt(listed);
        if (open == nullptr || open->store->SourceLanguage() != language) {
            continue;
        }
        const int attr = profile.GetInt(kSection, attrKey).value_or(0);
        const int wanted =
            !user && listed == path ? attr | kAttrRegistration : attr & ~kAttrRegistration;
        if (wanted != attr && !profile.WriteString(kSection, attrKey, std::to_string(wanted))) {
            return -1;
        }
    }
    chosenPaths_[language] = user ? std::string() : std::string(path);
    NoteUserMemories();
    return kTmOk;
}

int CtmEngine::DeleteSelected(std::string* file) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Rows change only under the engine's lock, held here: the row stays.
    size_t row = 0;
    int64_t id = 0;
    std::string path;
    {
        std::lock_guard<std::mutex> shown(shownMutex_);
        if (selected_ >= resultIds_.size()) {
            return kTmErrNotFound;
        }
        row = selected_;
        id = resultIds_[row];
        path = resultPaths_[row];
    }
    Memory* memory = OpenMemoryAt(path);
    if (memory == nullptr) {
        return kTmErrNotFound;
    }
    *file = path + kExtension;
    if (int rc = MakeWritable(*memory); rc != kTmOk) {
        return rc;
    }
    CtmStore& store = *memory->store;
    int rc = WhileTheWindowWaits(
        store, [&] { return TmRunRepairing(store, [&] { return store.DeletePair(id); }); });
    if (rc == kTmOk) {
        std::lock_guard<std::mutex> shown(shownMutex_);
        results_.erase(results_.begin() + static_cast<long>(row));
        resultIds_.erase(resultIds_.begin() + static_cast<long>(row));
        resultPaths_.erase(resultPaths_.begin() + static_cast<long>(row));
    }
    return rc;
}

int CtmEngine::ReopenAll() {
    return Init() ? 0 : -1;
}

void CtmEngine::CloseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    memories_.clear();
    NoteUserMemories();
    initialized_.store(false);
}

int CtmEngine::CloseAtPath(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = std::find_if(memories_.begin(), memories_.end(),
                              [&](const Memory& memory) { return memory.path == path; });
    if (found == memories_.end()) {
        return -1;
    }
    memories_.erase(found);
    NoteUserMemories();
    return 0;
}

int CtmEngine::ReopenAtPath(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(memories_, [&](const Memory& memory) { return memory.path == path; });
    const int opened = OpenMemory(std::string(path), false, kTmLangEnglish, OpeningWait());
    if (opened == kTmErrInUse) {
        NoteInUse({std::string(path) + kExtension});
    }
    const int rc = opened == kTmOk ? 0 : -1;
    NoteUserMemories();
    NoteAwaitingRebuild();
    return rc;
}

int CtmEngine::NameAtPath(std::string_view path, std::string* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const Memory* memory = OpenMemoryAt(path)) {
        *name = Sjis(memory->store->Name());
        return kTmOk;
    }
    CtmStore store;
    TmOpenOptions options;
    options.busyMs = OpeningWait();
    if (int rc = OpenedWhileTheWindowWaited(store,
                                            store.Open(DiskPath(std::string(path)), true, options));
        rc != kTmOk) {
        return rc;
    }
    *name = Sjis(store.Name());
    return kTmOk;
}

int CtmEngine::SetNameAtPath(std::string_view path, std::string_view name,
                             std::string_view comment) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto write = [&](CtmStore& store) {
        return WhileTheWindowWaits(store, [&] {
            const int rc = store.SetName(Utf8(name));
            return rc != kTmOk ? rc : store.SetComment(Utf8(comment));
        });
    };
    if (Memory* memory = OpenMemoryAt(path)) {
        const int rc = MakeWritable(*memory);
        return rc != kTmOk ? rc : write(*memory->store);
    }
    CtmStore store;
    const int rc = OpenWritableWhileTheWindowWaits(store, DiskPath(std::string(path)));
    return rc != kTmOk ? rc : write(store);
}

std::string CtmEngine::WritableUserPath() {
    std::lock_guard<std::mutex> shown(shownMutex_);
    return userPaths_[direction_];
}

}  // namespace pellum
