// The shared-file service over plain folders: a network share is a folder
// the clients can all reach (a mounted share), download copies live under
// the user's own folder. A network path is written in the UNC form "//" + the
// share's absolute path ("//mnt/team/dict"), which the system reads as the
// same folder; UNC2LocalPath gives the plain form back, and Local2UNCPath
// gives the UNC form of a path on a network file system (NFS, SMB, AFS,
// Ceph). Each shared file is its file (path + the type's extension) with an
// administrator-information file beside it (path + ".ini", section [Admin]:
// Count and the keys Admin1..AdminN, see CadminInfoParser). A file without
// one, or one whose list is empty, has no administrators
// (kPermissionNoAdmin); otherwise the user may write the file when the list
// holds the user's own key and the files are writable. A file that cannot be
// read or is damaged (no count of plain digits, a hole in the list, a key of
// bad form) gives no right. A client that changes a shared file holds it through a
// lock file (path + ".lock"), created exclusively, so that a second client
// sees it in use; the administrator-information file is held the same way.
// A lock file whose holder is gone is taken over; another user's is not
// (kStatusForeignLock, see CsharedFolderLock).
//
// The records (network path, download path, title, the network file's time
// when the copy was made) are kept in "shared.ini" in the environment folder
// (at first the user's own folder). Another program's change of that file is
// seen by IsNeedReloadDB; a save takes the file's lock, takes in what
// another program wrote since this one read the file and adds this
// program's own changes, so no program's records are lost. A records file that
// cannot be parsed, or is larger than kMaxRecordsFileBytes, is renamed to
// "shared.ini.damaged" before anything replaces it (never copied: it may be
// a hard link to a file of the user's); one that is no file (a link, a fifo)
// is left as it is, and no records are written in its place.
// The program's start reads the records on a worker (StartLoadFromDBIni):
// the service is the worker's until the records are read, and every call
// that touches them or what the load reads waits for that first.
// The environment folder may be a team's share, so the records are untrusted
// whoever wrote them: CsharedPathGuard says which paths of a
// record are followed, and download copies live in a folder of their own
// ("shared/" in the user's own folder). Copies are streamed, never read
// whole. Made with sharing unavailable, the service is there but every
// caller skips it.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "components/sharevault/sharedFileMgr.h"
#include "components/sharevault/sharedPathGuard.h"
#include "components/sharevault/sharedRecordList.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

class CmsgApi;

class CsharedFolderMgr : public CsharedFileMgr {
  public:
    // Statuses.
    static constexpr int kStatusIo = -7900;
    static constexpr int kStatusInUse = -7901;
    static constexpr int kStatusNoRecord = -7902;
    // The user's own administrator key is not available.
    static constexpr int kStatusNoOwnKey = -7904;
    // The administrator-information file cannot be read or is damaged.
    static constexpr int kStatusAdminInfo = -7905;
    // The network file cannot be reached: the share is not mounted or the
    // file was moved or deleted. The copy stays as it was.
    static constexpr int kStatusNetFileGone = -7906;
    // Another user's lock file is beside the file: it is refused, never
    // taken over, until its owner removes it.
    static constexpr int kStatusForeignLock = -7907;
    // A download refused before it began: the network file is larger than
    // a copy of its kind may be, or the copies' disk has no room for it.
    static constexpr int kStatusTooLarge = -7908;
    static constexpr int kStatusNoRoom = -7909;
    static constexpr int kNoRightDict = -7966;
    static constexpr int kNoRightTransMem = -7965;

    // The folder of the download copies below the user's own folder.
    static constexpr const char* kCopiesFolder = "shared/";
    // The most a records file and an administrator-information file hold:
    // both lie where another user may write, and a larger one (a sparse file
    // of a terabyte) is damaged, never read whole. The program writes
    // neither larger.
    static constexpr size_t kMaxRecordsFileBytes = size_t{8} << 20;
    static constexpr size_t kMaxAdminFileBytes = size_t{2} << 20;
    // The most a download copy of each kind holds: a network file is
    // anyone's on the team to make as large as they like (a sparse file of a
    // terabyte), so a larger one is refused, as is one that would leave the
    // copies' disk less than kKeepFreeBytes. No dictionary or memory the
    // program makes comes near either bound.
    static constexpr uint64_t kMaxDictionaryCopyBytes = uint64_t{2} << 30;
    static constexpr uint64_t kMaxMemoryCopyBytes = uint64_t{16} << 30;
    static constexpr uint64_t kKeepFreeBytes = plat::kKeepFreeBytes;

