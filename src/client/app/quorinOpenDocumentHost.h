// What opening a file by name (CquorinApp::OpenDocumentFile) asks of the
// program: the settings' file kinds, the windows, the translation-run slots,
// the pre-open dialog and the open command. The application implements it;
// tests record it.
#pragma once

#include <string>

class CquorinDoc;

struct DquorinPreOpenChoice {
    int direction = 0;
    int codePage = 0;
    // The dialog's eight-bit flag (direction 0 only).
    bool eightBit = false;
};

class CquorinOpenDocumentHost {
  public:
    virtual ~CquorinOpenDocumentHost() = default;

    virtual bool FileExists(const std::string& path) = 0;
    // A message by catalogue id, owned by the active child frame.
    virtual void ShowMessage(int style, int messageId) = 0;
    // The active child frame's direction, -1 without one.
    virtual int GetActiveDirection() = 0;

    // ---- The web view ----
    virtual bool IsWebViewActive() = 0;
    virtual bool IsWebViewableFile(const std::string& path) = 0;
    // Navigates the active web view; false when there is none.
    virtual bool NavigateActiveWebView(const std::string& path) = 0;
    // A new web window showing the file; false when none could be made.
    virtual bool OpenInNewWebView(const std::string& path) = 0;

    // ---- File kinds (the settings object) ----
    // The kind; direction and contentKind as detected.
    virtual int DetectFileKind(const std::string& path, int* direction, int* contentKind) = 0;
    // The kind to open as, after the user's word; 0 when the user cancelled.
    virtual int ConfirmBilingualFile(const std::string& path, int contentKind) = 0;
    virtual bool IsSourceTextKind(int kind) = 0;
    // False when the file cannot be read; codePage as detected (0 when none).
    virtual bool PrepareInputFile(const std::string& path, int kind, int* codePage) = 0;

    // ---- Window limit ----
    virtual bool IsMultiServer() = 0;
    virtual bool CanOpenMoreFrames(int direction) = 0;
    virtual bool HasFreeRunSlot(int direction) = 0;
    virtual int CountDocuments(int direction) = 0;

    // The pre-open dialog of the file at path, naming it; false when
    // cancelled. Without directionSwitch the direction stays as given.
    virtual bool RunPreOpenDialog(const std::string& path, int kind, int direction, int codePage,
                                  bool encodingSwitch, bool directionSwitch,
                                  DquorinPreOpenChoice* choice) = 0;
    virtual void SetEightBitConversion(bool on) = 0;
    virtual void SwitchToDirection(int direction) = 0;

    // The open file command (36163) with {direction, kind, code page, path};
    // true when it reports a result. Without offerLeftovers the document
    // offers none of its backups.
    virtual bool RunOpenCommand(int direction, int kind, int codePage, const std::string& path,
                                bool offerLeftovers) = 0;
    virtual CquorinDoc* GetActiveDocument() = 0;
    // After a successful open: maximise the first child, focus the view, for
    // native bilingual kinds confirm style and dictionaries, lay the windows out.
    virtual void FinishOpen(int kind) = 0;
};
