// The header properties of a file being written, in the order first set.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "components/memcore/tmApi.h"

namespace memcore {

class TmxProperties final : public vntm::TMProperties {
  public:
    void release() override { delete this; }
    void set(const char16_t* name, const char16_t* value) override;

    const std::vector<std::pair<std::u16string, std::u16string>>& Items() const { return items_; }

  private:
    std::vector<std::pair<std::u16string, std::u16string>> items_;
};

}  // namespace memcore
