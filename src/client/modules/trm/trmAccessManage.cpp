/*
 * Loads the translation-memory library, binds its entry points into one table and forwards the
 * program's calls through that table. Load or LoadInBackground comes first, then Init and Create;
 * Create also hands over the callbacks, which find the manager through g_active. Entry waits for a
 * load under way and gives null for an unbound entry, which most wrappers turn into a fixed
 * answer. Three kinds of thread share this state: the loader is joined by AwaitLoad, the
 * initialisation thread is collected by IsReady, and running searches are counted in
 * activeSearches_, which keeps the run's lookups out of the library.
 */
#include "client/modules/trm/trmAccessManage.h"

#include <climits>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "client/modules/trm/trmCallbacks.h"
#include "client/modules/trm/trmMessages.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/pellum400/pellumApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

// Set by Create once the pane exists, and cleared by the destructor only if it still points to the
// manager being destroyed.
CtrmAccessManage* g_active = nullptr;

// Calls an entry point that fills a text buffer and returns its answer with
// the text (empty when the entry left nothing).
template <class Fn, class... Args>
int ReadText(Fn fn, std::string* text, Args... args) {
    char buffer[4096];
    // The terminator written before the call makes an untouched buffer read as empty; the one
    // written after it bounds a text that filled the buffer, so at most 4095 bytes come back.
    buffer[0] = '\0';
    int rc = fn(buffer, static_cast<int>(sizeof buffer), args...);
    buffer[sizeof buffer - 1] = '\0';
    *text = buffer;
    return rc;
}

}  // namespace

CtrmAccessManage* CtrmAccessManage::Active() {
    return g_active;
}

// The constructing thread is recorded as the user-interface thread, so the manager must be created
// there.
CtrmAccessManage::CtrmAccessManage(CtrmHost& host)
    : host_(host),
      uiThread_(std::this_thread::get_id()),
      searchFailures_(std::make_shared<CtrmSearchFailureSink>(host)) {}

// The order matters. The loader is joined first because it writes the entry table read below; the
// initialisation thread and the searches must end next because they run library code. Only then
// may TMExit be called and the library be let go. When no library was loaded the exit entry is
// null and is skipped.
CtrmAccessManage::~CtrmAccessManage() {
    AwaitLoad();
    WaitInitThread();
    WaitSearches();
    if (auto exit = Entry<pellum400::TMExitFn>(kEntryTMExit)) {
        exit();
    }
    m_pInitThread.reset();
    if (g_active == this) {
        g_active = nullptr;
    }
    // The library goes last: nothing of it runs any more.
    m_entries.fill(nullptr);
    m_library = plat::LoadedLibrary();
}

int CtrmAccessManage::Load(std::string_view registryKey, std::string_view settingsFile,
                           std::string_view commonFolder, std::string_view userFolder,
                           std::string_view libraryPath) {
    // Ends a background load first, so that two loads never write the library handle and the entry
    // table at the same time.
    AwaitLoad();
    return LoadOnThisThread(registryKey, settingsFile, commonFolder, userFolder, libraryPath);
}

// The texts are taken by value and moved into the thread's function, because the thread may
// outlive the caller's own strings.
void CtrmAccessManage::LoadInBackground(std::string registryKey, std::string settingsFile,
                                        std::string commonFolder, std::string userFolder,
                                        std::string libraryPath) {
    // An earlier loader must be joined before loader_ is assigned again: assigning to a
    // std::thread that is still joinable ends the program.
    AwaitLoad();
    // Set before the thread starts, so a member called right after this one already knows that it
    // has to wait.
    loading_.store(true, std::memory_order_release);
    loader_ =
        std::thread([this, registryKey = std::move(registryKey),
                     settingsFile = std::move(settingsFile), commonFolder = std::move(commonFolder),
                     userFolder = std::move(userFolder), libraryPath = std::move(libraryPath)] {
            loadResult_ =
                LoadOnThisThread(registryKey, settingsFile, commonFolder, userFolder, libraryPath);
        });
}

// Holds only the background load's answer: a direct Load returns its own result without storing
// it, and without a background load this stays 0.
int CtrmAccessManage::LoadResult() {
    AwaitLoad();
    return loadResult_;
}

