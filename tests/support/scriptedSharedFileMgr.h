// Scriptable stand-ins for the shared-file service and its dictionary
// renamer: they answer from the public fields a test fills and record every
// call in order. ScopedSharedFileMgr installs a manager as the active
// service for the length of a test; ScriptedDicRenamers installs the renamer
// factory while it lives. Link the test with `sharevault`.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/sharevault/sharedFileMgr.h"

namespace testsupport {

// Stands in for the shared-file service in tests: each override reads its answer from public
// fields and most first append an entry to calls, so a test fills the fields, runs its code and
// compares the list. The record list is real state that lookups, additions and removals share,
// while file operations touch no disk. Elements made by the manager write into that same list,
// which keeps the order across both, and so they must not outlive it. Two scope objects install
// the manager and a renamer factory and pass null again when they end.
class ScriptedSharedFileMgr;

// An element of the scripted manager: answers from the manager's element
// script and records its calls in the manager's call list as
// "Element.Operation(argument)".
class ScriptedSharedFileElement : public CsharedFileElement {
  public:
    // Held by value in each element, so a test sets the manager's copy before the element is made;
    // changing it later has no effect on elements already handed out.
    struct Script {
        bool netFileExists = true;
        int writePermission = 0;
        bool changedWithDB = false;
        int downSyncStatus = 0;
        bool exclusive = true;
        bool changedDLFile = true;
        int upSyncStatus = 0;
        int rescueStatus = 0;
    };

    // The call list is kept by reference, so entries land in the manager's own list, while the
    // info and the script are the element's own copies.
    ScriptedSharedFileElement(std::vector<std::string>& calls, DsharedFileInfo info, Script script)
        : calls_(calls), info_(std::move(info)), script_(script) {}

    const DsharedFileInfo& Info() const override { return info_; }
    bool IsExistNetFile() override { return Record("IsExistNetFile", script_.netFileExists); }
    // Answers from the element's script, not from the manager's writePermission map; a test that
    // wants both to refuse has to set both.
    int CheckWritePermission() override {
        return Record("CheckWritePermission", script_.writePermission);
    }
    // Adds no entry to the call list.
    std::string GetWritePermissionErrorMessage(int status) override {
        return "no write permission (" + std::to_string(status) + ")";
    }
    bool IsChangedModTimeWithDB() override {
        return Record("IsChangedModTimeWithDB", script_.changedWithDB);
    }
    int DownSync(int flag) override {
        return Record("DownSync(" + std::to_string(flag) + ")", script_.downSyncStatus);
    }
    // Only a request with a non-zero hold can be refused: with exclusive false, hold 1 returns
    // false and hold 0 returns true. The status is -1 in both cases, because it depends on the
    // script alone. The caller must pass a valid status pointer.
    bool SharedExclusiveForNetFile(int hold, int* status) override {
        *status = script_.exclusive ? 0 : -1;
        return Record("SharedExclusiveForNetFile(" + std::to_string(hold) + ")",
                      hold == 0 || script_.exclusive);
    }
    // Reports status 0 whatever the script says; just the returned bool can be scripted.
    bool IsChangedModTimeForDLFile(int* status) override {
        *status = 0;
        return Record("IsChangedModTimeForDLFile", script_.changedDLFile);
    }
    int UpSync() override { return Record("UpSync", script_.upSyncStatus); }
    int RescueUpSync(int status) override {
        return Record("RescueUpSync(" + std::to_string(status) + ")", script_.rescueStatus);
    }
    bool UpdateModTime() override { return Record("UpdateModTime", true); }
    bool RecordModTimeForDLFile() override { return Record("RecordModTimeForDLFile", true); }
    bool ClearModTime() override { return Record("ClearModTime", true); }
    bool RemoveFromDB() override { return Record("RemoveFromDB", true); }
    // Changes the title in the element's own copy, so Info shows the new title while the manager's
    // record keeps the old one.
    bool Rename(const std::string& title) override {
        info_.m_strTitle = title;
        return Record("Rename(" + title + ")", true);
    }

