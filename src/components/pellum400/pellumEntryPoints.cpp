// The exported entry points of the translation-memory library over one
// engine per process and its window side (the result pane in the main
// frame's bar, the search notifications, the dialogs).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "components/pellum400/engine/tmEngine.h"
#include "components/pellum400/engine/tmPaneApi.h"
#include "components/pellum400/engine/tmTagConversion.h"
#include "components/pellum400/pellumApi.h"

namespace {

using namespace pellum400;

// Both are declared ahead because Library's constructor hands them to the pane, while their bodies
// go through Lib(), which needs Library complete.
void TakeTranslation(const std::string& text);
int RunFileOperation(const pellum::TmMemoryInfo& memory);

// The state the entry points share. Member order matters: the engine is built before the pane made
// over it and destroyed after it. The two functions given to the pane call Lib(), so they must not
// run while this constructor does: entering a static's initialisation again from within itself is
// undefined.
struct Library {
    Library() : pane(pellum::TmMakePane(engine, TakeTranslation, RunFileOperation)) {
        engine.SetNotifier(&pane->Notifier());
    }
    // The notifier belongs to the pane, and the pane is destroyed before the engine. Without this
    // the engine would hold a dangling pointer during its own destruction.
    ~Library() { engine.SetNotifier(nullptr); }

    pellum::CtmEngine engine;
    std::unique_ptr<pellum::CtmPaneApi> pane;
    // Filled by the setters at the end of the entry points; a null slot means the program has set
    // no such callback.
    void* callbacks[kCallbackCount] = {};
    // Register() stores this as the origin of a new pair, with "user" in its place while it is
    // empty.
    std::string documentName;
    bool netShareAvailable = false;
};

// Built by whichever entry point comes first and kept until the process ends, so callbacks and
// names set before TransMemInit are still there afterwards.
Library& Lib() {
    static Library library;
    return library;
}

// The slots are untyped, so Fn has to be the type the program registered under this index; nothing
// checks the match. An empty slot comes back as a null function pointer, which is why each caller
// tests it first.
template <class Fn>
Fn Callback(size_t index) {
    return reinterpret_cast<Fn>(Lib().callbacks[index]);
}

// A result row the user activates goes to the translation side of the
// active editor's current sentence.
void TakeTranslation(const std::string& text) {
    if (auto set = Callback<SetEditorTextFn>(24)) {
        set(text.c_str(), 1);
    }
}

// The program's file-operation dialog on a memory; what it did comes back
// through the last-operation callback and the list of memories follows it.
int RunFileOperation(const pellum::TmMemoryInfo& memory) {
    auto dialog = Callback<OperationDlgFn>(0);
    auto last = Callback<GetLastOperationResultFn>(1);
    // Both callbacks are required before the dialog opens: without the second, a finished
    // operation could not be passed on to the engine.
    if (dialog == nullptr || last == nullptr) {
        return -1;
    }
    // Only 1 counts as carried out. Another answer leaves the list of memories alone and is
    // reported as 0, not as a failure.
    if (dialog(memory.name.c_str(), memory.path.c_str(), "", 0) != 1) {
        return 0;
    }
    int operation = -1;
    int value = 0;
    int value2 = 0;
    // Zeroed, so that a text the callback does not fill in reads as empty.
    char texts[5][kOperationTextSize] = {};
    // Success is 0 here, unlike the dialog above, which says it with 1.
    if (last(&operation, &value, texts[0], texts[1], texts[2], texts[3], texts[4], &value2) != 0) {
        return -1;
    }
    return Lib().engine.ApplyFileOperation({operation, texts[0], texts[1], texts[2]});
}

// Copies as many bytes as fit and ends them with a zero byte, so out is a terminated string even
// when -1 says it was cut. With size 4, "abc" fits and gives 0, while "hello" leaves "hel" and
// gives -1. A null out or a size below 1 gives -1 with nothing written.
int CopyOut(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0) {
        return -1;
    }
    size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return length == text.size() ? 0 : -1;
}