// The usual case costs one atomic read. While a load is pending, waiting threads queue on the
// mutex: the first joins the loader, and a later one finds it no longer joinable and goes on. It
// is const because const readers such as IsLoaded call it, hence the mutable members.
void CtrmAccessManage::AwaitLoad() const {
    if (!loading_.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> lock(loaderMutex_);
    if (loader_.joinable()) {
        loader_.join();
    }
    // Pairs with the acquire read above: a thread that sees false also sees everything the loader
    // wrote.
    loading_.store(false, std::memory_order_release);
}

// May run on the loader itself, so it must use BoundEntry and not Entry: Entry calls AwaitLoad,
// which would make the loader join itself.
int CtrmAccessManage::LoadOnThisThread(std::string_view registryKey, std::string_view settingsFile,
                                       std::string_view commonFolder, std::string_view userFolder,
                                       std::string_view libraryPath) {
    // A second call changes nothing: its key, folders and settings file are ignored.
    if (m_library.IsLoaded()) {
        return 0;
    }
    // Only an absolute path: the library must come from the program folder.
    m_library = plat::LoadedLibrary(std::string(libraryPath));
    if (!m_library.IsLoaded()) {
        return -1;
    }
    if (BindEntryPoints() != 0) {
        return -2;
    }
    settingsFile_ = std::string(settingsFile);
    // A string_view need not end in a zero byte, so each one is copied into a string. These
    // temporaries live until the call returns, so the pointers are good only during it.
    BoundEntry<pellum400::TMSetNamesFn>(kEntryTMSetNames)(
        std::string(registryKey).c_str(), settingsFile_.c_str(), plat::Sjis(kTrmUntitled).c_str(),
        std::string(commonFolder).c_str(), std::string(userFolder).c_str());
    // The newer entry is preferred. When it is null the older one is bound, because
    // BindEntryPoints fails if both are missing.
    if (auto version2 = BoundEntry<pellum400::TMSetVersion2Fn>(kEntryTMSetVersion2)) {
        version2(0, 0, 0, "", 0);
    } else {
        BoundEntry<pellum400::TMSetVersionFn>(kEntryTMSetVersion)(0, 0, "");
    }
    return 0;
}

// Looks up every name first and judges afterwards, since whether a missing version entry matters
// depends on the other one. With only TMSetVersion missing the answer is 0; with both missing, or
// with any other entry missing, it is -2.
int CtrmAccessManage::BindEntryPoints() {
    for (size_t i = 0; i < kEntryCount; ++i) {
        m_entries[i] = m_library.Entry<plat::LoadedLibrary::AnyFunction>(pellum400::kEntryNames[i]);
    }
    bool versionBound =
        m_entries[kEntryTMSetVersion] != nullptr || m_entries[kEntryTMSetVersion2] != nullptr;
    for (size_t i = 0; i < kEntryCount; ++i) {
        bool versionEntry = i == kEntryTMSetVersion || i == kEntryTMSetVersion2;
        if (m_entries[i] == nullptr && (!versionEntry || !versionBound)) {
            // Empties the whole table, so that the wrappers give their fixed answers instead of
            // working with half a library.
            m_entries.fill(nullptr);
            return -2;
        }
    }
    return 0;
}

// With switch 0 an answer of 0 may only mean that the initialisation is under way, so callers must
// ask IsReady before they use the memory. With other values 0 means it has finished.
int CtrmAccessManage::Init() {
    AwaitLoad();
    if (!m_library.IsLoaded()) {
        return -1;
    }
    if (m_bInitialized != 0) {
        return 0;
    }
    // The library may already be initialised; then no thread is started and no notice is shown.
    if (Entry<pellum400::TMInitOKFn>(kEntryTMInitOK)() != 0) {
        m_bInitialized = 1;
        return 0;
    }
    // 0 initialises on a worker thread; any other value does it right here, and 2 also shows a
    // notice before and after.
    int mode = host_.GetInitSwitch();
    if (mode == 0) {
        // The user-interface thread never waits for the thread: it looks
        // whether it ended, and callers skip the memory until it has.
        IsReady();
        // IsReady sets this flag when the thread ended badly. This call clears it and answers -2;
        // the next finds neither flag nor thread and starts a new one.
        if (initFailed_) {
            // Reported once; the next call tries again.
            initFailed_ = false;
            return -2;
        }
        // Keeps a second thread from starting while the first still runs, or after it has
        // succeeded.
        if (m_pInitThread != nullptr || m_bInitialized != 0) {
            return 0;
        }
        // The entry is fetched here, so the worker does not need the entry table; the manager's
        // pointer goes along only for the trace.
        auto init = Entry<pellum400::TransMemInitFn>(kEntryTransMemInit);
        m_pInitThread = CtrmInitThread::Start([init, param = this] {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile(plat::Sjis("gInitProc()-TMSrvInit() 開始 Param=%p\n"),
                                 reinterpret_cast<uintptr_t>(param));
            auto begin = std::chrono::steady_clock::now();
            // The library answers non-zero for success, while the thread's exit code is 0 for
            // success, as IsReady expects.
            int code = init() != 0 ? 0 : -1;
            // The cast cuts off fractions: 1.9 seconds are traced as 1.
            long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::steady_clock::now() - begin)
                                                 .count());
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile(
                plat::Sjis("gInitProc()-TMSrvInit() 終了 Code=%d 処理に要した時間は %ld 秒\n"),
                code, seconds);
            return code;
        });
        if (m_pInitThread == nullptr) {
            return -2;
        }
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CtrmAccessManage::Init() %p\n", reinterpret_cast<uintptr_t>(this));
        return 0;
    }
    host_.BeginWaitCursor();
    if (mode == 2) {
        host_.GetMsgApi().Display(kMsgStyleNotice, plat::Sjis(kTrmMsgPreparing));
    }
    int ok = Entry<pellum400::TransMemInitFn>(kEntryTransMemInit)();
    // Ended before the answer is looked at, so a failure does not leave the wait cursor on.
    host_.EndWaitCursor();
    if (ok == 0) {
        return -2;
    }
    if (mode == 2) {
        host_.GetMsgApi().Display(kMsgStyleNotice, plat::Sjis(kTrmMsgReady));
    }
    m_bInitialized = 1;
    return 0;
}

