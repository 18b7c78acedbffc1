// Reading a block of known size from an open descriptor.
#pragma once

#include <cstddef>

namespace plat {

// Reads up to size bytes into buffer, retrying short reads: fewer only at
// the end of the file; -1 with errno on an error.
long ReadFullFromDescriptor(int fd, char* buffer, size_t size);

}  // namespace plat
