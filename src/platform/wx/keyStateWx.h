// The keyboard's modifier keys as the user holds them now, asked of the
// toolkit each time (the answer is never cached: a run reads it once, at its
// start, and the user may have let go since the last question).
#pragma once

#include "platform/keyState.h"

namespace plat {

class WxKeyState : public KeyState {
  public:
    bool IsShiftDown() const override;
};

}  // namespace plat
