/*
 * Checks ranges of text that lie either in memory, known by a pointer, or in a file, known by an
 * offset: how two of them merge and how one is read into a buffer.
 */
#include "lib/segment/posData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/tempDir.h"

TEST(PosData, MergeIsTrueUnion) {
    const char text[] = "0123456789";
    struct Case {
        int aStart, aLen, bStart, bLen, wantStart, wantLen;
    } cases[] = {
        {0, 0, 3, 2, 3, 2},  // empty takes the other
        {3, 2, 0, 0, 3, 2},  // empty other changes nothing
        {1, 2, 5, 3, 1, 7},  // disjoint, other after
        {5, 3, 1, 2, 1, 7},  // disjoint, other before
        {1, 8, 3, 2, 1, 8},  // other inside
        {3, 2, 1, 8, 1, 8},  // this inside
    };
    // Each case runs on memory ranges and again on file ranges. A merge covers the gap too: 1 to 3
    // and 5 to 8 give start 1 and length 8 - 1 = 7.
    for (const Case& c : cases) {
        CPosData a(text + c.aStart, c.aLen);
        if (c.aLen == 0) {
            a = CPosData();
        }
        EXPECT_TRUE(a.Merge(CPosData(text + c.bStart, c.bLen)));
        EXPECT_EQ(a.GetBuf() - text, c.wantStart) << c.aStart << "/" << c.bStart;
        EXPECT_EQ(a.GetLength(), c.wantLen) << c.aStart << "/" << c.bStart;

        CPosData f(nullptr, c.aStart, c.aLen);
        f.Merge(CPosData(nullptr, c.bStart, c.bLen));
        EXPECT_EQ(f.GetOffset(), c.wantStart);
        EXPECT_EQ(f.GetLength(), c.wantLen);
        EXPECT_FALSE(f.IsInMemory());
    }
    CPosData mem(text, 2);
    // A memory range and a file range have no common union, so Merge refuses and leaves the length
    // at 2.
    EXPECT_FALSE(mem.Merge(CPosData(nullptr, 4, 2)));
    EXPECT_EQ(mem.GetLength(), 2);
}

TEST(PosData, ReadFileRangeKeepsFilePosition) {
    testsupport::TempDir dir;
    dir.Write("t.txt", "hello world");
    std::FILE* f = std::fopen(dir.File("t.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 2, SEEK_SET);
    char buf[16];
    CPosData range(nullptr, 6, 5);
    EXPECT_EQ(range.Read(buf), nullptr) << "no file";
    ASSERT_EQ(range.Read(buf, f), buf);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(std::ftell(f), 2);
    // The file has 11 bytes, so only 3 of the 10 wanted remain after offset 8.
    CPosData past(f, 8, 10);
    EXPECT_EQ(past.Read(buf), nullptr) << "short read";
    std::fclose(f);

    CPosData mem("abc", 2);
    EXPECT_STREQ(mem.Read(buf), "ab");
}