// The sentence or keyword the program offers through its callbacks.
std::string EditorText() {
    // Starts as the empty string, so without a callback the search is given empty text. The
    // callback is told all 4096 bytes and must end its text within them, since the result is read
    // up to the first zero byte.
    char text[4096] = "";
    if (auto get = Callback<GetEditorTextFn>(23)) {
        get(text, static_cast<int>(sizeof text), 0);
    }
    return text;
}

// Works as EditorText() does, with a smaller buffer and a callback type that takes no third
// argument.
std::string KeywordText() {
    char text[1024] = "";
    if (auto get = Callback<GetKeywordTextFn>(25)) {
        get(text, static_cast<int>(sizeof text));
    }
    return text;
}

// Engine codes leave through the entry points unchanged, as in TMDeleteSentencePair, so the public
// constant and the engine's must stay the same number.
static_assert(pellum400::kMemoryInUse == pellum::kTmErrInUse);

// Registers a pair; a shared user memory goes through the program's
// pre- and post-registration steps, the second always following the first.
int Register(const std::string& source, const std::string& target) {
    std::string path = Lib().engine.WritableUserPath();
    auto iniExists = Callback<PathFn>(17);
    auto pre = Callback<PathFn>(11);
    auto post = Callback<VoidFn>(12);
    // The shared steps run only when the program has announced net shares, has set all three
    // callbacks, and finds the ini file for this path. Otherwise the pair is added directly.
    bool shared = Lib().netShareAvailable && iniExists != nullptr && pre != nullptr &&
                  post != nullptr && iniExists(path.c_str()) != 0;
    // A 0 from the first step means the memory may not be written: the second step still runs to
    // close the bracket, and no pair is added.
    if (shared && pre(path.c_str()) == 0) {
        post();
        return -1;
    }
    std::string origin = Lib().documentName.empty() ? "user" : Lib().documentName;
    int rc = Lib().engine.AddPair(source, target, origin);
    // post() stands before the test of rc so that it runs even when AddPair did not add the pair.
    // Its failure turns only a kAdded into -1; another rc is returned as it is, since it says more
    // about what happened.
    if (shared && post() == 0 && rc == pellum::CtmEngine::kAdded) {
        return -1;
    }
    return rc;
}

// Converts the text into out; non-zero only when something changed and the
// whole converted text fits, and only then is the selection moved.
int ConvertTags(bool tag, const char* text, char* out, int size, int* start, int* end) {
    // out is not tested here because CopyOut refuses a null one, which then ends as 0 below.
    if (text == nullptr || start == nullptr || end == nullptr) {
        return 0;
    }
    pellum::TmTagResult result =
        tag ? pellum::TmTagSelection(text, *start, *end) : pellum::TmUntag(text, *start, *end);
    // An unchanged text never touches out. One too long for it may leave a cut copy there, so
    // after a 0 the caller must go on with its own text and selection.
    if (!result.changed || CopyOut(result.text, out, size) != 0) {
        return 0;
    }
    *start = result.start;
    *end = result.end;
    return 1;
}

// Runs an entry point's work: nothing it throws leaves the library, which
// answers failed instead (out of memory, or a fault of its own); the work
// was given up where it stood.
template <class Work>
int Guarded(Work work, int failed = kLibraryFailed) noexcept {
    // The callers come in through C linkage and may have no way to unwind a C++ exception. Locals
    // of the work are released as it unwinds, but changes it had already made to the engine or the
    // pane stay.
    try {
        return work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pellum400: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "pellum400: an unknown exception\n");
    }
    return failed;
}

}  // namespace

// Each index must be below kCallbackCount, as the slot is written unchecked. Passing null clears
// the slot again.
#define PELLUM_SETTER(name, index)         \
    int name(void* callback) {             \
        Lib().callbacks[index] = callback; \
        return 0;                          \
    }

