#include "components/sharevault/sharedFolderLock.h"

#include "platform/fileSystem.h"

std::unique_ptr<CsharedFolderLock> CsharedFolderLock::Take(const std::string& file) {
    std::string lockFile = file + ".lock";
    if (plat::CreateFileExclusive(lockFile, "") != 0) {
        return nullptr;
    }
    return std::unique_ptr<CsharedFolderLock>(new CsharedFolderLock(lockFile));
}

bool CsharedFolderLock::IsHeld(const std::string& file) {
    return plat::FileExists(file + ".lock");
}

CsharedFolderLock::~CsharedFolderLock() {
    plat::RemoveFile(lockFile_);
}
