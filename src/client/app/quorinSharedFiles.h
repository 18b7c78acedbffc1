// The program's steps with the shared-file service (the active
// CsharedFileMgr): its start at the end of start-up, the refresh of what the
// documents know of shared files, the boot check of timer 2007, the reload of
// the records on timer 2008, the download of every shared file, the save of
// the records when the main frame goes and the service's end at shutdown.
// What the steps need of the rest of the program comes through
// CquorinSharedFilesHost.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "client/modules/data/appParam/dataAppParamRecords.h"

// How far the download's copy on its worker has got, and whether the user
// stopped it: written and read across the worker and the user-interface
// thread.
class CquorinDownloadProgress {
  public:
    // The worker, before each file: false once the user has stopped.
    bool Report(std::size_t done, std::size_t total) {
        done_ = done;
        total_ = total;
        return !stopped_;
    }
    // The user-interface thread.
    void Stop() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }
    std::size_t Done() const { return done_; }
    // 0 until the first report.
    std::size_t Total() const { return total_; }

  private:
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> total_{0};
    std::atomic<bool> stopped_{false};
};

class CquorinSharedFilesHost {
  public:
    virtual ~CquorinSharedFilesHost() = default;

    // ---- Settings ----
    virtual std::string GetUserPath() = 0;
    virtual std::string GetNetSharePath() = 0;
    // [SHARED_FILES_ENV] of the settings.
    virtual DdataSharedFilesEnv GetSharedFilesEnv() = 0;

    // ---- Windows ----
    // True when a translation child frame is active and shown.
    virtual bool IsActiveChildFrameShown() = 0;
    // The start-up question about changed shared files; true for yes.
    virtual bool AskBootDownload() = 0;
    // Runs copy on a worker thread and returns its result once it has
    // ended; meanwhile the window stays responsive and shows progress (once
    // it reports a file) with a button that stops it (progress.Stop). The
    // copy touches no window.
    virtual int RunDownload(const std::function<int()>& copy,
                            CquorinDownloadProgress& progress) = 0;
    // A message through the message service (style of CmsgApi); the text is
    // shown as it is.
    virtual void ShowMessage(unsigned style, const std::string& text) = 0;

    // ---- Dictionaries of the documents ----
    // Registers the downloaded shared dictionaries of both directions.
    virtual void RegisterDownloadedDicts() = 0;
    // Makes the documents let go of their user dictionaries and send their
    // lists again (CdataAppParam::RefreshDictAll(-1)).
    virtual void RefreshDictAll() = 0;
    // The shared dictionaries take their names from their descriptions; then
    // every dictionary is checked again.
    virtual void RefreshSharedDictNamesAndCheck() = 0;

    // ---- Translation memory (nothing happens without a binding) ----
    virtual bool HasTrmBinding() = 0;
    // The binding finished its start.
    virtual bool IsTrmReady() = 0;
    virtual void RegisterSharedDBs() = 0;
    // 0 when every database was closed.
    virtual int TMCloseAllDB() = 0;
    virtual void TMReopenAllDB() = 0;
    virtual void SyncSharedDBNames() = 0;
};

class CquorinSharedFiles {
  public:
    explicit CquorinSharedFiles(CquorinSharedFilesHost& host) : host_(host) {}

    // Start-up: false when sharing is unavailable or the service does not
    // start; then the shared-file timers do not run. buildStamp names the
    // log file (SharedLogStamp). The records are read on the service's
    // worker: the timers' steps wait their turn until they are.
    bool StartSharedFileMgr(std::string_view buildStamp);
    // The documents' downloaded dictionaries and the shared memories are
    // registered. A dictionary whose shared file cannot be reached stays in
    // the documents' lists and is used from its last copy.
    void RefreshSharedFiles();
    // Timer 2007: true when the boot check is done (the timer stops); not
    // before the records are read.
    bool CheckBootDownload();
    // Timer 2008: reads the records again when another program changed them;
    // not while a download copies (the records are the copy's then) nor
    // while they are first read.
    void ReloadIfChanged();
    // Copies the shared files (all with force, else the changed ones) over
    // their download copies with the documents' dictionaries and memories
    // let go meanwhile; tells the user how it went. The copy runs on a
    // worker; a second download while one copies does nothing.
    void DownloadSharedFiles(bool force);
    bool IsDownloading() const { return downloading_; }
    // The main frame goes: the records are saved.
    void SaveOnDestroy();
    // Shutdown: the service ends.
    void Terminate();

    // The build date and time of __DATE__ and __TIME__ in a form a file name
    // can hold: "YYYYMMDD_HHMMSS"; the texts as given when they do not parse.
    static std::string SharedLogStamp(std::string_view date, std::string_view time);

  private:
    CquorinSharedFilesHost& host_;
    bool bootChecked_ = false;
    bool downloading_ = false;
};
