/*
 * Starts, configures and ends the rule engine and reports its failures to the user. DuckPrepareGc
 * can run the slow first Ginit on another thread; DuckInitGc later adopts that result or starts
 * the engine itself, then sets the level through DuckSetGcMode, which runs Ginit again in mode 2.
 * Both starts pass through StartEngine, and DuckTermGc undoes them. The binding shares one
 * DgcState, while a prepared start stays apart in its own future until it is taken.
 */
#include "client/modules/gramcheck/gcBinding.h"

#include <filesystem>
#include <future>
#include <memory>
#include <system_error>

#include "client/modules/gramcheck/gcState.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/uiStatus.h"

namespace {

constexpr const char* kRuleFilesNote = ".  All user rule files may \nnot have been loaded.";

// An index below zero or past the end gives an empty string. InitBlockFor lists one file, so with
// its block index 0 alone yields a name.
std::string FailedFile(const DgcInitBlock& init) {
    return init.failedFile >= 0 && init.failedFile < static_cast<int>(init.files.size())
               ? init.files[init.failedFile]
               : std::string();
}

// Reports a start result; true when the engine runs.
bool ReportStart(int result, const DgcInitBlock& init) {
    const std::string file = FailedFile(init);
    // Decides between message texts with and without %s, so that no message ends in an empty file
    // name where a shorter text exists.
    const bool named = init.failedFile != kGcNoFileIndex && !file.empty();
    switch (result) {
        case kGcOk:
        // This result counts as a running engine and is passed over silently.
        case -63:
            return true;
        // The user is told about the invalid rule file, but the engine runs, so this still returns
        // true and the start goes on.
        case -37:
            GcMessageText(std::string("無効なユーザー規則ファイル : %s") + kRuleFilesNote, file);
            return true;
        case kGcAlreadyStarted:
            GcMessage("GCS は、すでに初期化されています");
            return false;
        case kGcBadDatabase:
            GcMessageText(
                "%s は無効なデータベースファイルなので初期化できません。"
                "ロード済みのユーザー規則はすべて取り消されました。",
                init.files.empty() ? std::string() : init.files[0]);
            return false;
        case kGcNoMemory:
            if (named) {
                GcMessageText(
                    std::string("Unable to allocate RAM for GCS system's tables\nfor %s") +
                        kRuleFilesNote,
                    file);
            } else {
                GcMessage("Unable to allocate RAM for GCS system's tables\n");
            }
            return false;
        case kGcOpenFailed:
            GcMessageText(named ? "Unable to open file \n%s" : "Unable to open file \n", file);
            return false;
        case -41:
            GcMessageText(named ? "Read error on file \n%s" : "Read error on file \n", file);
            return false;
        case -40:
            GcMessageText(named ? "Seek error on file \n%s" : "Seek error on file \n", file);
            return false;
        case kGcBadParameters:
            GcMessage("Bad parameters in Ginit()\n");
            return false;
        case -15:
            GcMessage("GCS DLL is in use\n");
            return false;
        default:
            GcMessage("未知の GCS 初期化エラー = %d", result);
            return false;
    }
}

// An engine started by DuckPrepareGc, with Ginit's result and what it wrote
// in its init block.
struct DgcPreparedStart {
    // The block is kept with the result because Ginit writes into it, and ReportStart needs its
    // failedFile to name the file.
    DgcInitBlock init;
    DgcUser user;
    int result = kGcOk;
};

std::future<std::unique_ptr<DgcPreparedStart>>& PreparedStart() {
    static std::future<std::unique_ptr<DgcPreparedStart>> prepared;
    return prepared;
}

// The prepared start, once it has ended; null when none was prepared.
std::unique_ptr<DgcPreparedStart> TakePreparedStart() {
    std::future<std::unique_ptr<DgcPreparedStart>>& prepared = PreparedStart();
    // get waits for the thread to finish and leaves the future invalid, so a prepared start can be
    // taken once; a second call returns null.
    return prepared.valid() ? prepared.get() : nullptr;
}

// Prepared and direct starts both build their block here, which lets StartOrTakePrepared compare
// the paths as plain strings. Folder and file name are joined as they are, so the separator must
// already be in one of them.
DgcInitBlock InitBlockFor(const std::string& commonFolder) {
    DgcInitBlock init;
    init.files = {plat::Utf8FromSjis(commonFolder + kGcRuleFile)};
    init.profilePath = plat::Utf8FromSjis(commonFolder + kGcProfileFile);
    return init;
}

// Ginit's start of the engine: the prepared one when it read the same files
// for a binding not yet started, or one started here.
int StartOrTakePrepared(DgcInitBlock& init, DgcUser& user) {
    // Taken even if it turns out not to fit, so a start still running on the other thread has
    // ended before Ginit is called here. One prepared for another folder fails the path comparison
    // and is dropped.
    std::unique_ptr<DgcPreparedStart> prepared = TakePreparedStart();
    if (prepared != nullptr && !user.engine && prepared->init.files == init.files &&
        prepared->init.profilePath == init.profilePath) {
        // The block moves along with the engine so that the result and its failedFile stay
        // together. A prepared start that failed is returned too, and is reported as if it had
        // happened here.
        init = std::move(prepared->init);
        user.engine.swap(prepared->user.engine);
        return prepared->result;
    }
    return Ginit(1, init, user);
}

// Runs Ginit under the wait cursor; on success loads the rule file's group
// names. True when the engine runs.
bool StartEngine(int mode) {
    DgcState& s = GcState();
    plat::UiStatus* status = plat::GetUiStatus();
    if (status != nullptr) {
        status->WaitCursor(1);
    }
    const int result =
        mode == 1 ? StartOrTakePrepared(s.init, s.user) : Ginit(mode, s.init, s.user);
    // Balances the +1 above, and comes before ReportStart so that a message box does not appear
    // under the wait cursor.
    if (status != nullptr) {
        status->WaitCursor(-1);
    }
    if (!ReportStart(result, s.init)) {
        return false;
    }
    s.user.scriptFlags = 128;
    DgcDescQuery query;
    // kGcRuleUnknown is accepted as well as kGcOk; with any other result s.groups keeps its former
    // content.
    const int desc = Gdesc(1, query, 0, s.user);
    if (desc != kGcOk && desc != kGcRuleUnknown) {
        GcMessage("Gdesc() 呼出しに失敗しました");
        return false;
    }
    s.groups = std::move(query.groups);
    return true;
}

}  // namespace

