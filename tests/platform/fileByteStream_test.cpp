/*
 * Writes files through ByteWriter and ReplaceFileContents, then reads them back with
 * FileByteStream in the order they were written. The stream must return the same values across its
 * refills, count down what remains, and stay failed after a read that asks for too much until it
 * is opened again.
 */
#include "platform/fileByteStream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/byteBuffer.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

using plat::FileByteStream;

// Fields and runs of bytes that straddle the stream's refills of its window,
// one run longer than the window, then the end of the file.
TEST(FileByteStream, ReadsAFileLargerThanItsWindowFieldByField) {
    testsupport::TempDir dir;
    std::string bytes;
    plat::ByteWriter writer(bytes);
    // Each round adds 2 + 4 + 2 = 8 bytes, so the loop makes 240000 and the whole file is 440008
    // bytes.
    for (uint32_t i = 0; i < 30000; ++i) {
        writer.U16(static_cast<uint16_t>(i));
        writer.U32(i * 7);
        writer.Bytes("ab");
    }
    const std::string run(200000, 'r');
    writer.Bytes(run);
    writer.U64(0x0102030405060708ull);
    const std::string path = dir.Folder() + "stream.bin";
    ASSERT_EQ(plat::ReplaceFileContents(path, bytes), 0);

    FileByteStream stream;
    ASSERT_EQ(stream.Open(path), 0);
    EXPECT_EQ(stream.Remaining(), bytes.size());
    for (uint32_t i = 0; i < 30000; ++i) {
        uint16_t small = 0;
        uint32_t large = 0;
        std::string_view two;
        ASSERT_TRUE(stream.U16(&small) && stream.U32(&large) && stream.Bytes(2, &two)) << i;
        ASSERT_EQ(small, static_cast<uint16_t>(i));
        ASSERT_EQ(large, i * 7);
        ASSERT_EQ(two, "ab");
    }
    std::string_view long_run;
    ASSERT_TRUE(stream.Bytes(run.size(), &long_run));
    EXPECT_EQ(long_run, run);
    uint64_t last = 0;
    ASSERT_TRUE(stream.U64(&last));
    EXPECT_EQ(last, 0x0102030405060708ull);
    EXPECT_EQ(stream.Remaining(), 0u);

    // Past the end the stream fails, and stays failed.
    uint16_t none = 1;
    EXPECT_FALSE(stream.U16(&none));
    // The variable held 1 before, so the zero comes from the failed read itself.
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(stream.Failed());

    // Opened again, it starts at the first byte.
    ASSERT_EQ(stream.Open(path), 0);
    // Starts at 1 because the first field in the file is 0, which an untouched zero would match.
    uint16_t first = 1;
    ASSERT_TRUE(stream.U16(&first));
    EXPECT_EQ(first, 0);
}

TEST(FileByteStream, AReadLongerThanTheFileFailsAndAMissingFileIsAnError) {
    testsupport::TempDir dir;
    const std::string path = dir.Folder() + "short.bin";
    ASSERT_EQ(plat::ReplaceFileContents(path, "abc"), 0);
    FileByteStream stream;
    ASSERT_EQ(stream.Open(path), 0);
    uint32_t value = 1;
    EXPECT_FALSE(stream.U32(&value));
    EXPECT_EQ(value, 0u);
    std::string_view bytes;
    // One byte would fit in the three of the file, but the failed four-byte read before it has
    // already ended the stream.
    EXPECT_FALSE(stream.Bytes(1, &bytes));
    EXPECT_EQ(stream.Remaining(), 0u);

    EXPECT_EQ(stream.Open(dir.Folder() + "missing.bin"), ENOENT);
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(stream.Open(dir.Folder()), EISDIR);
}

}  // namespace
