// Decoder of the Japanese-to-English engine's analysis data into the table of
// 16-bit values that the analysis window and the word-correspondence
// colouring read. The data is two bytes of header, a count, that many
// variable-length codes, and two NUL-terminated texts, which are copied
// behind the values.
#pragma once

#include <cstddef>
#include <cstdint>

// Answers 0, or -1 for a null pointer, data that ends early, a negative
// count, or a table too small for the values and texts.
int td_get_data_je(const unsigned char* data, size_t dataLength, int16_t* table, size_t tableBytes);