// The state is created at the first call and is the same object for all callers.
DgcState& GcState() {
    static DgcState state;
    return state;
}

DgcCheckValues& GcCheckValues() {
    static DgcCheckValues values;
    return values;
}

// Until DuckInitGc has stored a message interface, the text is dropped. value fills a %d in the
// text, as in the unknown-error message.
void GcMessage(const std::string& utf8Text, int value) {
    DgcState& s = GcState();
    if (s.messages != nullptr) {
        s.messages->Display(s.owner, kMsgStyleError, plat::Sjis(utf8Text), value);
    }
}

void GcMessageText(const std::string& utf8Format, const std::string& argument) {
    DgcState& s = GcState();
    if (s.messages != nullptr) {
        s.messages->Display(s.owner, kMsgStyleError, plat::Sjis(utf8Format), argument);
    }
}

// Returns 0 on success and kGcInitFailed otherwise. A call while the engine is started leaves
// before touching the state, so the running binding keeps its windows and files.
int DuckInitGc(CmsgApi& messages, IgcWindows& windows, MsgOwnerWindow parent,
               const std::string& commonFolder, const std::string& personalDictionary, int level) {
    DgcState& s = GcState();
    if (s.started) {
        return kGcInitFailed;
    }
    // Stored before anything that can fail, since GcMessage reports through them. They are
    // pointers to the caller's objects, which must stay alive; DuckTermGc does not clear them.
    s.messages = &messages;
    s.windows = &windows;
    s.parent = parent;
    s.owner = parent;
    s.dict = DgcDictRequest{};
    s.dict.path = plat::Utf8FromSjis(personalDictionary);

    std::error_code ec;
    const std::string rules = commonFolder + kGcRuleFile;
    const std::string profile = commonFolder + kGcProfileFile;
    // With an error code, exists does not throw, and a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(plat::Utf8FromSjis(rules), ec) ||
        !std::filesystem::exists(plat::Utf8FromSjis(profile), ec)) {
        // Waits for a prepared start and discards it, so that it is not left for a later call.
        TakePreparedStart();
        return kGcInitFailed;
    }
    s.init = InitBlockFor(commonFolder);
    if (!StartEngine(1)) {
        // A failed start may have got part of the way, for example when Gdesc fails after Ginit
        // succeeded, so the engine is ended here too.
        Gterm(1, 0, nullptr, s.user);
        return kGcInitFailed;
    }
    // Must be set before DuckSetGcMode, which returns 0 for a binding not started. If the level
    // fails, DuckTermGc clears it again.
    s.started = true;
    if (DuckSetGcMode(level) == 0) {
        DuckTermGc();
        return kGcInitFailed;
    }
    return 0;
}

void DuckPrepareGc(const std::string& commonFolder) {
    try {
        // The block is built on the calling thread and moved into the task, which works on its own
        // DgcPreparedStart and leaves GcState alone. Errors are not shown here but wait in result.
        // Assigning over an earlier future from std::async blocks until that task has ended.
        PreparedStart() =
            std::async(std::launch::async, [init = InitBlockFor(commonFolder)]() mutable {
                auto prepared = std::make_unique<DgcPreparedStart>();
                prepared->init = std::move(init);
                prepared->result = Ginit(1, prepared->init, prepared->user);
                return prepared;
            });
    } catch (const std::system_error&) {
        // No thread to spare: DuckInitGc reads the rules itself.
        PreparedStart() = {};
    }
}

// Returns 1 when the engine runs at the new level and 0 otherwise, the reverse of DuckInitGc,
// where 0 is success.
int DuckSetGcMode(int level) {
    DgcState& s = GcState();
    if (!s.started) {
        return 0;
    }
    // The engine's scale runs the other way: 0 becomes 3, 1 becomes 2, and any other value, such
    // as 2 or -1, becomes 1.
    s.init.level = level == 0 ? 3 : level == 1 ? 2 : 1;
    s.ruleStatesChanged = false;
    return StartEngine(2) ? 1 : 0;
}

// Does not look at started, so DuckInitGc can use it to clean up. Afterwards the groups, init
// block and dictionary request are empty and DuckInitGc may be called again.
void DuckTermGc() {
    DgcState& s = GcState();
    int result = 0;
    Gterm(1, 0, &result, s.user);
    s.groups.clear();
    s.init = DgcInitBlock{};
    s.dict = DgcDictRequest{};
    s.started = false;
}

bool IsGcStarted() {
    return GcState().started;
}
