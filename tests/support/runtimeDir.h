// Points XDG_RUNTIME_DIR at a folder of the test for the object's life.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

class RuntimeDir {
  public:
    explicit RuntimeDir(const std::string& folder) {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~RuntimeDir() {
        if (had_) {
            setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

  private:
    bool had_;
    std::string old_;
};

}  // namespace testsupport