    // ownFolder is the user's own folder, ending with "/". messages may be
    // null (nothing shown).
    CsharedFolderMgr(std::string ownFolder, bool sharingAvailable, CmsgApi* messages);
    // Waits for a load under way, stopped first.
    ~CsharedFolderMgr() override;
    CsharedFolderMgr(const CsharedFolderMgr&) = delete;
    CsharedFolderMgr& operator=(const CsharedFolderMgr&) = delete;

    // Where the messages of the service are shown (null: nowhere).
    void SetMessages(CmsgApi* messages) { messages_ = messages; }

    // The file of a shared path (path + the type's extension).
    static std::string FileOf(int type, std::string_view path);
    // The administrator-information file of a shared path.
    static std::string IniFileOf(int type, std::string_view path);
    // A record keeps two file times: slot 0 the network file's when the copy
    // was made, slot 1 the copy's when it was last recorded; each as seconds
    // (m_reserved[slot]) and nanoseconds (m_reserved[slot + 2]), 0 when the
    // file was missing.
    static void KeepTime(DsharedFileInfo* info, int slot, const std::string& file);
    // The same with the file's status as taken (none: the file was missing).
    static void KeepTime(DsharedFileInfo* info, int slot, const plat::FileStatus* status);
    static bool SameTime(const DsharedFileInfo& info, int slot, const std::string& file);
    static bool SameTime(const DsharedFileInfo& info, int slot, const plat::FileStatus* status);
    // Keeps in slot 0 the time of the record's network file as it is now
    // (NetFileStatus): none for a file gone or refused.
    void KeepNetTime(DsharedFileInfo* info, const CsharedPathGuard::NetFolder* held = nullptr);
    // The status of the record's network file as it is now, taken on a
    // descriptor opened in its folder as held (held, when it holds one; else
    // held and judged now), never by its path; false for a file gone or
    // refused (see CsharedPathGuard::NetFolder::OpenFile).
    bool NetFileStatus(const DsharedFileInfo& info, const CsharedPathGuard::NetFolder* held,
                       plat::FileStatus* status);

    bool IsSharingAvailable() const override { return sharingAvailable_; }
    // Makes the download and environment folders when missing.
    bool Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    // The user's own folder; the copies go to its kCopiesFolder.
    void SetDownloadRootPath(std::string_view folder) override;
    void SetEnvRootPath(std::string_view folder) override;
    void SetLogFile(std::string_view path) override {
        WaitForLoad();
        logFile_ = path;
    }
    // The program's end stops a load or reload of the records under way
    // (stop is a signal's flag, set when not 0; null for none): a stopped
    // load takes no record and replaces nothing, a stopped reload keeps the
    // records there were.
    void SetStop(const volatile std::sig_atomic_t* stop) {
        WaitForLoad();
        stop_ = stop;
    }
    bool LoadFromDBIni() override;
    // The load on a worker of the service's own; a load under way is
    // waited for first.
    void StartLoadFromDBIni(const std::function<void(bool read)>& done) override;
    bool IsLoading() const override { return loading_; }
    bool SaveToDBIni() override;
    bool IsNeedReloadDB() override;
    bool ReloadFromDBIni() override;
    void Terminate() override;

    bool CheckModifiedAll() override;
    bool CheckModifiedWithInfoType(int type) override;
    int DownloadAll(const DownloadAllOptions& options,
                    std::vector<DsharedFileInfo>* failed) override;

    std::vector<DsharedFileInfo> ExtractInfoByType(int type) const override;
    DsharedFileInfo* ElementInfoFromNetPath(int type, std::string_view path) override;
    DsharedFileInfo* ElementInfoFromDownloadPath(int type, std::string_view path) override;
    bool IsRegisteredFromDownloadPath(int type, std::string_view path) const override;
    bool AddInfo(const DsharedFileInfo& info) override;
    bool RemoveInfoFromNetPath(int type, std::string_view netPath) override;
    bool RemoveInfoFromDownloadPath(int type, std::string_view downloadPath) override;
    bool UpdateModTimeWithNetPath(int type, std::string_view netPath) override;

