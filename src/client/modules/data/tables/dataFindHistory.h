// The find histories shared by all documents: one list of search strings per
// direction, which the find dialogs show and extend and the settings keep,
// and the web documents' list. They start empty and are used on the
// user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Forwards, continuing from the other end.
inline constexpr uint16_t kFindDefaultFlags = 0x0A;

// The list of direction 0 (English to Japanese) or 1 (Japanese to English);
// any other direction reads the English-to-Japanese list.
std::vector<std::string>& FindHistoryTable(int direction);
// The flags word of the direction's last search (match case, regular
// expression, direction), kept with its list.
uint16_t& FindFlagsTable(int direction);
std::vector<std::string>& WebFindHistory();