// Does not wait for the initialisation thread, only for a load. The first call after the thread
// has ended takes its exit code, drops the thread object and sets either m_bInitialized or
// initFailed_; later calls just return the flag.
int CtrmAccessManage::IsReady() {
    AwaitLoad();
    if (m_library.IsLoaded() && m_pInitThread != nullptr &&
        m_pInitThread->ExitCode() != CtrmInitThread::kStillActive) {
        int code = m_pInitThread->ExitCode();
        m_pInitThread.reset();
        if (code == 0) {
            m_bInitialized = 1;
        } else {
            initFailed_ = true;
        }
    }
    return m_bInitialized;
}

void CtrmAccessManage::WaitInitThread() {
    if (m_pInitThread != nullptr) {
        // After the wait the exit code is certain to be there, so IsReady collects it and leaves
        // m_pInitThread null.
        m_pInitThread->Wait();
        IsReady();
    }
}

void CtrmAccessManage::TMApplyResultFont() {
    auto setFont = Entry<pellum400::TMSetResultFontFn>(kEntryTMSetResultFont);
    auto refresh = Entry<pellum400::TMVoidFn>(kEntryTMRefreshGrid);
    // Both entries are checked before either is called, so the font is never changed without the
    // grid being refreshed.
    if (setFont == nullptr || refresh == nullptr) {
        return;
    }
    std::string face;
    int size = 0;
    host_.GetResultFont(&face, &size);
    setFont(face.c_str(), size);
    refresh();
}