    bool CheckModifiedWithNetPath(int type, std::string_view netPath) override;
    bool IsExist(int type, std::string_view path) const override;
    bool IsExistIniFile(int type, std::string_view path) const override;
    int Download(int type, std::string_view netPath, std::string& downloadPath, int flag) override;
    int DownSyncWithNetPath(int type, std::string_view netPath, int flag) override;
    std::string GetDownloadFolderPath(int) const override { return guard_.CopiesFolder(); }
    bool CreateDownloadDirIfNeed(int type) override;
    bool DeleteFiles(int type, std::string_view path) override;
    bool CanOpen(int type, std::string_view path, int access, int flag) override;
    std::unique_ptr<CsharedFileElement> CreateElmObjFromDownloadPath(
        int type, std::string_view path) override;
    std::unique_ptr<OpenLocker> CreateOpenLocker(int type, std::string_view path, int access,
                                                 int* status) override;

    std::string RemoveExtFromPath(std::string_view path) const override;
    bool Local2UNCPath(std::string_view path, std::string& netPath) const override;
    bool UNC2LocalPath(std::string_view netPath, std::string& path) const override;

    // The lock files are what other clients see of each other; the notices
    // go through the program's broadcaster.
    void BroadcastCloseAllUserTMDB() override { Broadcast("VN_BROADCAST_CLOSE_ALL_USER_TMDB"); }
    void BroadcastCloseAllUserDict() override { Broadcast("VN_BROADCAST_CLOSE_ALL_USER_DICT"); }
    bool WaitForAccess(int type, std::string_view path, int flag, int timeoutMs) override;
    void ShowErrorMessageForAnotherClientUsing(int type, std::string_view title,
                                               std::string_view path) override;

    int CheckWritePermission(int type, std::string_view path) override;
    std::string GetWritePermissionErrorMessage(int status) const override;
    std::string GetErrorMessage(int status, int kind) const override;
    void WriteErrorLog(std::string_view source, int line, int status, std::string_view text,
                       int kind) override;
    int CreateIniFile(int type, std::string_view path) override;
    int GetAdminInfoArray(int type, std::string_view path,
                          std::vector<std::string>* admins) override;
    int UpdateAdminInfo(int type, std::string_view path,
                        const std::vector<std::string>& admins) override;
    std::unique_ptr<OpenLocker> OpenIniFile(int type, std::string_view path, int mode) override;

    // What the service follows of records, and the copies' folder.
    const CsharedPathGuard& Guard() const { return guard_; }
    // Makes the copies' folder (the user's alone) when missing.
    bool MakeCopiesFolder();
    // Streams the network file over the download copy, through the network
    // file's folder held and judged once (CsharedPathGuard::HoldNetFolder);
    // nothing to do for a copy that is the network file itself. 0 or, logged
    // with the file's name, kStatusNetFileGone, kStatusTooLarge,
    // kStatusNoRoom or kStatusIo (also for a network file that is no file
    // of its own, see CsharedPathGuard::NetFolder::OpenFile): the caller
    // names the file in its message, as the copy may run on a worker thread.
    // seen: as CsharedPathGuard::HoldNetFolder's, for a copy of many.
    // fetched, when given, is the status of the network file the copy was
    // made from (taken on the descriptor it was read through), for its time.
    // unlessKept, when given, is the record of the copy: a network file
    // opened with the time it keeps (slot 0) is the one copied already, and
    // is not copied again over a copy the user may have changed since.
    int FetchCopy(int type, const std::string& netPath, const std::string& copyPath,
                  CsharedPathGuard::FolderVerdicts* seen = nullptr,
                  plat::FileStatus* fetched = nullptr, const DsharedFileInfo* unlessKept = nullptr);
    // CsharedPathGuard::HoldNetFolder for the work on netPath's files: 0,
    // or logged, kStatusIo for a folder refused and kStatusNetFileGone for
    // one not reachable.
    int HoldNetFolder(int type, const std::string& netPath, CsharedPathGuard::NetFolder* net,
                      CsharedPathGuard::FolderVerdicts* seen = nullptr);
    // Opens the network file of netPath in its held folder for a copy
    // (CsharedPathGuard::NetFolder::OpenFile): 0, or the status of
    // FetchCopy, logged.
    int OpenNetFile(int type, std::string_view netPath, const CsharedPathGuard::NetFolder& net,
                    int* fd);
    // Copies the network file of netPath, opened as source by OpenNetFile,
    // over the file of the user's own held folder, within the bounds of a
    // copy of its kind: 0 or the status of FetchCopy.
    int CopyFromShare(int type, std::string_view netPath, int source, const plat::HeldFolder& own,
                      std::string_view name);

