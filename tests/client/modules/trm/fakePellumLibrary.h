// The stand-in translation-memory library of these tests: its path, and
// its recording reached through its own exports.
#pragma once

#include <dlfcn.h>

#include <string>

inline std::string Library(const std::string& variant) {
    return std::string(FAKE_PELLUM_DIR) + "/fakePellum_" + variant + ".so";
}

class FakeLibrary {
  public:
    // dlopen returns the copy already in memory if the program still holds it, so old recordings
    // are cleared first.
    explicit FakeLibrary(const std::string& variant = "full")
        : handle_(dlopen(Library(variant).c_str(), RTLD_NOW | RTLD_LOCAL)) {
        Call<void (*)()>("FakePellumReset")();
    }
    ~FakeLibrary() { dlclose(handle_); }
    void Reset() { Call<void (*)()>("FakePellumReset")(); }
    std::string Calls() { return Call<const char* (*)()>("FakePellumCalls")(); }
    void Set(const char* key, int value) {
        Call<void (*)(const char*, int)>("FakePellumSet")(key, value);
    }
    void* Callback(int index) { return Call<void* (*)(int)>("FakePellumCallback")(index); }
    std::string LastSearch() { return Call<const char* (*)()>("FakePellumLastSearch")(); }

  private:
    template <class Fn>
    Fn Call(const char* name) {
        // The cast is unchecked: Fn must match the export's real signature.
        return reinterpret_cast<Fn>(dlsym(handle_, name));
    }
    void* handle_;
};
