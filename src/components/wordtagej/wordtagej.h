// The English part-of-speech tables: the names of the English-to-Japanese
// engine's analysis codes, read at start-up from the grammar table
// "wordtag.gtb" of the E->J system folder, and the decoder of that engine's
// analysis data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the table from folder (no trailing separator needed): 0, or -1 when
// the file is missing or a line is not "code<TAB>name" (the old table is kept).
int td_init_ej(const std::string& folder);
// Drops the table; names are empty afterwards.
void td_end_ej();
// Decodes analysis data as td_get_data_je does: 0, or -1 for data that does
// not fit the table or ends early.
int td_get_data_ej(const unsigned char* data, size_t dataLength, std::int16_t* table,
                   size_t tableBytes);
// The Shift-JIS name of a code, empty when the table has none or is not read.
std::string td_get_posname_ej(int code);
