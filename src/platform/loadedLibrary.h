// A shared library the program loads by absolute path, never from the
// loader's search path, and the entries looked up in it by name. The
// library stays loaded while its owner holds it.
#pragma once

#include <string>
#include <type_traits>

namespace plat {

class LoadedLibrary {
  public:
    // Any entry before it is given its own function type.
    using AnyFunction = void (*)();

    LoadedLibrary() = default;
    // Loads the library at path (the file system's name); nothing is loaded
    // for a relative path or a failed load.
    explicit LoadedLibrary(const std::string& path);
    ~LoadedLibrary();
    LoadedLibrary(LoadedLibrary&& other) noexcept;
    LoadedLibrary& operator=(LoadedLibrary&& other) noexcept;
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }

    // The entry of that name as the function type Fn; null when it is
    // missing or nothing is loaded.
    template <class Fn>
    Fn Entry(const char* name) const {
        static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>,
                      "an entry is a function");
        return reinterpret_cast<Fn>(Address(name));
    }

  private:
    AnyFunction Address(const char* name) const;

    // The loader's handle, which its C interface (dlopen) gives as void*.
    void* handle_ = nullptr;
};

}  // namespace plat
