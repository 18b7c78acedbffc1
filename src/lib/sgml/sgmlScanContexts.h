// The lexical context stack of a generated scanner. It is bounded so that a
// document cannot grow it without limit; overflow and underflow are reported
// once per file.
#pragma once

#include <vector>

#include "lib/sgml/sgmlLog.h"

class CSgmlScanContexts {
  public:
    static constexpr int kMaxContexts = 100;

    explicit CSgmlScanContexts(CSgmlLog& log) : log_(log) {}

    void Reset();
    // False on overflow: the scan must stop.
    bool Push(int context);
    // The context now on top.
    int Pop();
    int Depth() const { return static_cast<int>(contexts_.size()); }
    // Drops the contexts above depth (at least one stays); the context now
    // on top.
    int Truncate(int depth);

  private:
    CSgmlLog& log_;
    bool reported_ = false;
    std::vector<int> contexts_;
};
