// A stand-in for the translation-memory library: exports the entry points
// (less the one named by FAKE_PELLUM_OMIT, and the version entries
// FAKE_PELLUM_NO_VERSION / FAKE_PELLUM_NO_VERSION2 leave out), records every
// call, answers from a script the test sets through FakePellumSet, and keeps
// the callbacks the program registers.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "components/pellum400/pellumApi.h"

namespace {

// Most exports follow one path: Record appends a line to a shared log, then Answer looks up a
// scripted return value under a key and falls back to the default its caller passes. The searches
// also call back into the program through the stored callbacks and keep the text they were given.
// One mutex guards the log, the script and that text, and it is released before a delay or a
// callback runs. All of this is global to the loaded library, so what one test leaves behind is
// seen by the next until FakePellumReset.
std::mutex g_mutex;
std::vector<std::string> g_calls;
std::map<std::string, int> g_script;
// Slots start out null and are filled by the FAKE_SETTER exports, whose indices run from 0 to 26,
// so kCallbackCount must be at least 27.
std::vector<void*> g_callbacks(pellum400::kCallbackCount);
std::string g_lastSeen;

// Takes g_mutex itself, and std::mutex is not recursive, so a caller must not hold the lock
// already. Answer has the same rule.
void Record(const std::string& call) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.push_back(call);
}

// A scripted 0 counts as an answer: setting TMCreate to 0 makes it return 0, while leaving it
// unset gives the default 1.
int Answer(const std::string& key, int fallback) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_script.find(key);
    return found != g_script.end() ? found->second : fallback;
}

// Building a std::string from a null pointer is undefined, so null gets its own spelling, which
// also keeps it apart from an empty string in the log.
std::string Text(const char* text) {
    return text != nullptr ? text : "(null)";
}

// What a search sees through the callbacks, recorded for the test.
int Search(const char* name) {
    Record(name);
    char source[256] = "";
    char keyword[256] = "";
    // Slots 23 and 25 must have been registered before a search, since the pointers are called
    // unchecked. g_mutex is free here, so a callback may itself call exports that record.
    reinterpret_cast<pellum400::GetEditorTextFn>(g_callbacks[23])(source, sizeof source, 0);
    reinterpret_cast<pellum400::GetKeywordTextFn>(g_callbacks[25])(keyword, sizeof keyword);
    // The program's text has been fetched by now, so editing it during the delay does not change
    // what the search reports.
    int delay = Answer("SearchDelayMs", 0);
    if (delay > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    // Locked after the sleep, so other threads can record calls or change the script while a
    // search is running. A source "abc" with keyword "memory" leaves "TMSearchExact:abc|memory".
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lastSeen = std::string(name) + ":" + source + "|" + keyword;
    // The three searches share this one key instead of using their own names. The map is read
    // directly because Answer would lock the mutex a second time.
    const auto answer = g_script.find("SearchAnswer");
    return answer != g_script.end() ? answer->second : 0;
}

}  // namespace