extern "C" {

// The answers that say success by non-zero say a failure inside by 0.
int TransMemInit() {
    return Guarded([&]() -> int { return Lib().engine.Init() ? 1 : 0; }, 0);
}
int TMInitOK() {
    return Guarded([&]() -> int { return Lib().engine.IsInitialized() ? 1 : 0; }, 0);
}
int TMCreate(void* barWindow, void* parentFrame) {
    return Guarded([&]() -> int { return Lib().pane->Create(barWindow, parentFrame) ? 1 : 0; }, 0);
}
void TMExit() {
    // Nothing to answer: what failed was written to the error output.
    Guarded([] {
        // The pane works over the engine, so its windows go before the memories are closed. The
        // Library object itself stays, along with its callbacks.
        Lib().pane->Destroy();
        Lib().engine.CloseAll();
        return 0;
    });
}
int TMShowWindow(int show) {
    return Guarded([&]() -> int { return Lib().pane->Show(show != 0) ? 0 : -1; });
}
int TMResizeWindow(int x, int y, int width, int height) {
    return Guarded([&]() -> int { return Lib().pane->Resize(x, y, width, height) ? 0 : -1; });
}
int TMProcessDllIdle() {
    return 0;
}
int TMSetMessageAPI(void*) {
    return 0;
}
// Deleting needs a selected result row, registering a user memory to write
// to; the searches and the tag commands need the memories open. A state
// that could not be worked out is off.
int TMEnableUpdateCmdUI(int state) {
    return Guarded(
        [&]() -> int {
            pellum::CtmEngine& engine = Lib().engine;
            if (!engine.IsInitialized()) {
                return 0;
            }
            std::string text;
            switch (state) {
                // Only a chosen row has a pair to delete, copy or take into the
                // sentence.
                case kStateDeletePair:
                case kStateConfirmPair:
                case kCommandCopy:
                    return engine.SelectedSource(&text) ? 1 : 0;
                case kCommandCut:
                case kCommandPaste:
                case kCommandSelectAll:
                case kCommandUndo:
                    return 0;
                case kStateRegisterPair:
                    // An empty path means no user memory can be written to, the same test
                    // TMGetWritableUserDBPath makes.
                    return engine.WritableUserPath().empty() ? 0 : 1;
                // The remaining states need only the initialised engine tested above.
                default:
                    return 1;
            }
        },
        0);
}
int TMExecCommand(int command) {
    // The pane is asked only for the copy command; another command gives -1 without touching it.
    return Guarded(
        [&]() -> int { return command == kCommandCopy && Lib().pane->CopySelected() ? 0 : -1; });
}
int TMSrch(void*, const char* source, char* result, int size, int flags) {
    return Guarded([&]() -> int {
        std::string target;
        int kind = 0;
        if (source == nullptr || Lib().engine.Lookup(source, flags, &target, &kind) != 0) {
            return -1;
        }
        // A translation cut to fit also answers -1, so result may hold text although the call
        // failed.
        return CopyOut(target, result, size);
    });
}
int TMSrch2(void* engine, const char* source, char* result, int size, int flags, void*, void*) {
    return Guarded([&]() -> int { return TMSrch(engine, source, result, size, flags); });
}
int TMSrchExactMany(int count, const char* const* sources, char* out, int size, int* found) {
    return Guarded([&]() -> int {
        // With a count of 0 the pointers may be null and the answer is 0. A negative count has to
        // be refused before it is turned into a size for reserve().
        if (count < 0 ||
            (count > 0 && (sources == nullptr || out == nullptr || found == nullptr))) {
            return -1;
        }
        // These views point into the caller's strings, which must stay unchanged until the lookup
        // returns.
        std::vector<std::string_view> texts;
        texts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // A null source is searched as empty text instead of being skipped, so that index i
            // means the same sentence in sources, targets, hit and found.
            texts.emplace_back(sources[i] != nullptr ? sources[i] : "");
        }
        std::vector<std::string> targets;
        std::vector<char> hit;
        // Both answers must come back with an entry for every text, as the loop below indexes them
        // without a check.
        Lib().engine.LookupExactMany(texts, &targets, &hit);
        int used = 0;
        // The hits are packed into out one after another, each with its zero byte, and found gets
        // the offset. With size 10, "hello" goes to offset 0 and uses 6 bytes; "abcd" needs 5 of
        // the remaining 4 and gets -2; a following "ab" still fits at offset 6.
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string& target = targets[i];
            if (hit[i] == 0) {
                found[i] = -1;
            } else if (static_cast<int>(target.size()) < size - used) {
                std::memcpy(out + used, target.c_str(), target.size() + 1);
                found[i] = used;
                used += static_cast<int>(target.size()) + 1;
            } else {
                // Found but without room, as against -1 for not found. used stays put, so a
                // shorter later target can still be placed.
                found[i] = -2;
            }
        }
        return 0;
    });
}
int TMTakeSrchInUse(char* out, int size) {
    return Guarded([&]() -> int {
        std::string files;
        for (const std::string& file : Lib().engine.TakeLookupInUse()) {
            // Each name ends in a newline, the last one too: files "a" and "b" give "a\nb\n",
            // which needs a size of 5.
            files += file + "\n";
        }
        return CopyOut(files, out, size);
    });
}
int TMSearchExact() {
    // The sentence is fetched from the program at the moment of the search, so it is the editor's
    // present text and not the pair given to TMSetSentencePair.
    return Guarded([&]() -> int { return Lib().engine.SearchExact(EditorText()); });
}
int TMSearchKeyword() {
    return Guarded([&]() -> int { return Lib().engine.SearchKeyword(KeywordText()); });
}
int TMSearchFuzzy() {
    return Guarded([&]() -> int { return Lib().engine.SearchSimilar(EditorText()); });
}
int TMGetSrcText(char* out, int size) {
    return Guarded([&]() -> int {
        std::string text;
        return Lib().engine.SelectedSource(&text) ? CopyOut(text, out, size) : -1;
    });
}
int TMGetTrnText(char* out, int size, int) {
    return Guarded([&]() -> int {
        std::string text;
        return Lib().engine.SelectedTarget(&text) ? CopyOut(text, out, size) : -1;
    });
}
int TMGetSentencePair(char* source, int sourceSize, char* target, int targetSize) {
    return Guarded([&]() -> int {
        // The source goes first, and when it fails the target is neither fetched nor written. A -1
        // can therefore leave source filled and target as it was.
        return TMGetSrcText(source, sourceSize) == 0 && TMGetTrnText(target, targetSize, 0) == 0
                   ? 0
                   : -1;
    });
}
int TMSetSentencePair(const char* source, const char* target, int) {
    return Guarded([&]() -> int {
        // Null becomes empty text. The engine keeps the pair until TMAddSentencePair asks for it
        // back.
        Lib().engine.SetPair(source != nullptr ? source : "", target != nullptr ? target : "");
        return 0;
    });
}
int TMSetNames(const char*, const char* settingsFile, const char*, const char* commonFolder,
               const char* userFolder) {
    return Guarded([&]() -> int {
        Lib().engine.SetNames(settingsFile != nullptr ? settingsFile : "",
                              commonFolder != nullptr ? commonFolder : "",
                              userFolder != nullptr ? userFolder : "");
        return 0;
    });
}
int TMSetDocName(const char* path) {
    return Guarded([&]() -> int {
        // A null path clears the name, and later pairs get the origin "user" again.
        Lib().documentName = path != nullptr ? path : "";
        return 0;
    });
}
int TMSetTranKind(int kind) {
    return Guarded([&]() -> int {
        Lib().engine.SetDirection(kind);
        // Redrawn after the engine has the new direction, so that the pane does not go on showing
        // the state before it.
        Lib().pane->Refresh();
        return 0;
    });
}
int TMClearResults() {
    return Guarded([&]() -> int {
        Lib().engine.ClearResults();
        Lib().pane->Refresh();
        return 0;
    });
}
int TMSetFont(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int) {
    return 0;
}
int TMSetResultFont(const char* face, int size) {
    return Guarded([&]() -> int {
        Lib().pane->SetResultFont(face != nullptr ? face : "", size);
        return 0;
    });
}
int TMRefreshGrid() {
    return Guarded([&]() -> int {
        Lib().pane->Refresh();
        return 0;
    });
}
int TMGetTranType() {
    return Guarded([&]() -> int { return Lib().engine.LastKind(); });
}
int TMGetBuildDate(char* out, int size) {
    // __DATE__ has 11 characters, as in "Jan  1 2000", so the caller needs a size of at least 12.
    return Guarded([&]() -> int { return CopyOut(__DATE__, out, size); });
}
int TMSetVersion(int, int, const char*) {
    return 0;
}
int TMSetVersion2(int, int, int, const char*, int) {
    return 0;
}
int TMCmdSetDBs(int) {
    return 0;
}
int TMStop() {
    return Guarded([&]() -> int {
        Lib().engine.Stop();
        return 0;
    });
}
// Pattern tags are not converted: the text comes back as it was.
// The whole text as the variable part of a pattern, and a text without its
// marks; a text that needs no change is copied as it is.
int TMPatternTag(const char* text, char* out, int size) {
    return Guarded([&]() -> int {
        std::string_view whole = text != nullptr ? text : "";
        // Answers as CopyOut does, 0 for success, while the TMConv functions below say success by
        // 1 and also treat an unchanged text as 0.
        return CopyOut(pellum::TmTagSelection(whole, 0, static_cast<int>(whole.size())).text, out,
                       size);
    });
}
int TMPatternDetag(const char* text, char* out, int size) {
    return Guarded([&]() -> int {
        // The positions are passed as 0 and 0 because only the text of the result is used.
        return CopyOut(pellum::TmUntag(text != nullptr ? text : "", 0, 0).text, out, size);
    });
}
int TMAddSentencePair() {
    return Guarded([&]() -> int {
        std::string source;
        std::string target;
        Lib().engine.GetPair(&source, &target);
        return Register(source, target);
    });
}
int TMAddSentencePairDirect(const char* source, const char* target, int) {
    return Guarded([&]() -> int {
        // Null is refused here, unlike in TMSetSentencePair, where it stands for empty text.
        if (source == nullptr || target == nullptr) {
            return -1;
        }
        return Register(source, target);
    });
}
int TMDeleteSentencePair() {
    return Guarded([&]() -> int {
        // A user who declines gets 0, and neither the engine nor the pane is touched.
        if (!Lib().pane->ConfirmDeleteSelected()) {
            return 0;
        }
        std::string file;
        const int rc = Lib().engine.DeleteSelected(&file);
        // Done whatever the outcome, and before the message, so the pane behind it already shows
        // the engine's present results.
        Lib().pane->Refresh();
        if (rc == pellum::kTmErrInUse) {
            Lib().pane->TellDeleteInUse(file);
        }
        return rc;
    });
}
int TMImportDialog() {
    return Guarded([&]() -> int { return Lib().pane->ImportDialog(); });
}
int TMImportPairFile(const char* path) {
    return Guarded([&]() -> int {
        pellum::TmImportCounts counts;
        // The engine wants somewhere to put its counts; this entry point passes on only the return
        // code.
        return path != nullptr ? Lib().engine.ImportTmx(path, &counts) : -1;
    });
}
int TMExportDialog() {
    return Guarded([&]() -> int { return Lib().pane->ExportDialog(); });
}
int TMPreferenceDialog() {
    return Guarded([&]() -> int { return Lib().pane->PreferenceDialog(); });
}
int TMSetNetShareAvailable(int available) {
    return Guarded([&]() -> int {
        Lib().netShareAvailable = available != 0;
        return 0;
    });
}
int TMReopenAllDB() {
    return Guarded([&]() -> int { return Lib().engine.ReopenAll(); });
}
int TMCloseAllDB() {
    return Guarded([&]() -> int {
        // The three closing calls for all, registered and user memories do the same CloseAll(),
        // and their counterparts the same ReopenAll(), so a call meant for one group acts on the
        // whole engine.
        Lib().engine.CloseAll();
        return 0;
    });
}
int TMReopenRegDB() {
    return Guarded([&]() -> int { return Lib().engine.ReopenAll(); });
}
int TMCloseRegDB() {
    return Guarded([&]() -> int {
        Lib().engine.CloseAll();
        return 0;
    });
}
int TMReopenAllUserDB() {
    return Guarded([&]() -> int { return Lib().engine.ReopenAll(); });
}
int TMCloseAllUserDB() {
    return Guarded([&]() -> int {
        Lib().engine.CloseAll();
        return 0;
    });
}
int TMReopenDBAtPath(const char* path) {
    return Guarded([&]() -> int { return path != nullptr ? Lib().engine.ReopenAtPath(path) : -1; });
}
int TMCloseDBAtPath(const char* path) {
    return Guarded([&]() -> int { return path != nullptr ? Lib().engine.CloseAtPath(path) : -1; });
}
int TMReloadDBNameAtPath(const char* path, char* name, int size) {
    return Guarded([&]() -> int {
        if (path == nullptr) {
            return -1;
        }
        std::string text;
        const int rc = Lib().engine.NameAtPath(path, &text);
        // An engine failure is passed on with its own code and leaves name unwritten; a name too
        // long for the buffer gives -1 with the cut text in it.
        return rc == pellum::kTmOk ? CopyOut(text, name, size) : rc;
    });
}
int TMGetOtherDBNameAtPath(const char* path, char* name, int size) {
    return Guarded([&]() -> int { return TMReloadDBNameAtPath(path, name, size); });
}
int TMSetDBNameAtPath(const char* path, const char* name, const char* comment) {
    return Guarded([&]() -> int {
        if (path == nullptr || name == nullptr) {
            return -1;
        }
        // The comment may be null and is then set as empty, while path and name are required.
        return Lib().engine.SetNameAtPath(path, name, comment != nullptr ? comment : "");
    });
}
int TMGetWritableUserDBPath(char* out, int size) {
    return Guarded([&]() -> int {
        std::string path = Lib().engine.WritableUserPath();
        return path.empty() ? -1 : CopyOut(path, out, size);
    });
}