  private:
    // Logs the call and passes the answer through, which lets an override be a single return
    // statement. Calls without an argument are logged without parentheses, as in "Element.UpSync",
    // unlike "Element.DownSync(1)".
    template <class T>
    T Record(const std::string& call, T answer) {
        calls_.push_back("Element." + call);
        return answer;
    }

    // A reference into the manager: an element used after its manager is gone would write to a
    // dead list.
    std::vector<std::string>& calls_;
    DsharedFileInfo info_;
    Script script_;
};

// The overrides fall into three kinds: those that work on records, those that look a path up in a
// map or set, and those that return one fixed field. Entries are written before the answer is
// worked out, so a refused or failing call shows up in the list too.
class ScriptedSharedFileMgr : public CsharedFileMgr {
  public:
    // Leaves no entry in calls, as do IsInitialized and IsLoading, so polling these states does
    // not disturb an expected call list.
    bool IsSharingAvailable() const override { return sharingAvailable; }
    // A scripted failure also leaves IsInitialized answering false, even if an earlier call had
    // succeeded.
    bool Initialize() override {
        record("Initialize", -1, "");
        initialized = initializeResult;
        return initializeResult;
    }
    bool IsInitialized() const override { return initialized; }
    void SetDownloadRootPath(std::string_view folder) override {
        record("SetDownloadRootPath", -1, folder);
    }
    void SetEnvRootPath(std::string_view folder) override { record("SetEnvRootPath", -1, folder); }
    void SetLogFile(std::string_view path) override { record("SetLogFile", -1, path); }
    // The comma operator logs the call first and then yields the scripted bool. Nothing is read,
    // so records stay as the test filled them.
    bool LoadFromDBIni() override { return record("LoadFromDBIni", -1, ""), loadResult; }
    bool SaveToDBIni() override { return record("SaveToDBIni", -1, ""), saveResult; }
    // The answer does not change after ReloadFromDBIni; a test that expects a single reload has to
    // clear needReload itself.
    bool IsNeedReloadDB() override { return record("IsNeedReloadDB", -1, ""), needReload; }
    bool ReloadFromDBIni() override { return record("ReloadFromDBIni", -1, ""), loadResult; }
    bool IsLoading() const override { return loading; }
    void Terminate() override {
        record("Terminate", -1, "");
        initialized = false;
    }
    // A path in modified counts only if some record has it as its network path, so with no records
    // the answer is false.
    bool CheckModifiedAll() override {
        record("CheckModifiedAll", -1, "");
        return std::any_of(records.begin(), records.end(), [&](const DsharedFileInfo& info) {
            return modified.count(info.m_strNetPath) != 0;
        });
    }
    bool CheckModifiedWithInfoType(int type) override {
        record("CheckModifiedWithInfoType", type, "");
        return std::any_of(records.begin(), records.end(), [&](const DsharedFileInfo& info) {
            return info.m_nType == type && modified.count(info.m_strNetPath) != 0;
        });
    }
    // Copies nothing; it plays the progress calls and then gives the scripted result. The options
    // are logged as words, for example "DownloadAll(-1,force,memories)". The failed pointer must
    // be valid, since it is written on both ways out.
    int DownloadAll(const DownloadAllOptions& options,
                    std::vector<DsharedFileInfo>* failed) override {
        record("DownloadAll", -1,
               std::string(options.force ? "force" : "changed") +
                   (options.memories ? ",memories" : ",no memories"));
        // Told before each record, as the service does; a stop leaves the
        // rest not copied.
        for (std::size_t n = 0; n < records.size(); ++n) {
            // Progress gets the zero-based index of the record about to be copied and the total,
            // and false means stop. With no records it is not called at all.
            if (options.progress && !options.progress(n, records.size())) {
                // The record just announced counts as not copied: with three records and a stop at
                // index 1, failed receives the second and third. The scripted status and failure
                // list are then ignored.
                failed->assign(records.begin() + static_cast<std::ptrdiff_t>(n), records.end());
                return kStatusCancelled;
            }
        }
        *failed = downloadAllFailed;
        return downloadAllStatus;
    }
    std::vector<DsharedFileInfo> ExtractInfoByType(int type) const override {
        record("ExtractInfoByType", type, "");
        std::vector<DsharedFileInfo> out;
        for (const DsharedFileInfo& info : records) {
            if (info.m_nType == type) {
                out.push_back(info);
            }
        }
        return out;
    }
    // The pointer leads into records itself, so changes through it are seen by later calls. Adding
    // or removing records may invalidate it.
    DsharedFileInfo* ElementInfoFromNetPath(int type, std::string_view path) override {
        record("ElementInfoFromNetPath", type, path);
        for (DsharedFileInfo& info : records) {
            if (info.m_nType == type && info.m_strNetPath == path) {
                return &info;
            }
        }
        return nullptr;
    }
    // Drops all records that match both type and path, duplicates included, and answers whether at
    // least one went.
    bool RemoveInfoFromNetPath(int type, std::string_view netPath) override {
        record("RemoveInfoFromNetPath", type, netPath);
        return std::erase_if(records, [&](const DsharedFileInfo& info) {
                   return info.m_nType == type && info.m_strNetPath == netPath;
               }) != 0;
    }
    bool RemoveInfoFromDownloadPath(int type, std::string_view downloadPath) override {
        record("RemoveInfoFromDownloadPath", type, downloadPath);
        return std::erase_if(records, [&](const DsharedFileInfo& info) {
                   return info.m_nType == type && info.m_strDownloadPath == downloadPath;
               }) != 0;
    }
    // Asks the modified set directly, so unlike CheckModifiedAll it can answer true for a path
    // that has no record; the type is only logged.
    bool CheckModifiedWithNetPath(int type, std::string_view netPath) override {
        record("CheckModifiedWithNetPath", type, netPath);
        return modified.count(std::string(netPath)) != 0;
    }
    // Paths exist unless the test lists them in missing, and the type plays no part in the answer.
    bool IsExist(int type, std::string_view path) const override {
        record("IsExist", type, path);
        return missing.count(std::string(path)) == 0;
    }
    // Gives null when no record has this type and download path; otherwise the caller owns an
    // element that works on a copy of the record.
    std::unique_ptr<CsharedFileElement> CreateElmObjFromDownloadPath(
        int type, std::string_view path) override {
        record("CreateElmObjFromDownloadPath", type, path);
        DsharedFileInfo* info = ElementInfoFromDownloadPath(type, path);
        // The lookup above has logged itself as well; its entry is taken off so that the list
        // shows one call. This relies on the lookup adding exactly one entry, on found and not
        // found alike.
        calls.pop_back();
        if (info == nullptr) {
            return nullptr;
        }
        // Passes the list by reference, and copies of the record and of the current element
        // script.
        return std::make_unique<ScriptedSharedFileElement>(calls, *info, element);
    }
    // A lockStatus of 0 yields a locker; any other value is handed out through status together
    // with null. The status pointer must be valid.
    std::unique_ptr<OpenLocker> CreateOpenLocker(int type, std::string_view path, int access,
                                                 int* status) override {
        record("CreateOpenLocker", type, std::string(path) + "," + std::to_string(access));
        *status = lockStatus;
        return lockStatus == 0 ? std::make_unique<OpenLocker>() : nullptr;
    }
    void BroadcastCloseAllUserTMDB() override { record("BroadcastCloseAllUserTMDB", -1, ""); }
    void BroadcastCloseAllUserDict() override { record("BroadcastCloseAllUserDict", -1, ""); }
    // Returns at once whatever the timeout; flag and timeout are merely logged, so a test can
    // check them without waiting.
    bool WaitForAccess(int type, std::string_view path, int flag, int timeoutMs) override {
        record("WaitForAccess", type,
               std::string(path) + "," + std::to_string(flag) + "," + std::to_string(timeoutMs));
        return accessFree;
    }
    void ShowErrorMessageForAnotherClientUsing(int type, std::string_view title,
                                               std::string_view path) override {
        record("ShowErrorMessageForAnotherClientUsing", type,
               std::string(title) + "," + std::string(path));
    }
    // Not logged; the second argument is ignored.
    std::string GetErrorMessage(int status, int) const override {
        return "shared-file error (" + std::to_string(status) + ")";
    }
    DsharedFileInfo* ElementInfoFromDownloadPath(int type, std::string_view path) override {
        record("ElementInfoFromDownloadPath", type, path);
        for (DsharedFileInfo& info : records) {
            if (info.m_nType == type && info.m_strDownloadPath == path) {
                return &info;
            }
        }
        return nullptr;
    }
    bool IsRegisteredFromDownloadPath(int type, std::string_view path) const override {
        record("IsRegisteredFromDownloadPath", type, path);
        for (const DsharedFileInfo& info : records) {
            if (info.m_nType == type && info.m_strDownloadPath == path) {
                return true;
            }
        }
        return false;
    }
    // Logs the attempt even when it is refused. Duplicates are not checked for, and growing the
    // list may invalidate pointers that the ElementInfo lookups returned earlier.
    bool AddInfo(const DsharedFileInfo& info) override {
        record("AddInfo", info.m_nType,
               info.m_strNetPath + "," + info.m_strDownloadPath + "," + info.m_strTitle);
        if (refuseAddInfo) {
            return false;
        }
        records.push_back(info);
        return true;
    }
    // Leaves the modified set alone, so the path still counts as changed afterwards unless the
    // test removes it.
    bool UpdateModTimeWithNetPath(int type, std::string_view netPath) override {
        record("UpdateModTimeWithNetPath", type, netPath);
        return true;
    }
    // Type and path must both match an entry exactly; an extension is not stripped here, so a path
    // passed with one will not match an entry stored without it.
    bool IsExistIniFile(int type, std::string_view path) const override {
        record("IsExistIniFile", type, path);
        return iniFiles.count({type, std::string(path)}) != 0;
    }
    // Makes no file and adds no record; it only names where the copy would be. With the default
    // folder, a last path element of "x.tm" gives "/download/x.tm".
    int Download(int type, std::string_view netPath, std::string& downloadPath, int flag) override {
        record("Download", type, std::string(netPath) + "," + std::to_string(flag));
        auto status = downloadStatus.find(std::string(netPath));
        // An entry of 0 counts as success, like no entry. On failure downloadPath keeps whatever
        // the caller had in it.
        if (status != downloadStatus.end() && status->second != 0) {
            return status->second;
        }
        downloadPath = downloadFolder + GetLastPathElement(netPath);
        return 0;
    }
    // Shares downloadStatus with Download, so one entry makes both fail for that network path.
    int DownSyncWithNetPath(int type, std::string_view netPath, int flag) override {
        record("DownSyncWithNetPath", type, std::string(netPath) + "," + std::to_string(flag));
        auto status = downloadStatus.find(std::string(netPath));
        return status == downloadStatus.end() ? 0 : status->second;
    }
    std::string GetDownloadFolderPath(int) const override { return downloadFolder; }
    bool CreateDownloadDirIfNeed(int type) override {
        record("CreateDownloadDirIfNeed", type, "");
        return downloadDirMade;
    }
    // Reports success without deleting or changing records, missing or iniFiles; the log entry is
    // the only trace.
    bool DeleteFiles(int type, std::string_view path) override {
        record("DeleteFiles", type, path);
        return true;
    }
    bool CanOpen(int type, std::string_view path, int access, int flag) override {
        record("CanOpen", type,
               std::string(path) + "," + std::to_string(access) + "," + std::to_string(flag));
        return unopenable.count(std::string(path)) == 0;
    }
    // Really computes its answer and is not logged. A dot counts only after the last slash:
    // "/a/b.tm" becomes "/a/b", while "/a.b/c" comes back unchanged because its dot belongs to a
    // folder.
    std::string RemoveExtFromPath(std::string_view path) const override {
        std::size_t slash = path.rfind('/');
        std::size_t dot = path.rfind('.');
        if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
            return std::string(path);
        }
        return std::string(path.substr(0, dot));
    }
    bool Local2UNCPath(std::string_view path, std::string& netPath) const override {
        record("Local2UNCPath", -1, path);
        auto found = netPaths.find(std::string(path));
        if (found == netPaths.end()) {
            return false;
        }
        netPath = found->second;
        return true;
    }
    // Searches the same map backwards by value. If two local paths share a network path, the one
    // that sorts first wins; when none matches, path is left untouched.
    bool UNC2LocalPath(std::string_view netPath, std::string& path) const override {
        record("UNC2LocalPath", -1, netPath);
        for (const auto& [local, net] : netPaths) {
            if (net == netPath) {
                path = local;
                return true;
            }
        }
        return false;
    }
    // On success the file shows up in IsExistIniFile and its administrators in GetAdminInfoArray;
    // a scripted failure changes neither.
    int CreateIniFile(int type, std::string_view path) override {
        record("CreateIniFile", type, path);
        if (createIniStatus == 0) {
            iniFiles.insert({type, std::string(path)});
            // Replaces earlier keys for this path. The map is keyed by path alone, so files of two
            // types at the same path share their administrators.
            admins[std::string(path)] = {ownKey};
        }
        return createIniStatus;
    }
    // The list is filled even when the scripted status is non-zero, and is emptied for an unknown
    // path, so old contents of out do not survive.
    int GetAdminInfoArray(int type, std::string_view path, std::vector<std::string>* out) override {
        record("GetAdminInfoArray", type, path);
        auto found = admins.find(std::string(path));
        *out = found == admins.end() ? std::vector<std::string>() : found->second;
        return adminInfoStatus;
    }
    // Logs the number of keys, not the keys; a test reads those from admins, which changes only
    // when the scripted status is 0.
    int UpdateAdminInfo(int type, std::string_view path,
                        const std::vector<std::string>& keys) override {
        record("UpdateAdminInfo", type, std::string(path) + "," + std::to_string(keys.size()));
        if (updateAdminStatus == 0) {
            admins[std::string(path)] = keys;
        }
        return updateAdminStatus;
    }
    // Governed by the same lockStatus as CreateOpenLocker, but the caller sees just null, not the
    // status.
    std::unique_ptr<OpenLocker> OpenIniFile(int type, std::string_view path, int mode) override {
        record("OpenIniFile", type, std::string(path) + "," + std::to_string(mode));
        return lockStatus == 0 ? std::make_unique<OpenLocker>() : nullptr;
    }
    int CheckWritePermission(int type, std::string_view path) override {
        record("CheckWritePermission", type, path);
        auto found = writePermission.find(std::string(path));
        return found == writePermission.end() ? 0 : found->second;
    }
    std::string GetWritePermissionErrorMessage(int status) const override {
        return "no write permission (" + std::to_string(status) + ")";
    }
    // Goes to errorLog instead of calls, as "source:line status text kind", so error reports do
    // not mix with the order of service calls.
    void WriteErrorLog(std::string_view source, int line, int status, std::string_view text,
                       int kind) override {
        errorLog.push_back(std::string(source) + ":" + std::to_string(line) + " " +
                           std::to_string(status) + " " + std::string(text) + " " +
                           std::to_string(kind));
    }

