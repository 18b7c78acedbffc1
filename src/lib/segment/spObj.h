// Common base of the library's table objects, so owners can hold them by a
// single base pointer.
#pragma once

class CSpObj {
  public:
    virtual ~CSpObj() = default;
};
