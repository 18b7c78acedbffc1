// The three searches of the translation-memory pane, each on a thread of its
// own that ends by itself.
#include <chrono>

#include "client/modules/trm/trmAccessManage.h"
#include "components/msgdesk/traceApi.h"
#include "components/pellum400/pellumApi.h"
#include "platform/codePage.h"
#include "platform/commandPoster.h"

// The type indexes both tables and must be 0 (exact), 1 (keyword) or 2 (fuzzy). The return value
// tells only whether the thread started, 0 or -1; the outcome of the search itself comes later
// through the poster.
int CtrmAccessManage::StartSearch(int type) {
    static const TrmEntry entries[] = {kEntryTMSearchExact, kEntryTMSearchKeyword,
                                       kEntryTMSearchFuzzy};
    static const char* const names[] = {"SearchExact", "SearchKeyword", "SearchFuzzy"};
    m_nSearchType = type;
    // The text is taken here, on the user-interface thread; the library's
    // callbacks on the search thread answer from this copy.
    SearchSnapshot snapshot;
    snapshot.hasPane = host_.GetCurTextAndSel(&snapshot.current, &snapshot.start, &snapshot.end);
    if (snapshot.hasPane) {
        host_.GetEditorText(0, &snapshot.source);
        host_.GetEditorText(1, &snapshot.target);
    }
    snapshot.keyword = host_.GetKeywordText();
    auto search = Entry<pellum400::TMSearchFn>(entries[type]);
    {
        // The search is counted before its thread exists. Counted inside the thread, it could be
        // missed by a WaitSearches that runs first.
        std::lock_guard<std::mutex> lock(searchMutex_);
        snapshot_ = std::move(snapshot);
        ++activeSearches_;
    }
    // The type travels by value: the next search may change the member.
    auto body = [this, type, search, failures = std::weak_ptr(searchFailures_)] {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile(plat::Sjis("gSearchProc() Type = %d 開始 --->\n"), type);
        auto begin = std::chrono::steady_clock::now();
        // A missing library entry counts as code 0.
        int code = search != nullptr ? search() : 0;
        long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::steady_clock::now() - begin)
                                             .count());
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile(
            plat::Sjis("gSearchProc() Type = %d 終了 Code=%d 処理に要した時間は %ld 秒\n"), type,
            code, seconds);
        // Only codes that have a message are posted to the sink.
        if (TrmSearchFailureMessage(code) != nullptr) {
            host_.Poster().PostCompletion(failures, CtrmSearchFailureSink::SequenceOf(code));
        }
        // Last step of the thread. Notifying under the lock keeps a waiter from leaving
        // WaitSearches while searchEnded_ is still in use here.
        std::lock_guard<std::mutex> lock(searchMutex_);
        --activeSearches_;
        searchEnded_.notify_all();
    };
    try {
        std::thread thread(body);
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile(
            std::string("CtrmAccessManage::") + names[type] + "() ThreadID = %d\n",
            static_cast<long>(std::hash<std::thread::id>()(thread.get_id()) & 0x7fffffff));
        thread.detach();
    } catch (const std::system_error&) {
        // No thread runs after this exception, so the count is taken back here; otherwise
        // WaitSearches would never return.
        std::lock_guard<std::mutex> lock(searchMutex_);
        --activeSearches_;
        searchEnded_.notify_all();
        return -1;
    }
    return 0;
}

// Stands in for joining, as the threads are detached. It has no time limit and blocks the caller
// until the last search has ended.
void CtrmAccessManage::WaitSearches() {
    std::unique_lock<std::mutex> lock(searchMutex_);
    searchEnded_.wait(lock, [this] { return activeSearches_.load() == 0; });
}

bool CtrmAccessManage::SnapshotForThisThread(SearchSnapshot* snapshot) {
    // On the user-interface thread the snapshot is left untouched and false tells the caller to
    // read the live host.
    if (std::this_thread::get_id() == uiThread_) {
        return false;
    }
    std::lock_guard<std::mutex> lock(searchMutex_);
    *snapshot = snapshot_;
    return true;
}
