// Sets a shared flag for a scope and clears it on every way out.
#pragma once

#include <atomic>

class CaddinScopedFlag {
  public:
    explicit CaddinScopedFlag(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
    ~CaddinScopedFlag() { flag_ = false; }
    CaddinScopedFlag(const CaddinScopedFlag&) = delete;
    CaddinScopedFlag& operator=(const CaddinScopedFlag&) = delete;

  private:
    std::atomic<bool>& flag_;
};
