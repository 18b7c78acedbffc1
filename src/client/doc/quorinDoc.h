// The bilingual document of one translation window. The sentences live in
// the store of its first view's editor pane; the document decides how a
// file is opened, inserted and saved by its file kind, keeps the automatic
// backup until the work is safe, knows whether it holds unsaved changes and
// asks before they are lost, connects its frame to the engine, and offers
// scripts its automation members as plain methods.
//
// A document without a view (or whose view is a print preview or has no
// editor pane) does nothing and reports failure. The toolkit's document
// class wraps this one; nothing here knows a window.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/doc/quorinBackupFile.h"
#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/data/io/dataFileKind.h"

class CdataAppParam;
class CdataDocParam;
class CdataNBase;
class CdataNIo;
class CdataNativeFileDocument;
class CeditNEditBase;
class CmsgApi;
class CquorinChildFrameApi;
class CquorinDocHostApi;
class CquorinDocOpenRead;
class CquorinDocViewApi;

class CquorinDoc : public CcmdDocumentApi {
  public:
    // direction: 0 English to Japanese, 1 Japanese to English.
    CquorinDoc(CdataAppParam& app, int direction);
    virtual ~CquorinDoc();
    CquorinDoc(const CquorinDoc&) = delete;
    CquorinDoc& operator=(const CquorinDoc&) = delete;

    // ---- Wiring (the toolkit's document sets these) ----
    // The first view; null when the document has none.
    void SetView(CquorinDocViewApi* view) { view_ = view; }
    CquorinDocViewApi* GetView() const { return view_; }
    void SetHost(CquorinDocHostApi* host) { host_ = host; }
    // Messages go to this service; without one, to the main frame's.
    void SetMsgApi(CmsgApi* messages) { msg_ = messages; }

    int GetDirection() const override { return direction_; }
    CdataAppParam& GetAppParam() const { return app_; }
    // The kind the document was last opened or saved as; 0 for none.
    int GetFileKind() const override { return fileKind_; }
    const std::string& GetPathName() const override { return path_; }
    // The path the document saves to; the title becomes its file name.
    // addToRecent puts it on the recently used list unless it is a backup
    // or temporary file ("$" name, ".tmp") or cannot be read.
    void SetPathName(std::string_view path, bool addToRecent) override;
    const std::string& GetTitle() const override { return title_; }
    void SetTitle(std::string_view title) override { title_ = title; }

    // ---- Modification ----
    // True after any change of the store that is not yet saved.
    bool IsModified() const override;
    void SetModifiedFlag(bool modified) override;

    // ---- The store of the first view ----
    CeditNEditBase* GetEditPane() const override;
    CdataNBase* GetStore() const override;
    CquorinChildFrameApi* GetChildFrame() const override;
    bool ClearContents() override;
    // The document parameters of the view's frame; null when none.
    CdataDocParam* GetDocParam() const;

    // ---- Open and insert by the request, save by the settings' current file kind ----
    // A new, empty document: loads the find history when it is the first
    // window of its direction, and arms the backup timer with no path.
    int OnNewDocument();
    // 1 opened, 0 refused or failed; a refused or failed open leaves the
    // store as it was.
    int OnOpenDocument(const DfileOpenRequest& request) override;
    // The open of the request's file as kind (KindToOpen, looked up once by
    // the caller); joins the read the window's open started
    // (CquorinDocOpenRead::Start) instead of starting one, when given.
    int OnOpenDocument(const DfileOpenRequest& request, int kind,
                       std::unique_ptr<CquorinDocOpenRead> started);
    // 1 inserted, 0 otherwise; a failed insert leaves the store as it was.
    int OnInsertDocument(const DfileOpenRequest& request) override;
    // Saves by the current file kind; on success the modified flag is
    // cleared when the file holds the whole document (native kinds).
    int OnSaveDocument(std::string_view path);
    // 1 saved, 0 failed; every writer's failure is a failure.
    int SaveByKind(std::string_view path) override;

    // ---- Commands of the document ----
    // Save (57603): writes the native file at the document's path, or runs
    // Save As when the document has no native path. 1 saved.
    int Save();
    bool IsSaveEnabled() const;
    // Save As (57604) and Insert (36000) through the file commands.
    bool IsSaveAsEnabled() const;
    void SaveAs();
    void InsertFile();
    // File properties (36001).
    void ShowProperties();

