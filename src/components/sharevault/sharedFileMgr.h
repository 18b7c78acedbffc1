// The shared-file service: keeps download copies of network-shared user
// dictionaries (types 0 EJ, 1 JE) and translation memories (type 2) in step
// with their network files. The program reaches the one manager through
// GetInstance; none means shared files are not in use and every shared-file
// feature is skipped. Status 0 is success. The program installs its service
// with SetInstance before its main window is made and clears it after
// Terminate.
//
// DicRenamer changes the name stored in a dictionary's files. It works on
// any dictionary, shared or not, so it is reached through its own factory,
// independent of the manager.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/sharevault/sharedFileElement.h"
#include "components/sharevault/sharedFileInfo.h"

class CsharedFileMgr {
  public:
    // Types of shared file.
    static constexpr int kTypeDictEJ = 0;
    static constexpr int kTypeDictJE = 1;
    static constexpr int kTypeTransMem = 2;
    // CheckWritePermission: the file has no administrators yet; writing is
    // allowed.
    static constexpr int kPermissionNoAdmin = -7961;
    // CanOpen access for writing and for reading.
    static constexpr int kAccessWrite = 17;
    static constexpr int kAccessRead = 32;
    // Milliseconds WaitForAccess waits before a shared file is given up.
    static constexpr int kAccessWaitMs = 6000;
    // DownloadAll stopped by its caller.
    static constexpr int kStatusCancelled = -7903;
    // DownSyncWithNetPath stopped by the user.
    static constexpr int kStatusStopped = -1;
    // OpenIniFile: the administrator-information file is read and others
    // may not write it while the hold lives.
    static constexpr int kIniShareDenyWrite = 0x20;

    // A hold that keeps other clients from opening a shared file while it
    // lives.
    class OpenLocker {
      public:
        virtual ~OpenLocker() = default;
    };

    class DicRenamer {
      public:
        using Factory = std::function<std::unique_ptr<DicRenamer>(std::string_view systemFolder,
                                                                  std::string_view workFolder)>;

        virtual ~DicRenamer() = default;
        // Stores the name in the dictionary's files; 0 on success.
        virtual int Rename(int type, std::string_view path, std::string_view name) = 0;

        // A renamer on the system folder of the direction and the work
        // folder; null when no dictionary library is installed.
        static std::unique_ptr<DicRenamer> Create(std::string_view systemFolder,
                                                  std::string_view workFolder);
        // Installs the library's factory; an empty factory removes it.
        static void SetFactory(Factory factory);
    };

    virtual ~CsharedFileMgr() = default;

    // The active service, or null when shared files are not in use.
    static CsharedFileMgr* GetInstance();
    // Installs (or, with null, clears) the active service. The caller keeps
    // ownership and clears it before the service goes away.
    static void SetInstance(CsharedFileMgr* mgr);

    // Off: every shared-file feature is skipped.
    virtual bool IsSharingAvailable() const = 0;

    // ---- Start and end ----
    // Readies the service; true when it can serve. Sets the started state.
    virtual bool Initialize() = 0;
    // The started state: Initialize succeeded and Terminate has not run.
    virtual bool IsInitialized() const = 0;
    // The user's own folder (ending with "/"): download copies are made in
    // a folder of their own below it (GetDownloadFolderPath), and no network
    // file of a record may lie inside it.
    virtual void SetDownloadRootPath(std::string_view folder) = 0;
    // Where the service keeps its records and its log (a folder ending
    // with "/").
    virtual void SetEnvRootPath(std::string_view folder) = 0;
    // The log of the service's failures; without one nothing is logged.
    virtual void SetLogFile(std::string_view path) = 0;
    // Reads the records; false when they could not be read (the service then
    // has none, or keeps what it had on a reload).
    virtual bool LoadFromDBIni() = 0;
    // LoadFromDBIni for the program's start, which need not wait for it: a
    // service may read the records on a worker of its own and return at
    // once, every call that needs them then waiting until they are read.
    // done gets LoadFromDBIni's answer, on the thread that read them.
    virtual void StartLoadFromDBIni(const std::function<void(bool read)>& done) {
        done(LoadFromDBIni());
    }
    // True while a load StartLoadFromDBIni began is under way: a step that
    // can come back later need not wait for it.
    virtual bool IsLoading() const { return false; }
    // Writes the records; false when they could not be written (the previous
    // records file stays as it was).
    virtual bool SaveToDBIni() = 0;
    // True when another program changed the records since this service last
    // read or wrote them.
    virtual bool IsNeedReloadDB() = 0;
    // Reads the records again; on failure the records in memory stay.
    virtual bool ReloadFromDBIni() = 0;
    // Ends the service: it keeps no records and is no longer started.
    virtual void Terminate() = 0;

