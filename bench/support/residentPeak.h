// The resident memory one side of a benchmark takes, measured alone within
// the benchmark's process: Start resets the process's resident peak
// (Linux's clear_refs) and notes the resident size; GrownKiB is how far the
// peak rose above it since.
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>

namespace benchsupport {

inline size_t StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stoul(line.substr(std::string(field).size()));
        }
    }
    return 0;
}

class ResidentPeak {
  public:
    void Start() {
        std::ofstream("/proc/self/clear_refs") << "5";
        before_ = StatusKiB("VmRSS:");
    }
    size_t GrownKiB() const {
        size_t peak = StatusKiB("VmHWM:");
        return peak - std::min(before_, peak);
    }

  private:
    size_t before_ = 0;
};

}  // namespace benchsupport
