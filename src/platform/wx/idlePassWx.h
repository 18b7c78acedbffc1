// The application's idle passes: in one pass every window updates its menus,
// tools and panes from the program's state, which no user action can change
// before the pass ends. A window may read that state once per pass.
#pragma once

#include <cstdint>

namespace platwx {

// The number of the idle pass under way; 0 outside a pass.
std::uint64_t IdlePass();

// Marks one idle pass for as long as it lives (the application's idle
// processing makes one around each pass).
class IdlePassScope {
  public:
    IdlePassScope();
    ~IdlePassScope();
    IdlePassScope(const IdlePassScope&) = delete;
    IdlePassScope& operator=(const IdlePassScope&) = delete;
};

}  // namespace platwx
