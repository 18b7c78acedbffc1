// Writes a TMX 1.4 file in UTF-8: a header with the properties, then one
// <tu> per entry with a <tuv> per language of the writer's list that the
// entry holds. The bytes go to the path only at close, through a temporary
// file renamed over it.
#pragma once

#include <string>
#include <vector>

#include "components/memcore/tmApi.h"

namespace memcore {

class TmxFileWriter final : public vntm::TMFileWriter {
  public:
    void release() override { delete this; }
    int open(const char* path, int format, const char* encoding, const int* languages, int count,
             const vntm::TMProperties* properties, int flags) override;
    int add(const vntm::TMEntry* entry) override;
    int close() override;
    int error() const override { return error_; }

  private:
    bool open_ = false;
    std::string path_;
    std::vector<int> languages_;
    std::string bytes_;
    int error_ = 0;
};

}  // namespace memcore
