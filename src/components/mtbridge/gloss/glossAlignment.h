// The engine's alignment of a sentence and its translation, and its encoding
// as the information bytes stored with each sentence. The bytes are two
// header bytes ("J1" or "E1"), a count and that many values as variable-
// length codes (0xFF is -1; below 0x80 one byte; 10xxxxxx plus one byte;
// 110xxxxx plus two), then the source and the translation, NUL-terminated.
// Decoded, the values form the analysis table the program reads: 0 node
// count, 2 node table, 3 range table, 4 child table, 5 source text and 6
// translation text (byte offsets), 7 4095 when there is no tree. A range
// is a start and a length in bytes of its text (a double-byte character
// counts two), as the program colours words; the links count characters. A node is
// 7 values: first range, source ranges, translation ranges, first child,
// child count, dictionary id (-1: not linked), part-of-speech code. Word i
// is node i; the sentence node comes last and holds them all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gloss {

struct CglossLink {
    int srcStart = 0;  // characters
    int srcLength = 0;
    int trnStart = 0;
    int trnLength = 0;  // 0: nothing in the translation
    int dictId = -1;    // dictionary of the equivalent; 0 unknown word; -1 not linked
    std::int16_t pos = 0;
};

struct CglossAlignment {
    std::string source;       // Shift-JIS
    std::string translation;  // Shift-JIS
    std::vector<CglossLink> links;
};

// The decoded table must fit the program's 26640-byte buffer; a larger
// alignment is written as "no tree".
constexpr size_t kMaxTableBytes = 26640;

std::string EncodeAlignment(const CglossAlignment& alignment, bool japaneseSource);
// False when the bytes are not an alignment of ours.
bool DecodeAlignment(std::string_view info, CglossAlignment* alignment);

// Length of a Shift-JIS text in characters.
int SjisCharCount(std::string_view text);
// Byte offset of character position `chars` (the text's size past its end).
size_t SjisByteOffset(std::string_view text, int chars);

}  // namespace gloss