int CtrmAccessManage::Create(TrmWindow* barWindow, TrmWindow* parentFrame, std::string_view) {
    AwaitLoad();
    if (!m_library.IsLoaded()) {
        return -1;
    }
    std::string face;
    int size = 0;
    host_.GetResultFont(&face, &size);
    Entry<pellum400::TMSetResultFontFn>(kEntryTMSetResultFont)(face.c_str(), size);
    // A failure returns before g_active or the operation result is touched, so an earlier active
    // manager stays in place.
    if (Entry<pellum400::TMCreateFn>(kEntryTMCreate)(barWindow, parentFrame) == 0) {
        return -1;
    }
    // Allocated once and then reset in place, so a pointer from GetFileOperationResult stays good
    // if Create runs again.
    if (m_pOperationResult == nullptr) {
        m_pOperationResult = std::make_unique<DfileOperationResult>();
    }
    *m_pOperationResult = {};
    // Must come before RegisterCallbacks, so that a callback arriving as soon as it is registered
    // already finds the manager.
    g_active = this;
    // Without a shared-file service the library is not told anything about sharing.
    if (CsharedFileMgr* shared = CsharedFileMgr::GetInstance()) {
        Entry<pellum400::TMSetIntFn>(kEntryTMSetNetShareAvailable)(
            shared->IsSharingAvailable() ? 1 : 0);
    }
    RegisterCallbacks();
    Entry<pellum400::TMShowWindowFn>(kEntryTMShowWindow)(1);
    host_.BringToFront(barWindow);
    return 0;
}

void CtrmAccessManage::RegisterCallbacks() {
    namespace cb = trm_callbacks;
    // The position decides which setter receives which function: element i goes to entry
    // kFirstCallbackSetter + i. As all are cast to void*, the compiler cannot notice a swapped
    // pair, so a new callback needs the same place here and among the entry names.
    const std::array<void*, pellum400::kCallbackCount> callbacks = {
        reinterpret_cast<void*>(&cb::OperationDlg),
        reinterpret_cast<void*>(&cb::GetLastOperationResult),
        reinterpret_cast<void*>(&cb::GetNetPath),
        reinterpret_cast<void*>(&cb::GetDownloadPath),
        reinterpret_cast<void*>(&cb::CanWriteFiles),
        reinterpret_cast<void*>(&cb::CanReadFiles),
        reinterpret_cast<void*>(&cb::Download),
        reinterpret_cast<void*>(&cb::RegisterToSharedDB),
        reinterpret_cast<void*>(&cb::UnregisterFromSharedDB),
        reinterpret_cast<void*>(&cb::SlimSharedDB),
        reinterpret_cast<void*>(&cb::IsModifiedNetDB),
        reinterpret_cast<void*>(&cb::PreRegDB),
        reinterpret_cast<void*>(&cb::PostRegDB),
        reinterpret_cast<void*>(&cb::DownSync),
        reinterpret_cast<void*>(&cb::UpSync),
        reinterpret_cast<void*>(&cb::CheckWritePermission),
        reinterpret_cast<void*>(&cb::CheckExistSharedDB),
        reinterpret_cast<void*>(&cb::CheckExistIniFile),
        reinterpret_cast<void*>(&cb::WaitForWritable),
        reinterpret_cast<void*>(&cb::BeginOpenLock),
        reinterpret_cast<void*>(&cb::EndOpenLock),
        reinterpret_cast<void*>(&cb::ModifySharedDBName),
        reinterpret_cast<void*>(&cb::Local2UNCPath),
        reinterpret_cast<void*>(&cb::GetEditorText),
        reinterpret_cast<void*>(&cb::SetEditorText),
        reinterpret_cast<void*>(&cb::GetKeywordText),
        reinterpret_cast<void*>(&cb::GetCurTextAndSel)};
    // Every setter takes one function pointer; the library casts it back to
    // the callback's own type.
    using Setter = int (*)(void*);
    for (size_t i = 0; i < callbacks.size(); ++i) {
        reinterpret_cast<Setter>(m_entries[pellum400::kFirstCallbackSetter + i])(callbacks[i]);
    }
}

// ---- Wrappers ----

int CtrmAccessManage::TMResizeWindow(int x, int y, int width, int height) {
    // The pattern of the wrappers: Entry waits for a load under way, and a null entry gives a
    // fixed answer. That answer is 0 in some wrappers and -1 in others, so check each before
    // relying on it.
    auto fn = Entry<pellum400::TMResizeWindowFn>(kEntryTMResizeWindow);
    return fn != nullptr ? fn(x, y, width, height) : 0;
}

