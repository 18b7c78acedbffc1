#include "components/sharevault/sharedFolderLock.h"

#include "platform/fileSystem.h"

std::unique_ptr<CsharedFolderLock> CsharedFolderLock::Take(const std::string& file) {
    plat::HeldFolder folder;
    std::string name;
    if (plat::HoldFolderOf(file + ".lock", &folder, &name) != 0 ||
        folder.CreateExclusive(name, "") != 0) {
        return nullptr;
    }
    return std::unique_ptr<CsharedFolderLock>(
        new CsharedFolderLock(std::move(folder), std::move(name)));
}

bool CsharedFolderLock::IsHeld(const std::string& file) {
    return plat::FileExists(file + ".lock");
}

CsharedFolderLock::~CsharedFolderLock() {
    folder_.Remove(name_);
}
