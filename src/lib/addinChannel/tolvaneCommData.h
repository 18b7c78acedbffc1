// The record the program and the word-processor add-in exchange: 4172 bytes,
// little-endian, text in Shift-JIS.
//
//   offset  size  field
//        0     4  direction: 0 written by the add-in, 1 by the program
//        4     4  target window: the add-in's window; 0 for any add-in
//        8     4  command, 1-5 (ETolvaneCommCommand)
//       12    60  reserved, zero
//       72     4  text length in bytes
//       76  4096  text; commands 4 and 5 carry a code as its first 32 bits
//
// The bytes are written and read field by field, never as a C++ struct.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kTolvaneCommDataSize = 4172;
inline constexpr std::size_t kTolvaneCommTextSize = 4096;

// Who wrote a record.
inline constexpr std::int32_t kCommFromAddin = 0;
inline constexpr std::int32_t kCommFromProgram = 1;

enum ETolvaneCommCommand : std::int32_t {
    kCommSetTitle = 1,
    kCommSendText = 2,
    kCommTranslation = 3,
    kCommQueryState = 4,
    kCommControl = 5,
};

// Codes of command 5 from the program: select the next or previous
// sentence, send the selected one, replace it with its translation.
enum ETolvaneCommControl : std::int32_t {
    kCommControlNext = 1,
    kCommControlPrev = 2,
    kCommControlSend = 3,
    kCommControlReplace = 4,
};
// The code of command 5 from the add-in asking to register the pair.
inline constexpr std::int32_t kCommCodeRegisterPair = 1;

struct TolvaneCommData {
    std::int32_t direction = 0;
    std::int32_t targetWindow = 0;
    std::int32_t command = 0;
    std::int32_t textLength = 0;
    std::array<char, kTolvaneCommTextSize> text{};
};

void WriteTolvaneCommData(const TolvaneCommData& record,
                          std::span<std::uint8_t, kTolvaneCommDataSize> bytes);
TolvaneCommData ReadTolvaneCommData(std::span<const std::uint8_t, kTolvaneCommDataSize> bytes);

// Sets the text and its real length; false, and the record unchanged, when
// the text does not fit the field.
bool SetCommText(TolvaneCommData* record, std::string_view text);
// The text up to its first zero byte, never beyond the field (the add-in's
// texts end with a zero; their stated length is not relied on).
std::string CommText(const TolvaneCommData& record);
// A code as the text's first 32 bits, with text length 1.
void SetCommCode(TolvaneCommData* record, std::int32_t code);
std::int32_t CommCode(const TolvaneCommData& record);
