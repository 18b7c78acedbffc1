// Strings inside the settings blocks that document files carry. An entry
// starts on a 4-byte boundary of its block:
//   offset 0: n, unsigned 32-bit little-endian, the text's length plus 1
//   offset 4: the text's bytes and a terminating NUL (n bytes)
//   then zero padding up to the next multiple of 4.
// An entry takes 4 + 4 * ceil(n / 4) bytes. Both operations return the
// address of the entry's last 4-byte unit; the next entry starts 4 bytes
// after it, and callers step past it themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byteBuffer.h"

namespace varnel {

// Bytes an entry for the text takes (the text ends at its first NUL, if any).
size_t BlockStringSize(std::string_view text);

// Writes the entry at destination, which the caller sized with
// BlockStringSize. The text ends at its first NUL, so what is written can be
// read back.
unsigned char* WriteBlockString(void* destination, std::string_view text);

// Reads the entry at source, of which bytesLeft bytes up to the block's end
// may be read. Null when the entry does not fit in them or is damaged (the
// stored n is not the text's length plus 1); the text is then empty.
const unsigned char* ReadBlockString(const void* source, std::string& text, size_t bytesLeft);

// Appends the entry for the text to a growable block.
void AppendBlockString(std::string& block, std::string_view text);
void AppendBlockString(std::vector<std::uint8_t>& block, std::string_view text);

// Reads the entry at the reader's position and steps past it; false when it
// does not fit in the bytes left or is damaged.
bool ReadBlockString(plat::ByteReader& reader, std::string& text);

}  // namespace varnel