void CtrmAccessManage::TMSetTranKind(int kind) {
    if (auto fn = Entry<pellum400::TMSetIntFn>(kEntryTMSetTranKind)) {
        fn(kind);
    }
}

void CtrmAccessManage::TMClearResults() {
    if (auto fn = Entry<pellum400::TMVoidFn>(kEntryTMClearResults)) {
        fn();
    }
}

// Hands over the numeric fields of the font one by one; the face name is not passed on.
void CtrmAccessManage::TMSetFont(int fontIndex, LOGFONT font) {
    if (auto fn = Entry<pellum400::TMSetFontFn>(kEntryTMSetFont)) {
        fn(fontIndex, font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation,
           font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet,
           font.lfOutPrecision, font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily, 0, 0);
    }
}

int CtrmAccessManage::TMSetMessageAPI(CmsgApi* msgApi) {
    auto fn = Entry<pellum400::TMSetMessageAPIFn>(kEntryTMSetMessageAPI);
    return fn != nullptr ? fn(msgApi) : 0;
}

int CtrmAccessManage::TMEnableUpdateCmdUI(int commandId) {
    auto fn = Entry<pellum400::TMCommandFn>(kEntryTMEnableUpdateCmdUI);
    return fn != nullptr ? fn(commandId) : 0;
}

int CtrmAccessManage::TMExecCommand(int commandId) {
    auto fn = Entry<pellum400::TMCommandFn>(kEntryTMExecCommand);
    return fn != nullptr ? fn(commandId) : 0;
}

int CtrmAccessManage::TMSrch2(CmtBridgeBase* engine, const char* source, char* result, int size,
                              int flags, std::int16_t* sourcePhrases, std::int16_t* targetPhrases) {
    // Set before the checks, so GetLookupFlag reports a lookup even when the search below is
    // refused.
    m_nLookup = 1;
    auto fn = Entry<pellum400::TMSrch2Fn>(kEntryTMSrch2);
    // A running search has the library: the lookup counts as no hit.
    if (fn == nullptr || activeSearches_.load() != 0) {
        return -1;
    }
    return fn(engine, source, result, size, flags, sourcePhrases, targetPhrases);
}

bool CtrmAccessManage::TMSrchExactMany(const std::vector<std::string>& sources,
                                       std::vector<std::string>* targets, std::vector<int>* found) {
    // Both results are sized and set to "not looked up" first, so they match the sources in length
    // even when the answer is false.
    targets->assign(sources.size(), std::string());
    found->assign(sources.size(), -1);
    m_nLookup = 1;
    auto fn = Entry<pellum400::TMSrchExactManyFn>(kEntryTMSrchExactMany);
    if (fn == nullptr || activeSearches_.load() != 0) {
        return false;
    }
    std::vector<const char*> texts;
    // Each source reserves four times its length plus its terminator: one of 9 bytes adds 40.
    // Three such sources need 121 bytes, so the minimum of 16384 applies.
    size_t room = 1;
    for (const std::string& source : sources) {
        // Only pointers are stored; the caller's strings must stay unchanged until the library has
        // answered.
        texts.push_back(source.c_str());
        room += 4 * (source.size() + 1);
    }
    std::vector<char> out(std::max<size_t>(room, 16384));
    // Starts at -2, a value the loop below does not treat as an answer, so a source the library
    // leaves untouched keeps -1 in found.
    std::vector<int> at(sources.size(), -2);
    if (fn(static_cast<int>(sources.size()), texts.data(), out.data(), static_cast<int>(out.size()),
           at.data()) != 0) {
        return false;
    }
    // Each value is an offset into out, or -1 for no translation. Offsets {0, -1, -2} give found
    // {1, 0, -1}, and only the first source gets a text. An offset beyond the buffer is ignored
    // and also leaves -1.
    for (size_t i = 0; i < sources.size(); ++i) {
        if (at[i] >= 0 && static_cast<size_t>(at[i]) < out.size()) {
            (*targets)[i] = out.data() + at[i];
            (*found)[i] = 1;
        } else if (at[i] == -1) {
            (*found)[i] = 0;
        }
    }
    return true;
}