    // ---- Polling ----
    // True when the network file of some record (of the type) is newer than
    // its download copy. Records whose network file is gone do not count.
    virtual bool CheckModifiedAll() = 0;
    virtual bool CheckModifiedWithInfoType(int type) = 0;

    // ---- Download of every record ----
    struct DownloadAllOptions {
        // Every record, not only those whose network file changed.
        bool force = false;
        // False leaves the translation memories' copies as they are (the
        // program could not close them).
        bool memories = true;
        // Told before each file (done of total); false stops the download.
        std::function<bool(std::size_t done, std::size_t total)> progress;
    };
    // Copies the network files over their download copies. 0 when every
    // chosen file was copied; else the first failure's status (kStatusCancelled
    // when progress stopped it) with the records that were not copied in
    // failed. Each failure is logged.
    virtual int DownloadAll(const DownloadAllOptions& options,
                            std::vector<DsharedFileInfo>* failed) = 0;

    // ---- Records ----
    virtual std::vector<DsharedFileInfo> ExtractInfoByType(int type) const = 0;
    // The records of types 0, 1 and 2, in this order.
    std::vector<DsharedFileInfo> GetAllInfo() const;
    // Copies the record of the network (download) path into info; false
    // when there is none.
    bool GetInfoFromNetPath(int type, std::string_view path, DsharedFileInfo* info);
    bool GetInfoFromDownloadPath(int type, std::string_view path, DsharedFileInfo* info);
    bool IsRegisteredFromNetPath(int type, std::string_view path);
    // Drops the record of the network path of info.
    bool RemoveInfo(const DsharedFileInfo& info);
    virtual DsharedFileInfo* ElementInfoFromNetPath(int type, std::string_view path) = 0;
    virtual bool RemoveInfoFromNetPath(int type, std::string_view netPath) = 0;
    virtual bool RemoveInfoFromDownloadPath(int type, std::string_view downloadPath) = 0;
    // The record whose download copy is at path, or null. The record stays
    // the manager's; it is valid until the manager's records next change.
    virtual DsharedFileInfo* ElementInfoFromDownloadPath(int type, std::string_view path) = 0;
    virtual bool IsRegisteredFromDownloadPath(int type, std::string_view path) const = 0;
    // Registers a record; false when the manager refused it.
    virtual bool AddInfo(const DsharedFileInfo& info) = 0;
    // Records the network file's current modification time as the one the
    // download copy was made from.
    virtual bool UpdateModTimeWithNetPath(int type, std::string_view netPath) = 0;

    // ---- Files ----
    // True when the network file is newer than its download copy.
    virtual bool CheckModifiedWithNetPath(int type, std::string_view netPath) = 0;
    virtual bool IsExist(int type, std::string_view path) const = 0;
    // The element of a download path (null when none is registered).
    virtual std::unique_ptr<CsharedFileElement> CreateElmObjFromDownloadPath(
        int type, std::string_view path) = 0;
    // The elements of every record of the type; a record whose element
    // cannot be made is left out.
    std::vector<std::unique_ptr<CsharedFileElement>> GetAllInfoElements(int type);
    // A hold on the file with the access; null with the status when refused.
    virtual std::unique_ptr<OpenLocker> CreateOpenLocker(int type, std::string_view path,
                                                         int access, int* status) = 0;
    // True when the file has the service's description file beside it (it
    // is a downloaded shared file).
    virtual bool IsExistIniFile(int type, std::string_view path) const = 0;
    // Copies the network file to its download place; status.
    virtual int Download(int type, std::string_view netPath, std::string& downloadPath,
                         int flag) = 0;
    // Copies the network file of a record over its download copy: 0 done,
    // kStatusStopped when the user stopped it, else the failure's status.
    virtual int DownSyncWithNetPath(int type, std::string_view netPath, int flag) = 0;
    // Where the download copies of the type are made (ends with "/").
    virtual std::string GetDownloadFolderPath(int type) const = 0;
    // Makes that folder when missing; false when it cannot be made.
    virtual bool CreateDownloadDirIfNeed(int type) = 0;
    virtual bool DeleteFiles(int type, std::string_view path) = 0;
    // True when the file can be opened with the access (kAccessWrite...).
    virtual bool CanOpen(int type, std::string_view path, int access, int flag) = 0;

