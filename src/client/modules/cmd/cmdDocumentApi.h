// What the commands ask of an open bilingual document: its name, direction
// and file kind, its modified state, its store, pane and frame, and opening,
// inserting and saving files through it. The document implements it; the
// commands see nothing else of it.
#pragma once

#include <string>
#include <string_view>

struct DfileOpenRequest;
class CdataNBase;
class CeditNEditBase;
class CquorinChildFrameApi;

class CcmdDocumentApi {
  public:
    virtual ~CcmdDocumentApi() = default;

    // 0 English to Japanese, 1 Japanese to English.
    virtual int GetDirection() const = 0;
    // The kind the document was last opened or saved as; 0 for none.
    virtual int GetFileKind() const = 0;
    virtual const std::string& GetPathName() const = 0;
    // addToRecent also puts the path on the recently used list.
    virtual void SetPathName(std::string_view path, bool addToRecent) = 0;
    virtual const std::string& GetTitle() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified) = 0;

    virtual CeditNEditBase* GetEditPane() const = 0;
    virtual CdataNBase* GetStore() const = 0;
    // The frame of the document's view; null without a view.
    virtual CquorinChildFrameApi* GetChildFrame() const = 0;
    // Empties the store and resets the panes; false without a view.
    virtual bool ClearContents() = 0;
    virtual void ActivateFrame() = 0;

    // By the request's file kind (0: what the file says), reading its
    // source: 1 opened or inserted, 0 refused or failed (the store is left
    // as it was), kDocOpenStopped when the user stopped the read (the store
    // is left as it was and nothing was shown). The document is named after
    // the request's path.
    static constexpr int kDocOpenStopped = -1;
    virtual int OnOpenDocument(const DfileOpenRequest& request) = 0;
    virtual int OnInsertDocument(const DfileOpenRequest& request) = 0;
    // By the settings' current file kind: 1 saved, 0 refused or failed.
    virtual int SaveByKind(std::string_view path) = 0;
    // The HTML marking flag and character-set name of a web-page save.
    virtual void SetHtmlMarking(int marking) = 0;
    virtual void SetCharsetName(std::string_view name) = 0;
    // Restarts the backup timer for the path; writeNow writes a backup at
    // once.
    virtual void SetBackupTimer(std::string_view path, bool writeNow) = 0;
    // Asks whether to recover each backup a run that ended without closing
    // left for the path (empty: an untitled document); 1 when one was.
    virtual int OfferLeftoverBackups(std::string_view path) = 0;
    // Writes the clipboard's text into the file; 1 written.
    virtual short trmCopyClipToFile(std::string_view path) = 0;
};
