// The state of the keyboard's modifier keys as the user holds them now, for
// code below the user interface that changes what it does while a key is
// held (a translation run started with Shift skips the translation memory).
// The window layer realises it with the toolkit's key-state query; tests use
// a fake.
#pragma once

namespace plat {

class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual bool IsShiftDown() const = 0;
};

}  // namespace plat