    // ---- Closing ----
    // Whether the window may close now: a running translation or reverse
    // translation is offered to be stopped and keeps the window
    // open; unsaved changes are offered to be saved (Yes saves and closes
    // only when the save succeeded, No closes, Cancel keeps the window).
    bool SaveModified();
    // The window closes: the run state is cleared, the find history kept,
    // and the backup file deleted.
    void OnCloseDocument();
    // Gives back the translation run slot the window took when it was
    // activated; every window that leaves the document area calls it, also
    // one whose open was refused, since the slots bound how many windows a
    // direction may have.
    void ReleaseRunSlot();

    // ---- Backups ----
    // After a native save or an open (path) and for a new document (empty
    // path): interval below 1 stops the timer and deletes the backup;
    // otherwise the backup path is chosen anew (the old backup goes) and the
    // timer started, with a backup written at once when writeNow is set. A
    // document just saved or opened needs none until it changes.
    void SetBackupTimer(std::string_view path, bool writeNow = true) override;
    // The backup path for the document path (or the title in the work folder).
    std::string MakeBackupPath(std::string_view path);
    // Writes the store to the backup path when the document has changes; 0,
    // or the writer's failure.
    int DoBackup();
    // The timers' backup: the store's bytes are taken at once and written
    // off the window thread, so that the window answers meanwhile; its end
    // is taken at the next timer or by FinishBackupWrite. 0 when started;
    // -1 while one is under way or when there is nothing to back up to; or
    // the failure of taking the bytes.
    int BackUpInBackground();
    // Waits for a backup being written off the window thread and takes its
    // end: the changes it holds noted, a failure shown. A write refused at a
    // name someone replaced moves the backup to a free name beside it, for
    // the next pause, and is not shown: its error number is answered. 0,
    // the writer's failure, or 0 when none was under way.
    int FinishBackupWrite();
    // Called every few seconds: writes the backup of unsaved changes once
    // the store has changed since the last backup and stood still since the
    // previous call, so that a crash loses no more than the last pause.
    void BackupChanges();
    void deleteBackupFile();
    // Writes the changes to the backup and keeps it past the close, so that
    // the next open offers them back; false when no backup could be written.
    bool KeepChangesInBackup();
    const std::string& GetBackupPath() const { return backup_.GetPath(); }
    bool IsBackupRunning() const { return backupRunning_ || backupWrite_.has_value(); }
    // Opens a backup left by an earlier run in place of the document's
    // contents: the store holds it, the document is modified, and the
    // backup becomes the document's own (the next backup replaces it, a
    // clean close deletes it). 1 recovered, 0 when it cannot be read.
    int RecoverBackup(const CquorinBackupFile::Leftover& leftover);
    // Backups left beside the path (or in the work folder for an untitled
    // document) by a run that did not end cleanly, the newest first.
    std::vector<CquorinBackupFile::Leftover> LeftoverBackups(std::string_view path) const;
    // Offers each leftover backup in turn; the first the user takes is
    // recovered. 1 when one was recovered.
    int OfferLeftoverBackups(std::string_view path) override;

    // ---- Engine and tools ----
    // Connects the engine of the direction to the frame, releasing the
    // frame's previous connection, and sets up the equivalents pane.
    void ConnectEngine();
    // Writes the clipboard text to path and opens it as a text document
    // to translate it whole.
    void OpenTextPath(std::string_view path);
    // The same with the given text in place of the clipboard's.
    void OpenTextPath(std::string_view path, std::string_view text);
    // apply: the direction's named setup goes into the frame's parameters;
    // otherwise the frame's setup name becomes the direction's.
    void SyncSetupName(bool apply);
    void LookupWord(std::string_view word);
    void LookupWordSelected(std::string_view word);
    void ActivateFrame() override;

