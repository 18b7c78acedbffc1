// The interface of Pellum400, the translation-memory library the program
// loads from its folder at run time and binds entry point by entry point.
// Texts are the program's Shift-JIS; an out text is a buffer and its size,
// always ended with a zero. Windows are the toolkit's window pointers.
//
// Answers: TransMemInit, TMInitOK and TMCreate non-zero on success; TMSrch2
// 0 for a hit; the search entries 0 when the search ran; most others 0 on
// success and negative on failure. Every entry point that answers a number
// answers kLibraryFailed when the library failed inside it (out of memory,
// or a fault of its own): nothing is thrown out of the library.
#pragma once

#include <cstddef>

namespace pellum400 {

inline constexpr int kLibraryFailed = -99;
// A registration, deletion or naming found the memory's file locked by
// another program for longer than the window waits: nothing was written,
// and the user may try again.
inline constexpr int kMemoryInUse = -9;

// Kinds of the last hit (TMGetTranType).
inline constexpr int kTranKindExact = 1;
inline constexpr int kTranKindSimilar = 2;
// Search flags of TMSrch2: which searches the run's lookup may use.
inline constexpr int kSearchExact = 0x01;
inline constexpr int kSearchSimilar = 0x02;
// States the program asks of TMEnableUpdateCmdUI for its commands.
inline constexpr int kStateRegisterPair = 3002;
inline constexpr int kStateDeletePair = 3003;
inline constexpr int kStateSimilarSearch = 3008;
inline constexpr int kStateConfirmPair = 3019;
inline constexpr int kStateTag = 3041;
inline constexpr int kStateUntag = 3042;
inline constexpr int kStateExactSearch = 3048;
// Clipboard commands the main frame passes on while the pane has the focus
// (TMEnableUpdateCmdUI and TMExecCommand). Only copy applies to the list of
// results: it puts the selected row's source and translation on the
// clipboard, separated by a tab.
inline constexpr int kCommandCopy = 57634;
inline constexpr int kCommandCut = 57635;
inline constexpr int kCommandPaste = 57637;
inline constexpr int kCommandSelectAll = 57642;
inline constexpr int kCommandUndo = 57643;
// Size of the texts of the file-operation result record.
inline constexpr int kOperationTextSize = 1024;

// Callbacks into the program.
using OperationDlgFn = int (*)(const char* name, const char* path1, const char* path2, int flag);
using GetLastOperationResultFn = int (*)(int* operation, int* value, char* text1, char* text2,
                                         char* text3, char* text4, char* text5, int* value2);
using PathOutFn = int (*)(const char* path, char* out, int size);
using PathFn = int (*)(const char* path);
using RegisterToSharedDBFn = int (*)(const char* netPath, const char* name, int attribute);
using SlimSharedDBFn = int (*)(int count, const char* const* paths);
using VoidFn = int (*)();
using CheckWritePermissionFn = int (*)(const char* path, int isNetPath, int showMessage,
                                       int* writable);
using ModifySharedDBNameFn = int (*)(const char* downloadPath, const char* name);
using GetEditorTextFn = int (*)(char* out, int size, int side);
using SetEditorTextFn = int (*)(const char* text, int side);
using GetKeywordTextFn = int (*)(char* out, int size);
using GetCurTextAndSelFn = int (*)(char* out, int size, int* start, int* end);

// Entry points.
using TransMemInitFn = int (*)();
using TMInitOKFn = int (*)();
using TMCreateFn = int (*)(void* barWindow, void* parentFrame);
using TMExitFn = void (*)();
using TMShowWindowFn = int (*)(int show);
using TMResizeWindowFn = int (*)(int x, int y, int width, int height);
using TMProcessDllIdleFn = int (*)();
using TMSetMessageAPIFn = int (*)(void* msgApi);
using TMCommandFn = int (*)(int commandId);
using TMSrchFn = int (*)(void* engine, const char* source, char* result, int size, int flags);
using TMSrch2Fn = int (*)(void* engine, const char* source, char* result, int size, int flags,
                          void* sourcePhrases, void* targetPhrases);
// The exact lookups of count sources in one read of the memories: found[i]
// is where the translation of sources[i] starts in out (each ended with a
// zero), -1 when it has none, -2 when out had no room left for it.
using TMSrchExactManyFn = int (*)(int count, const char* const* sources, char* out, int size,
                                  int* found);
// The memory files the lookups (TMSrch2, TMSrchExactMany) found held by
// another program since the last call, each ended with a newline: until then
// the lookups leave them out at once. 0, or -1 when out had no room for all.
using TMTakeSrchInUseFn = int (*)(char* out, int size);
using TMSearchFn = int (*)();
using TMGetSrcTextFn = int (*)(char* out, int size);
using TMGetTrnTextFn = int (*)(char* out, int size, int flag);
using TMGetSentencePairFn = int (*)(char* source, int sourceSize, char* target, int targetSize);
using TMSetSentencePairFn = int (*)(const char* source, const char* target, int flag);
using TMSetNamesFn = int (*)(const char* registryKey, const char* settingsFile,
                             const char* untitled, const char* commonFolder,
                             const char* userFolder);
using TMSetTextFn = int (*)(const char* text);
using TMSetIntFn = int (*)(int value);
using TMSetFontFn = int (*)(int size, int height, int width, int escapement, int orientation,
                            int weight, int italic, int underline, int strikeOut, int charSet,
                            int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                            int faceIndex, int reserved);
using TMSetResultFontFn = int (*)(const char* face, int size);
using TMVoidFn = int (*)();
using TMGetTextFn = int (*)(char* out, int size);
using TMSetVersionFn = int (*)(int major, int minor, const char* text);
using TMSetVersion2Fn = int (*)(int major, int minor, int build, const char* text, int flag);
using TMPatternFn = int (*)(const char* text, char* out, int size);
using TMAddSentencePairDirectFn = int (*)(const char* source, const char* target, int flag);
using TMPathFn = int (*)(const char* path);
using TMNameAtPathFn = int (*)(const char* path, char* name, int size);
// Writes the name and comment of the memory at path (no extension).
using TMSetDBNameAtPathFn = int (*)(const char* path, const char* name, const char* comment);
// The converted text goes to out (never in place); start and end are the
// selection before and after.
using TMConvTextAndSelFn = int (*)(const char* text, char* out, int size, int* start, int* end);

// The names the program binds, in binding order.
inline constexpr const char* kEntryNames[] = {"TransMemInit",
                                              "TMInitOK",
                                              "TMCreate",
                                              "TMExit",
                                              "TMShowWindow",
                                              "TMResizeWindow",
                                              "TMProcessDllIdle",
                                              "TMSetMessageAPI",
                                              "TMEnableUpdateCmdUI",
                                              "TMExecCommand",
                                              "TMSrch",
                                              "TMSrch2",
                                              "TMSearchExact",
                                              "TMSearchKeyword",
                                              "TMSearchFuzzy",
                                              "TMGetSrcText",
                                              "TMGetTrnText",
                                              "TMGetSentencePair",
                                              "TMSetSentencePair",
                                              "TMSetNames",
                                              "TMSetDocName",
                                              "TMSetTranKind",
                                              "TMSetFont",
                                              "TMSetResultFont",
                                              "TMRefreshGrid",
                                              "TMGetTranType",
                                              "TMGetBuildDate",
                                              "TMSetVersion",
                                              "TMSetVersion2",
                                              "TMCmdSetDBs",
                                              "TMStop",
                                              "TMPatternTag",
                                              "TMPatternDetag",
                                              "TMAddSentencePair",
                                              "TMAddSentencePairDirect",
                                              "TMDeleteSentencePair",
                                              "TMImportDialog",
                                              "TMImportPairFile",
                                              "TMExportDialog",
                                              "TMPreferenceDialog",
                                              "TMSetNetShareAvailable",
                                              "TMReopenAllDB",
                                              "TMCloseAllDB",
                                              "TMReopenRegDB",
                                              "TMCloseRegDB",
                                              "TMReopenAllUserDB",
                                              "TMCloseAllUserDB",
                                              "TMReopenDBAtPath",
                                              "TMCloseDBAtPath",
                                              "TMReloadDBNameAtPath",
                                              "TMGetOtherDBNameAtPath",
                                              "TMSetDBNameAtPath",
                                              "TMGetWritableUserDBPath",
                                              "TMSetCallBackForOperationDlg",
                                              "TMSetCallBackForGetLastOperationResult",
                                              "TMSetCallBackForGetNetPath",
                                              "TMSetCallBackForGetDownloadPath",
                                              "TMSetCallBackForCanWriteFiles",
                                              "TMSetCallBackForCanReadFiles",
                                              "TMSetCallBackForDownload",
                                              "TMSetCallBackForRegisterToSharedDB",
                                              "TMSetCallBackForUnregisterFromSharedDB",
                                              "TMSetCallBackForSlimSharedDB",
                                              "TMSetCallBackForIsModifiedNetDB",
                                              "TMSetCallBackForPreRegDB",
                                              "TMSetCallBackForPostRegDB",
                                              "TMSetCallBackForDownSync",
                                              "TMSetCallBackForUpSync",
                                              "TMSetCallBackForCheckWritePermission",
                                              "TMSetCallBackForCheckExistSharedDB",
                                              "TMSetCallBackForCheckExistIniFile",
                                              "TMSetCallBackForWaitForWritable",
                                              "TMSetCallBackForBeginOpenLock",
                                              "TMSetCallBackForEndOpenLock",
                                              "TMSetCallBackForModifySharedDBName",
                                              "TMSetCallBackForLocal2UNCPath",
                                              "TMSetCallBackForGetEditorText",
                                              "TMSetCallBackForSetEditorText",
                                              "TMSetCallBackForGetKeywordText",
                                              "TMSetCallBackForGetCurTextAndSel",
                                              "TMConvTaggedTextAndSel",
                                              "TMConvDetaggedTextAndSel",
                                              "TMSrchExactMany",
                                              "TMClearResults",
                                              "TMTakeSrchInUse"};
inline constexpr size_t kEntryCount = sizeof(kEntryNames) / sizeof(kEntryNames[0]);
static_assert(kEntryCount == 85);
// Index of the first callback setter and the number of them.
inline constexpr size_t kFirstCallbackSetter = 53;
inline constexpr size_t kCallbackCount = 27;

}  // namespace pellum400
