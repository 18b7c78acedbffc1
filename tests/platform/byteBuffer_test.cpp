/*
 * Pins the byte layout that the writer and reader share: little-endian fields, raw bytes and zero
 * padding to multiples of four. The writer is checked against literal bytes, then its output is
 * fed to the reader in the same field order. The last tests cut the input short to fix how the
 * reader fails.
 */
#include "platform/byteBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ByteReader;
using plat::ByteWriter;

TEST(ByteWriter, WritesLittleEndianFieldsWithZeroPadding) {
    std::string out;
    ByteWriter writer(out);
    writer.U8(0x01);
    writer.U16(0x0302);
    writer.PadTo4();
    writer.U32(0x07060504);
    writer.I32(-2);
    writer.U64(0x0F0E0D0C0B0A0908ull);
    writer.Bytes("ab");
    writer.PadTo4();
    writer.PadTo4();  // already aligned: nothing added
    // The explicit length keeps the zero bytes, which would otherwise end the string at offset 3.
    // The literal is split before "ab" because \x0F would take those letters as further hex
    // digits.
    EXPECT_EQ(out, std::string("\x01\x02\x03\x00"
                               "\x04\x05\x06\x07"
                               "\xFE\xFF\xFF\xFF"
                               "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
                               "ab\x00\x00",
                               24));
    EXPECT_EQ(writer.Size(), 24u);
}

TEST(ByteWriter, AlignsAndPatchesRelativeToItsOwnStart) {
    // Three bytes in front tell the two ways of aligning apart: 3 + 5 is already a multiple of
    // four, so padding counted from the vector's start would add nothing and Size() would be 5.
    std::vector<uint8_t> out = {0xAA, 0xBB, 0xCC};  // bytes before the block
    ByteWriter writer(out);
    writer.U32(0);  // length placeholder
    writer.U8(0x11);
    writer.PadTo4();
    EXPECT_EQ(writer.Size(), 8u);
    EXPECT_TRUE(writer.PatchU32(0, static_cast<uint32_t>(writer.Size())));
    // A patch at 5 needs offsets 5 to 8, but the block ends at 7. The comparison below also shows
    // that refused patches change nothing.
    EXPECT_FALSE(writer.PatchU32(5, 1));  // would run past the end
    EXPECT_FALSE(writer.PatchU32(9, 1));
    EXPECT_EQ(out, (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 8, 0, 0, 0, 0x11, 0, 0, 0}));
}

TEST(ByteReader, ReadsWhatTheWriterWrote) {
    std::string block;
    ByteWriter writer(block);
    writer.U8(0xFE);
    writer.U16(0xBEEF);
    writer.U32(0xDEADBEEF);
    writer.I32(-123456);
    writer.U64(0x0123456789ABCDEFull);
    writer.Bytes("xyz");
    writer.PadTo4();

    ByteReader reader(block);
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    int32_t i32;
    uint64_t u64;
    std::string_view bytes;
    // The fields take 22 bytes, so AlignTo4 has to consume two padding bytes for Remaining() to
    // reach 0.
    EXPECT_TRUE(reader.U8(&u8) && reader.U16(&u16) && reader.U32(&u32) && reader.I32(&i32) &&
                reader.U64(&u64) && reader.Bytes(3, &bytes) && reader.AlignTo4());
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i32, -123456);
    EXPECT_EQ(u64, 0x0123456789ABCDEFull);
    EXPECT_EQ(bytes, "xyz");
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_FALSE(reader.Failed());
}

TEST(ByteReader, ShortReadFailsAndTheReaderStaysFailed) {
    ByteReader reader(std::string_view("\x01\x02\x03", 3));
    uint16_t u16;
    // Preset to nonzero so that the check for 0 proves the failed read cleared it.
    uint32_t u32 = 7;
    EXPECT_TRUE(reader.U16(&u16));
    EXPECT_FALSE(reader.U32(&u32));  // two bytes needed beyond the one left
    EXPECT_EQ(u32, 0u);
    EXPECT_TRUE(reader.Failed());
    uint8_t u8 = 9;
    EXPECT_FALSE(reader.U8(&u8));  // the byte is there, but the reader failed
    EXPECT_EQ(u8, 0);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteReader, LengthsBeyondTheDataFailWithoutOverflow) {
    std::string_view bytes;
    ByteReader huge("abcd");
    EXPECT_FALSE(huge.Bytes(SIZE_MAX, &bytes));  // a damaged length field
    EXPECT_TRUE(bytes.empty());

    ByteReader padding(std::string_view("\x05\x00", 2));
    EXPECT_TRUE(padding.Skip(1));
    // From position 1 three padding bytes are needed and one is left.
    EXPECT_FALSE(padding.AlignTo4());  // the padding is cut off

    ByteReader empty(std::string_view{});
    EXPECT_TRUE(empty.Bytes(0, &bytes));
    EXPECT_TRUE(empty.AlignTo4());
    EXPECT_FALSE(empty.Skip(1));
}

}  // namespace
