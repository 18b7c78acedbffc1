#include "client/modules/tool/style/toolTrsStyleFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

namespace {

// A style is a small settings file: a staging file larger than this is none
// of the writer's making.
constexpr size_t kMaxStyleFileBytes = size_t{16} << 20;

// Removes a staging file an earlier save left: only the user's own plain
// file goes, and only while its name still holds it; anything else in its
// place (a link, a folder, another user's file) refuses the save.
int RemoveLeftover(const plat::HeldFolder& folder, const std::string& staging) {
    int leftover = -1;
    plat::FileStatus status;
    if (const int error = folder.OpenOwnFile(staging, &leftover, &status); error != 0) {
        return error == ENOENT ? 0 : error;
    }
    const int error = folder.RemoveMade(staging, leftover);
    close(leftover);
    return error;
}

}  // namespace

int ToolSaveStyleFile(const std::string& target,
                      const std::function<void(const std::string& path)>& write) {
    // The style folder may be one others write: the staging file is made,
    // read and removed in the folder held once, never through a link.
    plat::HeldFolder folder;
    std::string name;
    if (const int error = plat::HoldFolderOf(target, &folder, &name); error != 0) {
        return error;
    }
    const std::string staging = name + ".tmp";
    if (const int error = RemoveLeftover(folder, staging); error != 0) {
        return error;
    }
    plat::FileStatus present;
    int error = folder.Status(name, &present);
    if (error == 0 && present.isRegularFile) {
        error = folder.CreateCopyOf(staging, folder, name);
    } else if (error == 0 || error == ENOENT) {
        error = folder.CreateExclusive(staging, "");
    }
    if (error != 0) {
        return error;
    }
    write(target + ".tmp");
    int staged = -1;
    error = folder.OpenForReading(staging, &staged);
    if (error != 0) {
        // A staging file left behind is harmless: the next save removes it.
        return error;
    }
    std::string bytes;
    error = plat::ReadFromDescriptorUpTo(staged, kMaxStyleFileBytes, &bytes);
    // A writer that put nothing in the new style's staging file made none.
    if (error == 0 && !present.isRegularFile && bytes.empty()) {
        error = EIO;
    }
    if (error == 0) {
        error = folder.Replace(name, bytes);
    }
    folder.RemoveMade(staging, staged);
    close(staged);
    return error;
}
