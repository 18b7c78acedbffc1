// The program's only gateway to the translation-memory library Pellum400:
// loads it from the program folder by absolute path, binds its 82 entry
// points, runs its initialisation (on a worker thread, on the user-interface
// thread, or at the first use, as the settings' switch says), creates its
// pane in the main frame's bar, hands it the 27 callbacks through which it
// reaches the shared-file service and the active editor, and wraps every
// entry point the program calls. An unbound entry point gives a fixed
// answer.
//
// Threads: everything runs on the user-interface thread except the load
// thread (LoadInBackground; every member waits for it), the initialisation
// thread and the search threads. A search takes a snapshot of
// the sentence and the keyword on the user-interface thread when it starts;
// the library's callbacks on the search thread answer from that snapshot.
// While a search runs, the run's lookup (TMSrch2) does not enter the
// library.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "client/modules/data/appParam/dataTrmSettingsApi.h"
#include "client/modules/trm/trmEntry.h"
#include "client/modules/trm/trmFileOperationResult.h"
#include "client/modules/trm/trmHost.h"
#include "client/modules/trm/trmInitThread.h"
#include "client/modules/trm/trmSearchFailure.h"
#include "client/modules/trm/trmWindow.h"
#include "platform/loadedLibrary.h"

class CmsgApi;
class CmtBridgeBase;

class CtrmAccessManage : public CdataTrmSettingsApi {
  public:
    // Search types of the next search thread.
    static constexpr int kSearchExact = 0;
    static constexpr int kSearchKeyword = 1;
    static constexpr int kSearchFuzzy = 2;
    // Attribute bit of a database shared through the shared-file service.
    static constexpr int kDBAttrShared = 0x10;
    static constexpr int kDBSlots = 32;

    explicit CtrmAccessManage(CtrmHost& host);
    ~CtrmAccessManage() override;
    CtrmAccessManage(const CtrmAccessManage&) = delete;
    CtrmAccessManage& operator=(const CtrmAccessManage&) = delete;

    // 0; -1 when the library cannot be loaded; -2 when an entry point other
    // than one of the two version entries is missing. libraryPath: absolute.
    int Load(std::string_view registryKey, std::string_view settingsFile,
             std::string_view commonFolder, std::string_view userFolder,
             std::string_view libraryPath);
    // Load on a thread of its own, so that the program goes on starting
    // meanwhile; every member that needs the library waits for it first.
    void LoadInBackground(std::string registryKey, std::string settingsFile,
                          std::string commonFolder, std::string userFolder,
                          std::string libraryPath);
    // What the background load answered (as Load), once it has ended.
    int LoadResult();
    // 0 (started, finished or under way), -1 not loaded, -2 failed.
    int Init();
    // The initialised flag, after looking at the initialisation thread.
    int IsReady();
    void WaitInitThread();
    // 0, or -1 when the library made no pane. The windows are the bar that
    // holds the pane and the main frame, handed to the library as its native
    // window handles: it is a C library and knows no window class of ours.
    int Create(TrmWindow* barWindow, TrmWindow* parentFrame, std::string_view paneName);

    // ---- Wrappers ----
    int TMResizeWindow(int x, int y, int width, int height);
    void TMSetTranKind(int kind) override;
    void TMClearResults() override;
    void TMSetFont(int fontIndex, LOGFONT font) override;
    // The host's result-grid font into the pane, which then repaints its
    // grid; nothing unless the library has both entries.
    void TMApplyResultFont();
    int TMSetMessageAPI(CmsgApi* msgApi);
    int TMEnableUpdateCmdUI(int commandId);
    int TMExecCommand(int commandId);
    int TMSrch2(CmtBridgeBase* engine, const char* source, char* result, int size, int flags,
                std::int16_t* sourcePhrases, std::int16_t* targetPhrases);
    // The exact lookups of the sources in one read of the memory: (*found)[i]
    // is 1 with the translation in (*targets)[i], 0 when the source has none,
    // -1 when it was not looked up (no room for its answer). False when
    // nothing was looked up (a search running, or no such entry).
    bool TMSrchExactMany(const std::vector<std::string>& sources, std::vector<std::string>* targets,
                         std::vector<int>* found);
    // The memory files the lookups found held by another program since the
    // last call; they are left out of the lookups until then.
    std::vector<std::string> TMTakeSrchInUse();
    void TMStop();
    int TMSetSentencePair(const char* source, const char* target, int flag);
    int TMGetSrcText(std::string* text);
    int TMGetTrnText(std::string* text, int flag);
    int TMGetTranType();
    int TMAddSentencePair();
    int TMAddSentencePairDirect(const char* source, const char* target, int flag);
    void TMDeleteSentencePair();
    int TMSetDocName(const char* path);
    int TMReopenAllDB();
    int TMCloseAllDB();
    int TMReopenRegDB();
    int TMCloseRegDB();
    int TMReopenAllUserDB();
    int TMCloseAllUserDB();
    int TMReopenDBAtPath(const char* path);
    int TMCloseDBAtPath(const char* path);
    int TMSetDBNameAtPath(const char* path, const char* name, const char* comment);
    int TMGetWritableUserDBPath(std::string* path);

