// Files the main window keeps in the user's cache folder to start faster
// the next time: what it made at one start and can make again at any time.
#pragma once

#include <string>
#include <string_view>

// The path of the cache file name (none: empty).
std::string QuorinCacheFile(const char* name);

// Writes bytes to the cache file, making its folder, unsynced (a file cut by
// a crash is refused by its reader); a file that cannot be written is
// traced: what it holds is made again at the next start.
void KeepQuorinCacheFile(const std::string& file, std::string_view bytes);