    // ---- Automation members ----
    int trpGetModified() const { return IsModified() ? 1 : 0; }
    void trpSetModified(int modified) { SetModifiedFlag(modified != 0); }
    std::string trpGetTitle() const { return title_; }
    long trpGetSentCount() const;
    // kind words: "text", "out", "csv", "html", "doc", "pdf", "rtf" (and "tmx"
    // for the dialog); flags 1 insert, 2 empty the store first.
    short trmLoad(std::string_view path, std::string_view kind, short flags);
    // kind words "trf", "out", "csv", "tra", "org", "html".
    short trmSave(std::string_view path, std::string_view kind);
    void trmClose();
    // Translates the whole document; 1 when the run ended, 0 when none started.
    short trmTranslate();
    short trmLoadPair(std::string_view sourcePath, std::string_view translationPath);
    short trmLoadLine(std::string_view path, short flags);
    short trmCopyFileToClip(std::string_view path);
    short trmCopyClipToFile(std::string_view path) override;
    short trmIsEmptyClip();
    // The eight-bit conversion override a script's owner carries (-1 none).
    void SetEightBitOverride(int value) { eightBitOverride_ = value; }

    // The HTML marking flag and character-set name of a web-page save.
    void SetHtmlMarking(int marking) override { htmlMarking_ = marking; }
    void SetCharsetName(std::string_view name) override { charsetName_ = name; }

    // Expires with the document: holders that may outlive it (the objects
    // scripts keep) ask it before every use.
    std::weak_ptr<CquorinDoc* const> Lifetime() const { return lifetime_; }

  private:
    // Gives the view the direction's find history, which the first window of
    // the direction reads from the settings.
    void LoadFindHistory();
    // The backup holds the store as it is.
    void NoteChangesKept();
    CmsgApi& Msg() const;
    // Writes text (line ends made LF) to path as a text to open in this
    // document; 0 when it cannot be written or is refused for it.
    short writeTextFile(std::string_view path, std::string_view text);
    void openAndTranslate(std::string_view path);
    // The settings' current kind for a save, detected from path when none
    // is set.
    int CurrentKind(std::string_view path);
    void ResetCurrentKind();
    // 1 opened, 0 refused or failed, kDocOpenStopped.
    int doOpenDocument(const DfileOpenRequest& request, int kind,
                       std::unique_ptr<CquorinDocOpenRead> started);
    // Converts the Office or PDF document at path to a temporary text
    // named in converted; -1 (said, unless stopped) when it cannot.
    int ConvertToText(const std::string& path, std::string* converted);
    // The native file of the store and its owners; null without a store or
    // document parameters.
    std::unique_ptr<CdataNativeFileDocument> NativeFile() const;
    int ReadNative(std::string_view path);
    int WriteNative(std::string_view path, int quiet);
    int ExportText(std::string_view path, int mode, bool html);
    void ApplyEightBitOverride();
    // A script's load: the store is emptied first when replace is set, and
    // put back as it was when the load fails. 1 loaded (document modified).
    short ScriptLoad(bool replace, const std::function<int(CdataNIo&)>& load);
    // The file kind of the document's own path; 0 for none.
    int KindOfPath(std::string_view path);
    // Both sides of the sentence are empty.
    bool IsBlankSentence(int sentence);

    CdataAppParam& app_;
    const int direction_;
    CquorinDocViewApi* view_ = nullptr;
    CquorinDocHostApi* host_ = nullptr;
    CmsgApi* msg_ = nullptr;
    int htmlMarking_ = 0;
    std::string charsetName_;
    std::string path_;
    std::string title_;
    int fileKind_ = 0;
    bool modified_ = false;
    CquorinBackupFile backup_;
    bool backupRunning_ = false;
    // A backup of the pause: its bytes were taken from the store on the
    // window thread, its file is written and held on another, so that the
    // window answers meanwhile. Nothing else touches backup_ until it ends.
    struct BackupWrite {
        std::future<int> error;
        uint32_t changes = 0;
    };
    std::optional<BackupWrite> backupWrite_;
    // Takes the end of a background backup that is done; true while one is
    // still being written.
    bool BackupWriteUnderWay();
    // The backup holds changes that were not saved: it outlives the document.
    bool keepBackup_ = false;
    // The store's change count that the backup holds (none while the backup
    // name has nothing written), and the one seen at the previous
    // BackupChanges.
    std::optional<uint32_t> backedUpChanges_;
    uint32_t seenChanges_ = 0;
    int eightBitOverride_ = -1;
    const std::shared_ptr<CquorinDoc* const> lifetime_ = std::make_shared<CquorinDoc* const>(this);
};