  private:
    // Waits until a load on the worker has ended: the records and the
    // records file's state are then this thread's.
    void WaitForLoad() const;
    // LoadFromDBIni and SaveToDBIni without WaitForLoad, for the worker.
    bool LoadRecords();
    bool SaveRecords();
    std::string RecordsFile() const;
    // IsNeedReloadDB on the records file of the environment folder held.
    bool ChangedIn(const plat::HeldFolder& env) const;
    // Reads the records file into records; false when it cannot be read or
    // holds a damaged or refused record (the good ones are in records).
    // setAside, when given, tells whether a damaged file was renamed aside;
    // held, when given, is the environment folder already held (a save's).
    // With stopped given the read looks at the stop between records and,
    // stopped, sets it and takes, remembers and sets aside nothing.
    bool ReadRecords(std::vector<DsharedFileInfo>* records, bool* setAside = nullptr,
                     const plat::HeldFolder* held = nullptr, bool* stopped = nullptr);
    // Remembers the records file's time and size as read or written (file;
    // none when there was no file), and the records it holds (known false:
    // the file holds more, the next save writes).
    void RememberRecordsFile(const std::vector<DsharedFileInfo>& records, bool known,
                             const plat::FileStatus* file);
    // True when the record's network file exists and is not the one its
    // copy was made from.
    bool IsNewer(const DsharedFileInfo& info) const;
    // CheckWritePermission on the files of a network file's held folder.
    int WritePermissionIn(int type, const CsharedPathGuard::NetFolder& net);
    // The status of a copy from the share of netPath's file that met the
    // system's error, logged with the file's name when it failed.
    int CopyStatus(int type, std::string_view netPath, int error);
    // GetAdminInfoArray on the ".ini" file of a held folder.
    int AdminInfoIn(int type, const plat::HeldFolder& folder, const std::string& name,
                    std::vector<std::string>* admins);

    // Set by tests alone (through their SharedFolderMgrSeam): runs as a load
    // begins, before the records file is read.
    friend struct SharedFolderMgrSeam;
    static inline std::function<void()> beforeLoad_;

    CsharedPathGuard guard_;
    std::string envFolder_;
    std::string logFile_;
    bool sharingAvailable_;
    bool initialized_ = false;
    // After Terminate the records are gone and are never written.
    bool terminated_ = false;
    // The records file was read (or written) in the environment folder: a
    // records file never read is not replaced by records made without it.
    bool read_ = false;
    const volatile std::sig_atomic_t* stop_ = nullptr;
    // Set by Terminate and the destructor: a load under way stops as the
    // program's end stops it.
    std::atomic<bool> abandon_{false};
    // The worker of StartLoadFromDBIni, joined under joining_ (a copy on a
    // worker may ask for the records too).
    mutable std::thread loader_;
    mutable std::mutex joining_;
    std::atomic<bool> loading_{false};
    CmsgApi* messages_;
    // The foreign lock file the last WaitForAccess met, and its owner, for
    // the message that follows it.
    std::string foreignLock_;
    CsharedRecordList records_;
    // The records as last read or written, and the records file's time and
    // size then (-1: it did not exist).
    std::optional<std::string> knownText_;
    // The records as last read or written, what this program's changes are
    // measured against when another program changed the file meanwhile.
    std::vector<DsharedFileInfo> base_;
    int64_t knownTimeNs_ = -1;
    uint64_t knownSize_ = 0;
};
