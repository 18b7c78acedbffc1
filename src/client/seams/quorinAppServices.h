// What the lower modules (settings, document model, commands) ask of the
// application object. The application implements it and registers itself at
// start-up; until then QuorinAppServices() is null and callers must cope
// (a headless run, a unit test without a shell).
#pragma once

#include <string>

class CdataAppParam;
class CquorinChildFrameApi;
class CquorinDoc;
class CquorinView;
class CtrmAccessManage;
class CverifyTranMgrApi;

// Document template indexes of OpenDocumentOfKind and CountDocuments.
inline constexpr int kDocTemplateEJ = 0;
inline constexpr int kDocTemplateJE = 1;
inline constexpr int kDocTemplateApp = 2;

class CquorinAppServices {
  public:
    virtual ~CquorinAppServices() = default;

    // The one settings object of the program.
    virtual CdataAppParam* GetAppParam() = 0;
    // The active translation child frame, null when none.
    virtual CquorinChildFrameApi* GetActiveChildFrame() = 0;
    // The active view of the active child frame, null when none.
    virtual CquorinView* GetActiveView() = 0;
    // The translation-memory binding: with always set whenever it exists,
    // otherwise only once its start-up has finished; null else.
    virtual CtrmAccessManage* GetTrmAccessManage(bool always) = 0;
    // The reverse-translation manager of the main frame, may be null.
    virtual CverifyTranMgrApi* GetVerifyTranMgr() = 0;
    // Whether the engine connection runs in multi-server mode.
    virtual bool IsMultiServer() = 0;
    // The platform flag: 1 on an NT-family system (always so here), read by
    // the user-folder set-up.
    virtual int GetPlatformFlag() = 0;
    // The operating-system version text filled at start-up, copied into the
    // document information record.
    virtual std::string GetOsVersionText() = 0;
    // The install folder joined with the configured help file path.
    virtual std::string GetHelpFilePath() = 0;
    // Re-arms the backup timer of every open EJ and JE document from the
    // current backup interval.
    virtual void ResetBackupTimers() = 0;
    // A new, empty document of the template in a window of its own, null
    // when the window limit forbids it or the window cannot be made.
    virtual CquorinDoc* OpenDocumentOfKind(int templateIndex) = 0;
    // The open document of template 0 or 1 (the one equal to direction) whose
    // file is the file path names (compared as canonical paths) and whose
    // file kind is kind; null when none.
    virtual CquorinDoc* FindOpenDocument(int direction, const std::string& path, int kind) = 0;
    // The number of open documents of the template.
    virtual int CountDocuments(int templateIndex) = 0;
    // Runs pending window messages; long file operations call it between
    // lines, blocks and records.
    virtual void PumpMessages() = 0;
    // Opens the file in the user's text editor without waiting; false (the
    // reason traced) when no editor could be started.
    virtual bool OpenEditor(const std::string& path) = 0;
};

namespace quorin_detail {
inline CquorinAppServices*& AppServicesSlot() {
    static CquorinAppServices* services = nullptr;
    return services;
}
}  // namespace quorin_detail

// The application registers itself (and null when it goes away). Used on the
// user-interface thread only.
inline void SetQuorinAppServices(CquorinAppServices* services) {
    quorin_detail::AppServicesSlot() = services;
}
inline CquorinAppServices* QuorinAppServices() {
    return quorin_detail::AppServicesSlot();
}