std::vector<std::string> CtrmAccessManage::TMTakeSrchInUse() {
    auto fn = Entry<pellum400::TMTakeSrchInUseFn>(kEntryTMTakeSrchInUse);
    if (fn == nullptr) {
        return {};
    }
    // Room for every memory the settings list and the user memories, each
    // named by a path of the longest the system takes.
    std::vector<char> out((kDBSlots + 2) * (PATH_MAX + 8));
    // The answer is not needed: the buffer starts as zeros, so if nothing is written the list is
    // empty.
    fn(out.data(), static_cast<int>(out.size()));
    // Only whole names: a last one cut short by the room is not one.
    std::vector<std::string> files;
    std::string_view text(out.data());
    // Each name ends in a line feed, and what follows the last one is dropped: "a\nb\nc" gives "a"
    // and "b".
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        files.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return files;
}

void CtrmAccessManage::TMStop() {
    if (auto fn = Entry<pellum400::TMVoidFn>(kEntryTMStop)) {
        fn();
    }
}

int CtrmAccessManage::TMSetSentencePair(const char* source, const char* target, int flag) {
    auto fn = Entry<pellum400::TMSetSentencePairFn>(kEntryTMSetSentencePair);
    return fn != nullptr ? fn(source, target, flag) : 0;
}

int CtrmAccessManage::TMGetSrcText(std::string* text) {
    // Cleared first, so the caller does not keep an old text when the entry is unbound and
    // ReadText is not reached.
    text->clear();
    auto fn = Entry<pellum400::TMGetSrcTextFn>(kEntryTMGetSrcText);
    return fn != nullptr ? ReadText(fn, text) : 0;
}

int CtrmAccessManage::TMGetTrnText(std::string* text, int flag) {
    text->clear();
    auto fn = Entry<pellum400::TMGetTrnTextFn>(kEntryTMGetTrnText);
    return fn != nullptr ? ReadText(fn, text, flag) : 0;
}

int CtrmAccessManage::TMGetTranType() {
    auto fn = Entry<pellum400::TMVoidFn>(kEntryTMGetTranType);
    // -1 marks an unbound entry, as 0 could be mistaken for an answer of the library.
    return fn != nullptr ? fn() : -1;
}

int CtrmAccessManage::TMAddSentencePair() {
    auto fn = Entry<pellum400::TMVoidFn>(kEntryTMAddSentencePair);
    return fn != nullptr ? fn() : -1;
}

int CtrmAccessManage::TMAddSentencePairDirect(const char* source, const char* target, int flag) {
    auto fn = Entry<pellum400::TMAddSentencePairDirectFn>(kEntryTMAddSentencePairDirect);
    return fn != nullptr ? fn(source, target, flag) : -1;
}

void CtrmAccessManage::TMDeleteSentencePair() {
    if (auto fn = Entry<pellum400::TMVoidFn>(kEntryTMDeleteSentencePair)) {
        fn();
    }
}

int CtrmAccessManage::TMSetDocName(const char* path) {
    auto fn = Entry<pellum400::TMSetTextFn>(kEntryTMSetDocName);
    return fn != nullptr ? fn(path) : -1;
}

