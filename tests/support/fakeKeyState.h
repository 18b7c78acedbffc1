// Key state for tests: the test says which keys are held.
#pragma once

#include "platform/keyState.h"

namespace testsupport {

class FakeKeyState : public plat::KeyState {
  public:
    bool IsShiftDown() const override { return shift; }

    bool shift = false;
};

}  // namespace testsupport
