// The 27 callbacks the translation-memory library calls to reach the
// shared-file service (translation memories, type 2) and the active editor.
// Out texts are buffers with their size, always ended with a zero.
#pragma once

#include "components/pellum400/pellumApi.h"

namespace trm_callbacks {

int OperationDlg(const char* name, const char* path1, const char* path2, int flag);
int GetLastOperationResult(int* operation, int* value, char* text1, char* text2, char* text3,
                           char* text4, char* text5, int* value2);
int GetNetPath(const char* downloadPath, char* out, int size);
int GetDownloadPath(const char* netPath, char* out, int size);
int CanWriteFiles(const char* path);
int CanReadFiles(const char* path);
int Download(const char* path, char* out, int size);
int RegisterToSharedDB(const char* netPath, const char* name, int attribute);
int UnregisterFromSharedDB(const char* path);
int SlimSharedDB(int count, const char* const* paths);
int IsModifiedNetDB(const char* path);
int PreRegDB(const char* downloadPath);
int PostRegDB();
int DownSync(const char* netPath);
int UpSync(const char* netPath);
int CheckWritePermission(const char* path, int isNetPath, int showMessage, int* writable);
int CheckExistSharedDB(const char* path);
int CheckExistIniFile(const char* path);
int WaitForWritable(const char* path);
int BeginOpenLock(const char* path);
int EndOpenLock();
int ModifySharedDBName(const char* downloadPath, const char* name);
int Local2UNCPath(const char* path, char* out, int size);
int GetEditorText(char* out, int size, int side);
int SetEditorText(const char* text, int side);
int GetKeywordText(char* out, int size);
int GetCurTextAndSel(char* out, int size, int* start, int* end);

// Drops the module-wide element and lock objects (at exit, and in tests).
void Reset();

}  // namespace trm_callbacks
