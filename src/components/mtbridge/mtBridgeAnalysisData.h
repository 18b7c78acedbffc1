// Decoding of the engine's analysis data (the info bytes stored with each
// translated sentence) into the table of 16-bit values that the analysis
// window and the word-correspondence colouring read: two header bytes, a
// count, that many variable-length codes, then the source and the
// translation as NUL-terminated texts, copied behind the values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mtbridge {

// Answers 0, or -1 for a null pointer, data that ends early, a negative
// count, or a table of tableBytes too small for the values and texts.
int DecodeAnalysisData(const unsigned char* data, size_t dataLength, std::int16_t* table,
                       size_t tableBytes);

}  // namespace mtbridge
