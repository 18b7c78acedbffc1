// The outcome of the file-operation dialog, kept for the translation-memory
// library, which reads it back through its callback.
#pragma once

#include <array>
#include <string>

struct DfileOperationResult {
    int m_nOperation = -1;  // -1: none
    int m_nValue = 0;
    std::array<std::string, 5> m_texts;
    int m_nValue2 = 0;

    void Clear() { *this = {}; }
};