    // ---- Script ----
    std::vector<DsharedFileInfo> records;
    // (type, path without extension) of the files that have a description file.
    std::set<std::pair<int, std::string>> iniFiles;
    // Local path -> network path, for Local2UNCPath.
    std::map<std::string, std::string> netPaths;
    // Network path -> non-zero status for a failing Download or
    // DownSyncWithNetPath.
    std::map<std::string, int> downloadStatus;
    // Where Download puts its copies (followed by the last path element).
    std::string downloadFolder = "/download/";
    // Path -> CheckWritePermission status (0 when absent).
    std::map<std::string, int> writePermission;
    bool downloadDirMade = true;
    // Path -> administrator keys; what CreateIniFile writes as the first.
    std::map<std::string, std::vector<std::string>> admins;
    // Read at the moment CreateIniFile succeeds; changing it later does not alter keys already
    // stored.
    std::string ownKey = "me@here";
    int createIniStatus = 0;
    int adminInfoStatus = 0;
    int updateAdminStatus = 0;
    // Paths CanOpen refuses.
    std::set<std::string> unopenable;
    bool refuseAddInfo = false;
    bool sharingAvailable = true;
    bool initializeResult = true;
    // Written by Initialize and Terminate, but a test may preset it to start with a service that
    // is already up.
    bool initialized = false;
    bool loadResult = true;
    bool saveResult = true;
    bool needReload = false;
    // A load StartLoadFromDBIni began is under way.
    bool loading = false;
    // What DownloadAll answers.
    int downloadAllStatus = 0;
    std::vector<DsharedFileInfo> downloadAllFailed;
    // Network paths whose file is newer than the copy; paths that do not exist.
    std::set<std::string> modified;
    std::set<std::string> missing;
    // What elements made from now on answer.
    ScriptedSharedFileElement::Script element;
    // Shared by CreateOpenLocker and OpenIniFile; non-zero makes both refuse.
    int lockStatus = 0;
    bool accessFree = true;