    void SetCurrentDocName();
    void ImportDialog();
    void ExportDialog();
    void PreferenceDialog();
    // direction 0 tags, 1 untags the current sentence of the active pane.
    void ConvertEditorTags(int direction);
    void TagText() { ConvertEditorTags(0); }
    void DetagText() { ConvertEditorTags(1); }

    // ---- Searches ----
    int SearchExact() { return StartSearch(kSearchExact); }
    int SearchKeyword() { return StartSearch(kSearchKeyword); }
    int SearchFuzzy() { return StartSearch(kSearchFuzzy); }
    // Searches running now.
    int ActiveSearches() const { return activeSearches_.load(); }
    // Waits until no search runs.
    void WaitSearches();

    // ---- Database list ----
    using DBList = std::vector<std::pair<std::string, std::string>>;
    // (file, name) of the shared databases of the settings file.
    void GetProfileDBList(DBList* list);
    void RegisterSharedDBs();
    void SyncSharedDBNames();

    // Whether the library is loaded, once a load under way has ended.
    bool IsLoaded() const {
        AwaitLoad();
        return m_library.IsLoaded();
    }
    int GetLookupFlag() const { return m_nLookup; }
    DfileOperationResult* GetFileOperationResult() { return m_pOperationResult.get(); }
    CtrmHost& Host() { return host_; }

    // The manager whose pane exists (the callbacks reach the program
    // through it); null before Create.
    static CtrmAccessManage* Active();

    // What a search thread's callbacks answer.
    struct SearchSnapshot {
        // Both sides of the caret's sentence, and the side the caret is on
        // (or a selection's side) with its range.
        std::string source;
        std::string target;
        std::string current;
        std::string keyword;
        int start = 0;
        int end = 0;
        bool hasPane = false;
    };
    // The snapshot of the running search; false on the user-interface thread
    // (which reads the live state).
    bool SnapshotForThisThread(SearchSnapshot* snapshot);

  private:
    template <class Fn>
    Fn Entry(TrmEntry entry) const {
        AwaitLoad();
        return BoundEntry<Fn>(entry);
    }
    // The entry without waiting for a load: for the load itself.
    template <class Fn>
    Fn BoundEntry(TrmEntry entry) const {
        return reinterpret_cast<Fn>(m_entries[entry]);
    }
    int LoadOnThisThread(std::string_view registryKey, std::string_view settingsFile,
                         std::string_view commonFolder, std::string_view userFolder,
                         std::string_view libraryPath);
    // Waits for the load thread, when one runs.
    void AwaitLoad() const;
    int BindEntryPoints();
    int StartSearch(int type);
    void RegisterCallbacks();
    std::string SettingsFile() const {
        AwaitLoad();
        return settingsFile_;
    }

    CtrmHost& host_;
    // The background load; loading_ is set while its result is not yet taken.
    mutable std::thread loader_;
    mutable std::mutex loaderMutex_;
    mutable std::atomic<bool> loading_{false};
    int loadResult_ = 0;
    plat::LoadedLibrary m_library;
    int m_nSearchType = kSearchExact;
    std::array<plat::LoadedLibrary::AnyFunction, kEntryCount> m_entries{};
    int m_nLookup = 0;
    std::unique_ptr<CtrmInitThread> m_pInitThread;
    int m_bInitialized = 0;
    std::unique_ptr<DfileOperationResult> m_pOperationResult;

    // The initialisation thread ended with a failure not yet reported.
    bool initFailed_ = false;
    std::string settingsFile_;
    std::thread::id uiThread_;
    std::atomic<int> activeSearches_{0};
    std::mutex searchMutex_;
    std::condition_variable searchEnded_;
    SearchSnapshot snapshot_;
    // Shows a search's failure on the user-interface thread; held weakly by
    // what the search threads post.
    std::shared_ptr<CtrmSearchFailureSink> searchFailures_;
};
