// The user's shortcuts for tests: the options manager's answers for the
// English-to-Japanese menu, and whether it has read them yet.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "client/seams/quorinOptionServices.h"

namespace testsupport {

class FakeOptionServices : public CquorinOptionServices {
  public:
    explicit FakeOptionServices(std::vector<DquorinAccel> accelerators)
        : ej(std::move(accelerators)) {}

    bool IsAccelReady() const override { return ready; }
    std::span<const DquorinAccel> GetAccelForMenu(int menuId) const override {
        return menuId == kAccelMenuEJ ? std::span<const DquorinAccel>(ej)
                                      : std::span<const DquorinAccel>();
    }
    void UpdateMenuKeyText(CoptAccelMenuApi*, bool) const override {}

    bool ready = true;
    std::vector<DquorinAccel> ej;
};

}  // namespace testsupport
