/*
 * Converts the add-in record to and from its fixed byte layout and fills its text field with
 * either a string or a 32-bit code. The byte functions move fields in offset order, so a change to
 * one needs the same change in the other. The text and code setters share one field, each wiping
 * what the other left there.
 */
#include "lib/addinChannel/tolvaneCommData.h"

#include <algorithm>
#include <cstring>

#include "platform/byteBuffer.h"

namespace {

constexpr std::size_t kReservedSize = 60;

}  // namespace

void WriteTolvaneCommData(const TolvaneCommData& record,
                          std::span<std::uint8_t, kTolvaneCommDataSize> bytes) {
    std::string out;
    out.reserve(kTolvaneCommDataSize);
    plat::ByteWriter writer(out);
    writer.I32(record.direction);
    writer.I32(record.targetWindow);
    writer.I32(record.command);
    writer.Zeros(kReservedSize);
    writer.I32(record.textLength);
    writer.Bytes(std::string_view(record.text.data(), record.text.size()));
    // Copies a fixed count, so the writes above must add up to it: 3 * 4 + 60 + 4 + 4096 = 4172.
    std::memcpy(bytes.data(), out.data(), kTolvaneCommDataSize);
}

TolvaneCommData ReadTolvaneCommData(std::span<const std::uint8_t, kTolvaneCommDataSize> bytes) {
    TolvaneCommData record;
    plat::ByteReader reader(bytes.data(), bytes.size());
    std::string_view text;
    reader.I32(&record.direction);
    reader.I32(&record.targetWindow);
    reader.I32(&record.command);
    reader.Skip(kReservedSize);
    reader.I32(&record.textLength);
    reader.Bytes(kTolvaneCommTextSize, &text);
    std::copy(text.begin(), text.end(), record.text.begin());
    return record;
}

bool SetCommText(TolvaneCommData* record, std::string_view text) {
    if (text.size() > kTolvaneCommTextSize) {
        return false;
    }
    // Clears the rest of an earlier, longer text, which CommText would otherwise return after a
    // shorter one.
    record->text.fill(0);
    std::copy(text.begin(), text.end(), record->text.begin());
    record->textLength = static_cast<std::int32_t>(text.size());
    return true;
}

std::string CommText(const TolvaneCommData& record) {
    // A text of exactly 4096 bytes leaves no zero; find then answers the field's end and the whole
    // field is returned.
    const auto end = std::find(record.text.begin(), record.text.end(), '\0');
    return std::string(record.text.begin(), end);
}

void SetCommCode(TolvaneCommData* record, std::int32_t code) {
    record->text.fill(0);
    const auto value = static_cast<std::uint32_t>(code);
    for (std::size_t i = 0; i < 4; ++i) {
        // Lowest byte first on any machine: code 3 is stored as 03 00 00 00.
        record->text[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    record->textLength = 1;
}

std::int32_t CommCode(const TolvaneCommData& record) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Going through unsigned char stops sign extension: a byte FF would otherwise become
        // FFFFFFFF and set the bits of all higher bytes.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(record.text[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}
