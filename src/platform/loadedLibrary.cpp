/*
 * Owns at most one dlopen handle: moving hands it on and leaves null behind, so each handle is
 * closed by a single owner.
 */
#include "platform/loadedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace plat {

LoadedLibrary::LoadedLibrary(const std::string& path) {
    if (path.starts_with('/')) {
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

LoadedLibrary::LoadedLibrary(LoadedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

LoadedLibrary& LoadedLibrary::operator=(LoadedLibrary&& other) noexcept {
    // Without this test a move onto itself would close the library and then keep the closed
    // handle.
    if (this != &other) {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

LoadedLibrary::AnyFunction LoadedLibrary::Address(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<AnyFunction>(dlsym(handle_, name)) : nullptr;
}

}  // namespace plat
