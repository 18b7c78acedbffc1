#include "client/modules/tool/style/toolTrsStyleFile.h"

#include <cerrno>

#include "platform/fileSystem.h"

int ToolSaveStyleFile(const std::string& target,
                      const std::function<void(const std::string& path)>& write) {
    const std::string staging = target + ".tmp";
    if (plat::FileExists(staging)) {
        if (int error = plat::RemoveFile(staging); error != 0) {
            return error;
        }
    }
    if (plat::IsRegularFile(target)) {
        if (int error = plat::CopyFileNoOverwrite(target, staging); error != 0) {
            return error;
        }
    }
    write(staging);
    std::string bytes;
    int error = plat::IsRegularFile(staging) ? plat::ReadWholeFile(staging, &bytes) : EIO;
    if (error == 0) {
        error = plat::ReplaceFileContents(target, bytes);
    }
    // A staging file left behind is harmless: the next save removes it.
    if (plat::IsRegularFile(staging)) {
        plat::RemoveFile(staging);
    }
    return error;
}