// The numbers must agree with those given to Callback(): 0 and 1 in RunFileOperation, 11, 12 and
// 17 in Register, 23 and 25 for the editor and keyword texts, 24 in TakeTranslation.
PELLUM_SETTER(TMSetCallBackForOperationDlg, 0)
PELLUM_SETTER(TMSetCallBackForGetLastOperationResult, 1)
PELLUM_SETTER(TMSetCallBackForGetNetPath, 2)
PELLUM_SETTER(TMSetCallBackForGetDownloadPath, 3)
PELLUM_SETTER(TMSetCallBackForCanWriteFiles, 4)
PELLUM_SETTER(TMSetCallBackForCanReadFiles, 5)
PELLUM_SETTER(TMSetCallBackForDownload, 6)
PELLUM_SETTER(TMSetCallBackForRegisterToSharedDB, 7)
PELLUM_SETTER(TMSetCallBackForUnregisterFromSharedDB, 8)
PELLUM_SETTER(TMSetCallBackForSlimSharedDB, 9)
PELLUM_SETTER(TMSetCallBackForIsModifiedNetDB, 10)
PELLUM_SETTER(TMSetCallBackForPreRegDB, 11)
PELLUM_SETTER(TMSetCallBackForPostRegDB, 12)
PELLUM_SETTER(TMSetCallBackForDownSync, 13)
PELLUM_SETTER(TMSetCallBackForUpSync, 14)
PELLUM_SETTER(TMSetCallBackForCheckWritePermission, 15)
PELLUM_SETTER(TMSetCallBackForCheckExistSharedDB, 16)
PELLUM_SETTER(TMSetCallBackForCheckExistIniFile, 17)
PELLUM_SETTER(TMSetCallBackForWaitForWritable, 18)
PELLUM_SETTER(TMSetCallBackForBeginOpenLock, 19)
PELLUM_SETTER(TMSetCallBackForEndOpenLock, 20)
PELLUM_SETTER(TMSetCallBackForModifySharedDBName, 21)
PELLUM_SETTER(TMSetCallBackForLocal2UNCPath, 22)
PELLUM_SETTER(TMSetCallBackForGetEditorText, 23)
PELLUM_SETTER(TMSetCallBackForSetEditorText, 24)
PELLUM_SETTER(TMSetCallBackForGetKeywordText, 25)
PELLUM_SETTER(TMSetCallBackForGetCurTextAndSel, 26)

int TMConvTaggedTextAndSel(const char* text, char* out, int size, int* start, int* end) {
    // A fault inside answers 0, the same as nothing converted, so the caller keeps its text and
    // selection.
    return Guarded([&]() -> int { return ConvertTags(true, text, out, size, start, end); }, 0);
}
int TMConvDetaggedTextAndSel(const char* text, char* out, int size, int* start, int* end) {
    return Guarded([&]() -> int { return ConvertTags(false, text, out, size, start, end); }, 0);
}
}
