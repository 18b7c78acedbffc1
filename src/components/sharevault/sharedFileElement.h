// One shared file worked on by itself: made by the manager for a network or
// download path and owned by the caller. The order of a change is: check the
// write permission, bring the download copy up to date when the network file
// changed (IsChangedModTimeWithDB, DownSync), hold the network file
// (SharedExclusiveForNetFile 1), write the copy, and after the change
// release the hold and UpSync (RescueUpSync once when that fails), then
// UpdateModTime. Status 0 is success.
#pragma once

#include <string>

#include "components/sharevault/sharedFileInfo.h"

class CsharedFileElement {
  public:
    virtual ~CsharedFileElement() = default;

    virtual const DsharedFileInfo& Info() const = 0;
    virtual bool IsExistNetFile() = 0;
    // 0 may write, CsharedFileMgr::kPermissionNoAdmin, or another status.
    virtual int CheckWritePermission() = 0;
    virtual std::string GetWritePermissionErrorMessage(int status) = 0;
    // True when the network file changed since the copy was made.
    virtual bool IsChangedModTimeWithDB() = 0;
    // Copies the network file over the download copy; status.
    virtual int DownSync(int flag) = 0;
    // hold 1 takes the network file for this client alone, 0 releases it.
    virtual bool SharedExclusiveForNetFile(int hold, int* status) = 0;
    // True when the download copy changed since RecordModTimeForDLFile.
    virtual bool IsChangedModTimeForDLFile(int* status) = 0;
    // Copies the download copy over the network file; status.
    virtual int UpSync() = 0;
    // Puts the network file back after a failed UpSync; status.
    virtual int RescueUpSync(int status) = 0;
    virtual bool UpdateModTime() = 0;
    virtual bool RecordModTimeForDLFile() = 0;
    virtual bool ClearModTime() = 0;
    // Drops the file from the service's records.
    virtual bool RemoveFromDB() = 0;
    // Gives the shared file another title.
    virtual bool Rename(const std::string& title) = 0;
};