    // ---- Paths ----
    // The extensions of the files that make one shared file of the type
    // (at least one): ".udc" for EJ dictionaries, ".jdc" for JE
    // dictionaries, ".tmdb" for translation memories.
    static std::vector<std::string> GetExtArrayByType(int type);
    // The extension of the administrator-information file beside a shared
    // file (".ini").
    static std::string GetIniExtByType(int type);
    static std::string AppendExtToPath(std::string_view path, std::string_view ext);
    // The path without the extension of its shared-file type.
    virtual std::string RemoveExtFromPath(std::string_view path) const = 0;
    // The path's file name under another folder (ending with "/").
    static std::string SwapDirectory(std::string_view path, std::string_view folder);
    // A network path: "//server/share/...".
    static bool IsUNCPath(std::string_view path);
    // The network path of a local path; false when the path is not on a
    // network share or in a folder of this computer a team shares (another
    // user's, or one writable by a group not the user's own).
    virtual bool Local2UNCPath(std::string_view path, std::string& netPath) const = 0;
    // The local path of a network path on this computer; false when the
    // share is not on this computer.
    virtual bool UNC2LocalPath(std::string_view netPath, std::string& path) const = 0;
    // The text after the last "/" of the path.
    static std::string GetLastPathElement(std::string_view path);
    // Makes path free: when a file of the type (or its administrator file)
    // is there, "_1", "_2", ... is appended to the name until none is.
    // False when no free name is found.
    bool RenameFileIfExistSameName(int type, std::string& path) const;
    // The word for the type: form 0 names the kind ("英日辞書", "日英辞書",
    // "翻訳メモリ"), form 1 the thing ("辞書", "翻訳メモリ"); Shift-JIS.
    static std::string GetInfoTitleByType(int type, int form);

    // ---- Other clients ----
    // How a notice by name ("VN_BROADCAST_CLOSE_ALL_USER_DICT", ...) reaches
    // the other running programs; the program sets it. Without one, nothing
    // is sent.
    void SetBroadcaster(std::function<void(std::string_view name)> broadcaster) {
        broadcaster_ = std::move(broadcaster);
    }
    // Asks every client to close its user translation memories.
    virtual void BroadcastCloseAllUserTMDB() = 0;
    // Asks every client to close its user dictionaries before one is
    // written. A service without a channel to the other clients has nothing
    // to send: their holds are what keeps them off.
    virtual void BroadcastCloseAllUserDict() {}
    // Waits up to timeoutMs for no other client to use the file.
    virtual bool WaitForAccess(int type, std::string_view path, int flag, int timeoutMs) = 0;
    virtual void ShowErrorMessageForAnotherClientUsing(int type, std::string_view title,
                                                       std::string_view path) = 0;

    // ---- Rights and failures ----
    virtual std::string GetErrorMessage(int status, int kind) const = 0;
    // 0 may write, kPermissionNoAdmin may write, anything else may not.
    virtual int CheckWritePermission(int type, std::string_view path) = 0;
    virtual std::string GetWritePermissionErrorMessage(int status) const = 0;
    // The user becomes the first administrator of the shared file (its
    // administrator-information file is written); status.
    virtual int CreateIniFile(int type, std::string_view path) = 0;
    // The administrator keys of the shared file, in order; status.
    virtual int GetAdminInfoArray(int type, std::string_view path,
                                  std::vector<std::string>* admins) = 0;
    // Replaces the administrator keys of the shared file; status. Refused
    // while another client holds the file through OpenIniFile.
    virtual int UpdateAdminInfo(int type, std::string_view path,
                                const std::vector<std::string>& admins) = 0;
    // A hold on the administrator-information file (kIniShareDenyWrite: no
    // other client may rewrite it while the hold lives); null when the file
    // cannot be held.
    virtual std::unique_ptr<OpenLocker> OpenIniFile(int type, std::string_view path, int mode) = 0;
    // Appends a line to the service's error log.
    virtual void WriteErrorLog(std::string_view source, int line, int status, std::string_view text,
                               int kind) = 0;

  protected:
    void Broadcast(std::string_view name) const {
        if (broadcaster_) {
            broadcaster_(name);
        }
    }

  private:
    std::function<void(std::string_view name)> broadcaster_;
};