// The function's name serves as both the log line and the script key, so the two cannot drift
// apart.
#define FAKE_NOARG(name, answer)      \
    int name() {                      \
        Record(#name);                \
        return Answer(#name, answer); \
    }

extern "C" {

// The joined text is static so that the pointer outlives the call; the next call overwrites it, so
// the caller must copy it first. Each recorded call ends in a newline, and an empty log gives an
// empty string.
const char* FakePellumCalls() {
    static std::string joined;
    std::lock_guard<std::mutex> lock(g_mutex);
    joined.clear();
    for (const std::string& call : g_calls) {
        joined += call + "\n";
    }
    return joined.c_str();
}
// Registered callbacks are kept, so a reset does not force the program to register again.
void FakePellumReset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
    g_script.clear();
    g_lastSeen.clear();
}
// Besides function names, the keys read here are InitDelayMs, SearchDelayMs, SearchAnswer and
// SrchInUse. A second value for a key replaces the first.
void FakePellumSet(const char* key, int value) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_script[key] = value;
}
// The index is not checked and must lie inside the table. A slot nobody has set gives null.
void* FakePellumCallback(int index) {
    return g_callbacks[static_cast<size_t>(index)];
}
// Returns a copy, so a search finishing on another thread cannot change the text under the reader.
// The pointer holds until the next call of this function.
const char* FakePellumLastSearch() {
    static std::string copy;
    std::lock_guard<std::mutex> lock(g_mutex);
    copy = g_lastSeen;
    return copy.c_str();
}

int TransMemInit() {
    // Recorded before the delay, so a test can see that initialisation has begun while it is still
    // sleeping. The answer is read after the delay.
    Record("TransMemInit");
    int delay = Answer("InitDelayMs", 0);
    if (delay > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    return Answer("TransMemInit", 1);
}
// Independent of TransMemInit: it stays 0 until the script says otherwise.
FAKE_NOARG(TMInitOK, 0)
int TMCreate(void*, void*) {
    Record("TMCreate");
    return Answer("TMCreate", 1);
}
void TMExit() {
    Record("TMExit");
}
int TMShowWindow(int show) {
    Record("TMShowWindow(" + std::to_string(show) + ")");
    return 0;
}
int TMResizeWindow(int x, int y, int width, int height) {
    Record("TMResizeWindow(" + std::to_string(x) + "," + std::to_string(y) + "," +
           std::to_string(width) + "," + std::to_string(height) + ")");
    return 7;
}
FAKE_NOARG(TMProcessDllIdle, 0)
int TMSetMessageAPI(void*) {
    Record("TMSetMessageAPI");
    return 7;
}
int TMEnableUpdateCmdUI(int id) {
    Record("TMEnableUpdateCmdUI(" + std::to_string(id) + ")");
    return 7;
}
int TMExecCommand(int id) {
    Record("TMExecCommand(" + std::to_string(id) + ")");
    return 7;
}
int TMSrch(void*, const char*, char*, int, int) {
    Record("TMSrch");
    return -1;
}
int TMSrch2(void*, const char* source, char* result, int size, int flags, void*, void*) {
    Record("TMSrch2(" + Text(source) + "," + std::to_string(flags) + ")");
    // The text is written whatever the scripted return value is, and snprintf cuts it to the
    // buffer size.
    std::snprintf(result, static_cast<size_t>(size), "hit:%s", source);
    return Answer("TMSrch2", 0);
}
// Packs the hits one after another into out, each with its terminator, and stores the offset of
// each in found. Sources "a" and "bc" give offsets 0 and 6, as "hit:a" takes 5 characters plus the
// terminator.
int TMSrchExactMany(int count, const char* const* sources, char* out, int size, int* found) {
    Record("TMSrchExactMany(" + std::to_string(count) + ")");
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const std::string hit = "hit:" + Text(sources[i]);
        // Strictly less, to leave a byte for the terminator. With size 12, "hit:bc" needs 7 bytes
        // and 6 remain, so it gets -2; a shorter source after it may still fit.
        if (static_cast<int>(hit.size()) < size - used) {
            std::memcpy(out + used, hit.c_str(), hit.size() + 1);
            found[i] = used;
            used += static_cast<int>(hit.size()) + 1;
        } else {
            found[i] = -2;
        }
    }
    return Answer("TMSrchExactMany", 0);
}
int TMTakeSrchInUse(char* out, int size) {
    Record("TMTakeSrchInUse()");
    // The script's count of memories in use, each named after its number.
    std::string files;
    // A count of 2 gives "/tm/1.tmdb" and "/tm/2.tmdb", each followed by a newline; without a
    // scripted count the text is empty.
    for (int i = 1; i <= Answer("SrchInUse", 0); ++i) {
        files += "/tm/" + std::to_string(i) + ".tmdb\n";
    }
    std::snprintf(out, static_cast<size_t>(size), "%s", files.c_str());
    return 0;
}
int TMSearchExact() {
    return Search("TMSearchExact");
}
int TMSearchKeyword() {
    return Search("TMSearchKeyword");
}
int TMSearchFuzzy() {
    return Search("TMSearchFuzzy");
}
int TMGetSrcText(char* out, int size) {
    Record("TMGetSrcText");
    std::snprintf(out, static_cast<size_t>(size), "source text");
    return 3;
}
int TMGetTrnText(char* out, int size, int flag) {
    Record("TMGetTrnText(" + std::to_string(flag) + ")");
    std::snprintf(out, static_cast<size_t>(size), "translation");
    return 4;
}
int TMGetSentencePair(char*, int, char*, int) {
    Record("TMGetSentencePair");
    return 0;
}
int TMSetSentencePair(const char* source, const char* target, int flag) {
    Record("TMSetSentencePair(" + Text(source) + "," + Text(target) + "," + std::to_string(flag) +
           ")");
    return 7;
}
int TMSetNames(const char* key, const char* file, const char* untitled, const char* common,
               const char* user) {
    Record("TMSetNames(" + Text(key) + "," + Text(file) + "," + Text(untitled) + "," +
           Text(common) + "," + Text(user) + ")");
    return 0;
}
int TMSetDocName(const char* path) {
    Record("TMSetDocName(" + Text(path) + ")");
    return 7;
}
int TMSetTranKind(int kind) {
    Record("TMSetTranKind(" + std::to_string(kind) + ")");
    return 0;
}
int TMClearResults() {
    Record("TMClearResults()");
    return 0;
}
int TMSetFont(int size, int height, int, int, int, int weight, int, int, int, int charSet, int, int,
              int, int, int, int) {
    // Four of the sixteen arguments reach the log, so a test cannot notice a change in the others.
    Record("TMSetFont(" + std::to_string(size) + "," + std::to_string(height) + "," +
           std::to_string(weight) + "," + std::to_string(charSet) + ")");
    return 0;
}
int TMSetResultFont(const char* face, int size) {
    Record("TMSetResultFont(" + Text(face) + "," + std::to_string(size) + ")");
    return 0;
}
FAKE_NOARG(TMRefreshGrid, 0)
FAKE_NOARG(TMGetTranType, 2)
int TMGetBuildDate(char*, int) {
    Record("TMGetBuildDate");
    return 0;
}
#ifndef FAKE_PELLUM_NO_VERSION
int TMSetVersion(int major, int minor, const char* text) {
    Record("TMSetVersion(" + std::to_string(major) + "," + std::to_string(minor) + "," +
           Text(text) + ")");
    return 0;
}
#endif
#ifndef FAKE_PELLUM_NO_VERSION2
int TMSetVersion2(int major, int minor, int build, const char* text, int flag) {
    Record("TMSetVersion2(" + std::to_string(major) + "," + std::to_string(minor) + "," +
           std::to_string(build) + "," + Text(text) + "," + std::to_string(flag) + ")");
    return 0;
}
#endif
int TMCmdSetDBs(int) {
    Record("TMCmdSetDBs");
    return 0;
}
#ifndef FAKE_PELLUM_OMIT_STOP
// Defining FAKE_PELLUM_OMIT_STOP drops this export, so a lookup of TMStop by name fails in that
// build.
FAKE_NOARG(TMStop, 0)
#endif
int TMPatternTag(const char*, char*, int) {
    // Neither logged nor scripted, and the output buffer is left as it was.
    return 0;
}
int TMPatternDetag(const char*, char*, int) {
    return 0;
}
FAKE_NOARG(TMAddSentencePair, 0)
int TMAddSentencePairDirect(const char* source, const char* target, int flag) {
    Record("TMAddSentencePairDirect(" + Text(source) + "," + Text(target) + "," +
           std::to_string(flag) + ")");
    return 7;
}
FAKE_NOARG(TMDeleteSentencePair, 0)
FAKE_NOARG(TMImportDialog, 0)
int TMImportPairFile(const char*) {
    return 0;
}
FAKE_NOARG(TMExportDialog, 0)
FAKE_NOARG(TMPreferenceDialog, 0)
int TMSetNetShareAvailable(int available) {
    Record("TMSetNetShareAvailable(" + std::to_string(available) + ")");
    return 0;
}
FAKE_NOARG(TMReopenAllDB, 7)
FAKE_NOARG(TMCloseAllDB, 7)
FAKE_NOARG(TMReopenRegDB, 7)
FAKE_NOARG(TMCloseRegDB, 7)
FAKE_NOARG(TMReopenAllUserDB, 7)
FAKE_NOARG(TMCloseAllUserDB, 7)
int TMReopenDBAtPath(const char* path) {
    Record("TMReopenDBAtPath(" + Text(path) + ")");
    return 7;
}
int TMCloseDBAtPath(const char* path) {
    Record("TMCloseDBAtPath(" + Text(path) + ")");
    return 7;
}
int TMReloadDBNameAtPath(const char* path, char* name, int size) {
    Record("TMReloadDBNameAtPath(" + Text(path) + ")");
    // The name is filled in even when the script makes the call return another value.
    std::snprintf(name, static_cast<size_t>(size), "Renamed");
    return Answer("TMReloadDBNameAtPath", 0);
}
int TMGetOtherDBNameAtPath(const char* path, char* name, int size) {
    Record("TMGetOtherDBNameAtPath(" + Text(path) + ")");
    std::snprintf(name, static_cast<size_t>(size), "Stored name");
    return Answer("TMGetOtherDBNameAtPath", 0);
}
int TMSetDBNameAtPath(const char* path, const char* name, const char* comment) {
    Record("TMSetDBNameAtPath(" + Text(path) + "," + Text(name) + "," + Text(comment) + ")");
    return 7;
}
int TMGetWritableUserDBPath(char* out, int size) {
    Record("TMGetWritableUserDBPath");
    std::snprintf(out, static_cast<size_t>(size), "/user/tm/user");
    return 7;
}

// The index must agree with the slot numbers that Search and the callers of FakePellumCallback
// use. Passing null empties the slot.
#define FAKE_SETTER(name, index)       \
    int name(void* callback) {         \
        Record(#name);                 \
        g_callbacks[index] = callback; \
        return 0;                      \
    }
FAKE_SETTER(TMSetCallBackForOperationDlg, 0)
FAKE_SETTER(TMSetCallBackForGetLastOperationResult, 1)
FAKE_SETTER(TMSetCallBackForGetNetPath, 2)
FAKE_SETTER(TMSetCallBackForGetDownloadPath, 3)
FAKE_SETTER(TMSetCallBackForCanWriteFiles, 4)
FAKE_SETTER(TMSetCallBackForCanReadFiles, 5)
FAKE_SETTER(TMSetCallBackForDownload, 6)
FAKE_SETTER(TMSetCallBackForRegisterToSharedDB, 7)
FAKE_SETTER(TMSetCallBackForUnregisterFromSharedDB, 8)
FAKE_SETTER(TMSetCallBackForSlimSharedDB, 9)
FAKE_SETTER(TMSetCallBackForIsModifiedNetDB, 10)
FAKE_SETTER(TMSetCallBackForPreRegDB, 11)
FAKE_SETTER(TMSetCallBackForPostRegDB, 12)
FAKE_SETTER(TMSetCallBackForDownSync, 13)
FAKE_SETTER(TMSetCallBackForUpSync, 14)
FAKE_SETTER(TMSetCallBackForCheckWritePermission, 15)
FAKE_SETTER(TMSetCallBackForCheckExistSharedDB, 16)
FAKE_SETTER(TMSetCallBackForCheckExistIniFile, 17)
FAKE_SETTER(TMSetCallBackForWaitForWritable, 18)
FAKE_SETTER(TMSetCallBackForBeginOpenLock, 19)
FAKE_SETTER(TMSetCallBackForEndOpenLock, 20)
FAKE_SETTER(TMSetCallBackForModifySharedDBName, 21)
FAKE_SETTER(TMSetCallBackForLocal2UNCPath, 22)
FAKE_SETTER(TMSetCallBackForGetEditorText, 23)
FAKE_SETTER(TMSetCallBackForSetEditorText, 24)
FAKE_SETTER(TMSetCallBackForGetKeywordText, 25)
FAKE_SETTER(TMSetCallBackForGetCurTextAndSel, 26)

int TMConvTaggedTextAndSel(const char* text, char* out, int size, int* start, int* end) {
    // Logged before the selection is changed, so the log shows the positions the caller passed in.
    Record("TMConvTaggedTextAndSel(" + Text(text) + "," + std::to_string(*start) + "," +
           std::to_string(*end) + ")");
    // The tags add 3 characters in front and 4 behind, hence the 7 added to the end. "abc"
    // selected from 0 to 3 becomes "<t>abc</t>" selected from 0 to 10, still the whole text.
    std::snprintf(out, static_cast<size_t>(size), "<t>%s</t>", text);
    *end += 7;
    return 1;
}
int TMConvDetaggedTextAndSel(const char*, char*, int, int*, int*) {
    Record("TMConvDetaggedTextAndSel");
    return 0;
}
}
