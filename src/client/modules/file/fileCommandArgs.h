// The parameter blocks of the file commands. DfileCommandArgs travels with any
// file command (null for commands that take nothing); CfileCommandParam is the
// file parameter of the open, save and insert processes (36163-36165), filled
// by the caller and partly written back by the command: the open and the
// insert take their request, the save its words and texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/file/fileOpenRequest.h"

class CquorinChildFrameApi;
class CfileCommandParam;

struct DfileCommandArgs {
    // 57600: mask of the windows to create (0x1 EJ, 0x2 JE); 57601, 57604,
    // 36000: the file type the dialog starts with (0: the remembered one).
    std::uint16_t first = 0;
    // 57600: which new window to activate (1 EJ, 2 JE).
    std::uint16_t second = 0;
    // 36203: an address or keyword, may be null.
    const char* address = nullptr;
    // 36163, 36164, 36165.
    CfileCommandParam* file = nullptr;
    // 36163-36165: 1 done, 0 not done.
    std::int32_t result = 0;
};

class CfileCommandParam {
  public:
    // Indexes of the word array.
    static constexpr size_t kWordDirection = 0;
    // Indexes of the text array.
    static constexpr size_t kTextPath = 0;
    static constexpr size_t kTextFilter = 1;
    static constexpr size_t kTextFilterScript = 2;
    static constexpr size_t kTextScript = 3;
    static constexpr size_t kTextOutputKind = 4;

    // 36163, 36165: what to open or insert.
    DfileOpenRequest open;
    // 36164: [0] direction (0 EJ, 1 JE).
    std::vector<std::uint16_t> words;
    // Not used by the file commands.
    std::vector<std::uint32_t> dwords;
    // 36164: [0] path, [1] post filter file, [2] filter script, [3] saving
    // script, [4] output kind word.
    std::vector<std::string> texts;
    // The child frame to work on; null: the active one.
    CquorinChildFrameApi* frame = nullptr;
    // 36163: -1 when the file was found open already, else 0.
    std::int32_t alreadyOpen = 0;
};
