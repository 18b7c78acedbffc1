// Sets (or, given null, removes) an environment variable for the object's
// life; RuntimeDir points XDG_RUNTIME_DIR at a folder of the test.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    bool had_;
    std::string old_;
};

class RuntimeDir : public ScopedEnv {
  public:
    explicit RuntimeDir(const std::string& folder) : ScopedEnv("XDG_RUNTIME_DIR", folder.c_str()) {}
};

}  // namespace testsupport
