// One token of the sentence in progress, as the scanner reported it.
#pragma once

#include <cstdint>
#include <cstdio>

class CTokenPos {
  public:
    std::FILE* m_pFile = nullptr;
    int32_t m_nOffset = 0;
    int32_t m_nLength = 0;
    uint32_t m_nFlags = 0;
    // Tag tokens: 1 opening (may trail a sentence), 2 closing (may lead one),
    // 3 either; 0 for every other token.
    int32_t m_nKind = 0;
};