// Pastes the name into both the method and its entry: TMCloseAllDB calls kEntryTMCloseAllDB. A new
// use therefore needs the declaration in the class and an entry constant of exactly that name.
// Unbound entries answer -1.
#define TRM_NO_ARGUMENT_WRAPPER(name)                       \
    int CtrmAccessManage::name() {                          \
        auto fn = Entry<pellum400::TMVoidFn>(kEntry##name); \
        return fn != nullptr ? fn() : -1;                   \
    }
TRM_NO_ARGUMENT_WRAPPER(TMReopenAllDB)
TRM_NO_ARGUMENT_WRAPPER(TMCloseAllDB)
TRM_NO_ARGUMENT_WRAPPER(TMReopenRegDB)
TRM_NO_ARGUMENT_WRAPPER(TMCloseRegDB)
TRM_NO_ARGUMENT_WRAPPER(TMReopenAllUserDB)
TRM_NO_ARGUMENT_WRAPPER(TMCloseAllUserDB)
#undef TRM_NO_ARGUMENT_WRAPPER

int CtrmAccessManage::TMReopenDBAtPath(const char* path) {
    auto fn = Entry<pellum400::TMPathFn>(kEntryTMReopenDBAtPath);
    return fn != nullptr ? fn(path) : -1;
}

int CtrmAccessManage::TMCloseDBAtPath(const char* path) {
    auto fn = Entry<pellum400::TMPathFn>(kEntryTMCloseDBAtPath);
    return fn != nullptr ? fn(path) : -1;
}

int CtrmAccessManage::TMSetDBNameAtPath(const char* path, const char* name, const char* comment) {
    auto fn = Entry<pellum400::TMSetDBNameAtPathFn>(kEntryTMSetDBNameAtPath);
    return fn != nullptr ? fn(path, name, comment) : -1;
}

int CtrmAccessManage::TMGetWritableUserDBPath(std::string* path) {
    // An empty path with -1 means the entry is unbound; otherwise the return value is the
    // library's own.
    path->clear();
    auto fn = Entry<pellum400::TMGetTextFn>(kEntryTMGetWritableUserDBPath);
    return fn != nullptr ? ReadText(fn, path) : -1;
}

void CtrmAccessManage::SetCurrentDocName() {
    std::string path;
    // Without a current document no call is made, so the library is not given an empty name.
    if (host_.GetCurrentDocumentPath(&path)) {
        TMSetDocName(path.c_str());
    }
}

// The document name is sent before the dialog opens, so the library has the current one while it
// is shown. The entry is checked first: without it the name is not sent either. The export and
// preference dialogs work the same way.
void CtrmAccessManage::ImportDialog() {
    if (auto fn = Entry<pellum400::TMVoidFn>(kEntryTMImportDialog)) {
        SetCurrentDocName();
        fn();
    }
}

void CtrmAccessManage::ExportDialog() {
    if (auto fn = Entry<pellum400::TMVoidFn>(kEntryTMExportDialog)) {
        SetCurrentDocName();
        fn();
    }
}

void CtrmAccessManage::PreferenceDialog() {
    if (auto fn = Entry<pellum400::TMVoidFn>(kEntryTMPreferenceDialog)) {
        SetCurrentDocName();
        fn();
    }
}

// Reads the current sentence and its selection, lets the library convert both, and replaces the
// sentence only if that succeeded. Any failure on the way leaves the editor as it was.
void CtrmAccessManage::ConvertEditorTags(int direction) {
    auto tag = Entry<pellum400::TMConvTextAndSelFn>(kEntryTMConvTaggedTextAndSel);
    auto detag = Entry<pellum400::TMConvTextAndSelFn>(kEntryTMConvDetaggedTextAndSel);
    std::string text;
    int start = 0;
    int end = 0;
    // Both entries are required whichever direction is asked for, and the editor is not read
    // unless they are there.
    if (tag == nullptr || detag == nullptr || !host_.GetCurTextAndSel(&text, &start, &end)) {
        return;
    }
    // A start equal to the text's length is allowed: it is the caret behind the last character.
    if (text.empty() || start < 0 || static_cast<size_t>(start) > text.size()) {
        return;
    }
    // The library writes the converted text into a buffer of its own size,
    // never back into the sentence's.
    std::string converted(text.size() * 4 + 4096, '\0');
    // Any direction but 0 removes tags. A text of 100 bytes gets 4496 bytes of room. The selection
    // goes in by address, so the library can move it along with the text; a non-zero answer means
    // success.
    if ((direction == 0 ? tag : detag)(text.c_str(), converted.data(),
                                       static_cast<int>(converted.size()), &start, &end) != 0) {
        // The string still has its full buffer length, so it is cut at the first zero byte before
        // it goes to the editor.
        converted.resize(std::strlen(converted.c_str()));
        // Only the end of the converted selection is passed on; the start is dropped.
        host_.ReplaceCurrentSentence(converted, end);
    }
}
