/*
 * Builds a path in the user's cache folder and replaces the file there; an empty path, given when
 * no cache folder is found, makes the write do nothing.
 */
#include "client/wx/app/quorinCacheFile.h"

#include <cstring>

#include "components/msgdesk/traceApi.h"
#include "platform/fileSystem.h"

std::string QuorinCacheFile(const char* name) {
    std::string cache = plat::XdgBaseDiskFolder("XDG_CACHE_HOME", ".cache");
    return cache.empty() ? cache : cache + "/tolvane/" + name;
}

void KeepQuorinCacheFile(const std::string& file, std::string_view bytes) {
    if (file.empty()) {
        return;
    }
    bool narrowed = false;
    // For /c/tolvane/x the folder is /c/tolvane; the file is written only if this succeeds.
    int error = plat::MakePrivateDiskFolder(file.substr(0, file.rfind('/')), &narrowed);
    if (error == 0) {
        error = plat::ReplaceCacheFileContents(file, bytes);
    }
    if (error != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("%s not kept: %s\n", file, std::strerror(error));
    }
}