    // ---- Record ----
    // "Operation(type,argument)" for every call except GetWritePermissionErrorMessage,
    // and the calls of the elements it made.
    mutable std::vector<std::string> calls;
    std::vector<std::string> errorLog;

  private:
    // Const so that const overrides can log too, which is why calls is mutable. Operations without
    // a type pass -1, and an empty argument still leaves the comma: "Initialize(-1,)".
    void record(std::string_view operation, int type, std::string_view argument) const {
        calls.push_back(std::string(operation) + "(" + std::to_string(type) + "," +
                        std::string(argument) + ")");
    }
};

// Makes the manager the active service while it lives.
class ScopedSharedFileMgr {
  public:
    // Keeps no ownership: the manager must outlive this object, so declare it first.
    explicit ScopedSharedFileMgr(CsharedFileMgr& mgr) { CsharedFileMgr::SetInstance(&mgr); }
    // Passes null, not the manager that was active before, so two of these should not overlap.
    ~ScopedSharedFileMgr() { CsharedFileMgr::SetInstance(nullptr); }
    ScopedSharedFileMgr(const ScopedSharedFileMgr&) = delete;
    ScopedSharedFileMgr& operator=(const ScopedSharedFileMgr&) = delete;
};

// Installs the dictionary renamer factory while it lives. Every renamer it
// makes records its folder pair and its renames here.
class ScriptedDicRenamers {
  public:
    // One rename as asked for, with the folder pair its renamer was made with; it is stored
    // whether or not the rename was scripted to fail.
    struct CRename {
        std::string systemFolder;
        std::string workFolder;
        int type;
        std::string path;
        std::string name;
    };

