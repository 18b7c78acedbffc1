/*
 * Writes and removes the service file through which the session bus starts the program with
 * --automation when a client calls its name. Both operations take the path from
 * ActivationFilePath, so they must be given the same data folder and bus name.
 */
#include "client/automation/quorinActivationFile.h"

#include <cerrno>

#include "platform/codePage.h"
#include "platform/fileSystem.h"

std::string ActivationFileText(std::string_view busName, std::string_view programPath) {
    std::string program(programPath);
    // Quoted only when needed: /opt/My App/run becomes "/opt/My App/run", so that it stays one
    // argument.
    if (program.find_first_of(" \t\"") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : program) {
            if (c == '"' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        program = quoted + "\"";
    }
    return "[D-BUS Service]\nName=" + std::string(busName) + "\nExec=" + program +
           " --automation\n";
}

std::string ActivationFilePath(std::string_view dataFolder, std::string_view busName) {
    if (dataFolder.empty()) {
        return {};
    }
    std::string path(dataFolder);
    if (path.back() != '/') {
        path += '/';
    }
    return path + "dbus-1/services/" + std::string(busName) + ".service";
}

// Gives 0 or an error code; an empty data folder counts as ENOENT. The folders are made first, as
// the file cannot be written without them.
int RegisterActivation(std::string_view dataFolder, std::string_view busName,
                       std::string_view programPath) {
    const std::string path = ActivationFilePath(dataFolder, busName);
    if (path.empty()) {
        return ENOENT;
    }
    const int error = plat::MakeFolderChain(path.substr(0, path.rfind('/') + 1));
    if (error != 0) {
        return error;
    }
    return plat::ReplaceFileContents(path,
                                     ActivationFileText(busName, plat::Utf8FromSjis(programPath)));
}

int UnregisterActivation(std::string_view dataFolder, std::string_view busName) {
    const std::string path = ActivationFilePath(dataFolder, busName);
    // Nothing to remove counts as success, so repeating the call does no harm.
    if (path.empty() || !plat::FileExists(path)) {
        return 0;
    }
    return plat::RemoveFile(path);
}
