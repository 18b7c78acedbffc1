// The name of a numbered setting: "EngineName%02d" and 3 give "EngineName03".
#pragma once

#include <cstdio>
#include <string>

inline std::string NumberedKey(const char* format, int n) {
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}