    ScriptedDicRenamers() {
        // The factory captures this object's address, which is why copying is ruled out and why
        // the destructor has to withdraw it.
        CsharedFileMgr::DicRenamer::SetFactory(
            [this](std::string_view systemFolder, std::string_view workFolder) {
                return std::make_unique<Renamer>(*this, systemFolder, workFolder);
            });
    }
    ~ScriptedDicRenamers() { CsharedFileMgr::DicRenamer::SetFactory(nullptr); }
    ScriptedDicRenamers(const ScriptedDicRenamers&) = delete;
    ScriptedDicRenamers& operator=(const ScriptedDicRenamers&) = delete;

    // Path -> non-zero status for a failing Rename.
    std::map<std::string, int> status;
    std::vector<CRename> renames;

  private:
    // Holds a reference to its owner, so a renamer must not be used after the ScriptedDicRenamers
    // object is gone. The folders are copied because the views given to the factory may not last.
    class Renamer : public CsharedFileMgr::DicRenamer {
      public:
        Renamer(ScriptedDicRenamers& owner, std::string_view systemFolder,
                std::string_view workFolder)
            : m_owner(owner), m_systemFolder(systemFolder), m_workFolder(workFolder) {}
        int Rename(int type, std::string_view path, std::string_view name) override {
            m_owner.renames.push_back(
                {m_systemFolder, m_workFolder, type, std::string(path), std::string(name)});
            // Looked up at each call, so a test can change the outcome for a path between two
            // renames; an unlisted path answers 0.
            auto found = m_owner.status.find(std::string(path));
            return found == m_owner.status.end() ? 0 : found->second;
        }

      private:
        ScriptedDicRenamers& m_owner;
        std::string m_systemFolder;
        std::string m_workFolder;
    };
};

}  // namespace testsupport
