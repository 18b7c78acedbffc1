/*
 * Makes web views through a library loaded on the first request. LoadEntry keeps the entry
 * function, or the reason there is none, in its statics, and CreateQuorinWebEngine calls that
 * function for each new view. A null result comes with its reason in *problem, which success
 * leaves untouched.
 */
#include "client/wx/webengine/quorinWebEngine.h"

#include <dlfcn.h>

#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// The library is loaded once and stays for the life of the process: the
// toolkit keeps its web view classes registered. A failure is not retried.
QuorinWebEngineCreateFn LoadEntry(std::string* problem) {
    static bool tried = false;
    static QuorinWebEngineCreateFn entry = nullptr;
    static std::string failure;
    if (!tried) {
        tried = true;
        std::string folder;
        size_t lost = 0;
        const int error = plat::GetProgramFolder(&folder);
        // The folder has to end in a slash, as none is added here.
        const std::string path = plat::Utf8FromSjis(folder, &lost) + kWebEngineLibrary;
        // Given a bare name, dlopen would search the system's library path: an empty folder would
        // leave just "tolvanewebengine.so". A relative path would depend on the current directory.
        if (error != 0 || lost != 0 || !path.starts_with('/')) {
            failure = "no program folder for " + std::string(kWebEngineLibrary);
        } else if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); handle == nullptr) {
            failure = dlerror();
        } else {
            entry = reinterpret_cast<QuorinWebEngineCreateFn>(dlsym(handle, kWebEngineEntry));
            if (entry == nullptr) {
                failure = path + " has no " + kWebEngineEntry;
            }
        }
    }
    // Later calls report the first attempt's reason again.
    if (entry == nullptr) {
        *problem = failure;
    }
    return entry;
}

}  // namespace

std::unique_ptr<CquorinWebEngine> CreateQuorinWebEngine(wxWindow* parent,
                                                        const DquorinWebEngineSetup& setup,
                                                        CquorinWebEngineListener& listener,
                                                        std::string* problem) {
    QuorinWebEngineCreateFn create = LoadEntry(problem);
    if (create == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CquorinWebEngine> engine(create(parent, setup, listener));
    if (engine == nullptr) {
        *problem = "the toolkit has no web view";
    }
    return engine;
}
