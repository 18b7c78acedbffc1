#include "client/modules/data/store/dataNElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::string ElementText(const CdataNElement& col, int k) {
    const unsigned char* p = col.Get(k);
    return p == nullptr ? std::string()
                        : std::string(reinterpret_cast<const char*>(p),
                                      static_cast<size_t>(col.GetLength(k)) * col.GetWidth());
}

void ExpectSame(const CdataNElement& col, const std::vector<std::string>& model) {
    ASSERT_EQ(col.GetCount(), static_cast<int>(model.size()));
    for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(ElementText(col, static_cast<int>(i) + 1), model[i]) << "element " << i + 1;
    }
}

// Random inserts, removals and replacements at random places, with sizes that
// sometimes exceed a whole chunk, checked against a plain vector after each step.
TEST(DataNElement, MatchesVectorModelUnderRandomEdits) {
    for (short width : {1, 2}) {
        CdataNElement col;
        ASSERT_EQ(col.Create(width, -1, -1), 0);
        std::vector<std::string> model;
        std::mt19937 rng(1234 + width);
        for (int step = 0; step < 4000; ++step) {
            const int count = static_cast<int>(model.size());
            const int op = static_cast<int>(rng() % 10);
            const int units =
                (rng() % 50 == 0) ? static_cast<int>(rng() % 3000) : static_cast<int>(rng() % 20);
            std::string bytes(static_cast<size_t>(units) * width, '\0');
            for (char& c : bytes) {
                c = static_cast<char>(rng());
            }
            if (op < 5 || count == 0) {
                const int after = static_cast<int>(rng() % (count + 3)) - 1;  // also out of range
                ASSERT_EQ(col.Insert(after, bytes.data(), units), 0);
                const int at = std::clamp(after, 0, count);
                model.insert(model.begin() + at, bytes);
            } else if (op < 8) {
                const int k = static_cast<int>(rng() % count) + 1;
                ASSERT_EQ(col.Remove(k), 0);
                model.erase(model.begin() + k - 1);
            } else {
                const int k = static_cast<int>(rng() % count) + 1;
                ASSERT_EQ(col.Replace(k, bytes.data(), units), 0);
                model[k - 1] = bytes;
            }
            ExpectSame(col, model);
        }
    }
}

TEST(DataNElement, RejectsBadArgumentsAndOutOfRangeIndexes) {
    CdataNElement col;
    EXPECT_EQ(col.Create(0, -1, -1), -1);
    ASSERT_EQ(col.Create(1, -1, -1), 0);
    EXPECT_EQ(col.Insert(0, "abc", 3), 0);
    EXPECT_EQ(col.Get(0), nullptr);
    EXPECT_EQ(col.Get(2), nullptr);
    EXPECT_EQ(col.GetLength(2), 0);
    EXPECT_EQ(col.Remove(0), -1);
    EXPECT_EQ(col.Remove(2), -1);
    EXPECT_EQ(col.Replace(2, "x", 1), -1);
    EXPECT_EQ(col.GetCount(), 1);
}

TEST(DataNElement, EmptyElementHasValidPointer) {
    CdataNElement col;
    ASSERT_EQ(col.Create(2, -1, -1), 0);
    ASSERT_EQ(col.Insert(0, nullptr, 0), 0);
    EXPECT_NE(col.Get(1), nullptr);
    EXPECT_EQ(col.GetLength(1), 0);
}

TEST(DataNElement, ResetKeepsOrReleasesDataArea) {
    CdataNElement col;
    ASSERT_EQ(col.Create(1, -1, -1), 0);
    const std::string big(5000, 'x');
    ASSERT_EQ(col.Insert(0, big.data(), 5000), 0);
    const size_t grown = col.GetDataCapacity();
    ASSERT_EQ(col.Reset(0), 0);
    EXPECT_EQ(col.GetCount(), 0);
    EXPECT_EQ(col.GetDataCapacity(), grown);
    ASSERT_EQ(col.Insert(0, "ab", 2), 0);
    EXPECT_EQ(ElementText(col, 1), "ab");
    ASSERT_EQ(col.Reset(1), 0);
    EXPECT_EQ(col.GetCount(), 0);
    EXPECT_EQ(col.GetDataCapacity(), 1025u);
}

// The data area grows by the fewest chunks whose total plus one reaches the
// requested size (insert length + 16).
TEST(DataNElement, GrowsByWholeChunks) {
    CdataNElement col;
    ASSERT_EQ(col.Create(1, -1, -1), 0);  // data area 1025 bytes, end 1024
    const std::string big(3000, 'y');
    ASSERT_EQ(col.Insert(0, big.data(), 3000), 0);
    // 3016 requested: 1024 * 3 = 3072 (3073 >= 3016), end 1024 + 3072.
    EXPECT_EQ(col.GetDataCapacity(), 1024u + 3072u + 1u);
    EXPECT_EQ(ElementText(col, 1), big);
}

// A column filled element by element holds at most an eighth more than its
// data and offsets need; trimmed, it keeps one chunk of gap, its elements in
// place, and grows again on the next insert.
TEST(DataNElement, RoomStaysCloseToUseAndTrimGivesItBack) {
    for (short width : {1, 2}) {
        CdataNElement col;
        ASSERT_EQ(col.Create(width, 100, 32000), 0);
        std::vector<std::string> model;
        size_t units = 0;
        for (int i = 0; i < 5000; ++i) {
            model.push_back(std::string(static_cast<size_t>(40 + i % 30) * width, 'a' + i % 26));
            units += model.back().size() / width;
            ASSERT_EQ(
                col.Insert(i, model.back().data(), static_cast<int>(model.back().size() / width)),
                0);
        }
        const double needed = static_cast<double>(units * width + model.size() * sizeof(int32_t));
        EXPECT_LE(static_cast<double>(col.GetMemoryBytes()),
                  needed * 1.125 + 32001.0 * width + 404);

        col.Trim();
        EXPECT_LE(col.GetDataCapacity(), (units + 32000 + 1) * width);
        EXPECT_LE(col.GetMemoryBytes(),
                  (units + 32001) * width + (model.size() + 101) * sizeof(int32_t));
        ExpectSame(col, model);

        model.insert(model.begin() + 5, std::string(40000u * width, 'z'));
        ASSERT_EQ(col.Insert(5, model[5].data(), 40000), 0);
        ExpectSame(col, model);
    }
}

// A run that lengthens one element after another (translations filling a
// document) grows the gap where it stands, by an eighth of the column: every
// element keeps its content, in both widths, from the start or the middle.
// A fill in one go after a reserve of its size stays in the reserved block:
// growing past it would hold two copies of the column at once.
TEST(DataNElement, AFillWithinItsReserveNeverMovesTheColumn) {
    for (short width : {1, 2}) {
        CdataNElement col;
        ASSERT_EQ(col.Create(width, 100, 32000), 0);
        std::vector<std::string> model;
        for (int i = 0; i < 20000; ++i) {
            model.push_back(std::string(static_cast<size_t>(1 + i % 90) * width, 'a' + i % 26));
        }
        int units = 0;
        for (const std::string& m : model) {
            units += static_cast<int>(m.size()) / width;
        }
        ASSERT_EQ(col.Reserve(static_cast<int>(model.size()), units), 0);
        const size_t reserved = col.GetMemoryBytes();
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(col.Insert(static_cast<int>(i), model[i].data(),
                                 static_cast<int>(model[i].size()) / width),
                      0);
        }
        EXPECT_EQ(col.GetMemoryBytes(), reserved) << "width " << width;
        ExpectSame(col, model);
    }
}

TEST(DataNElement, LengtheningElementsInTurnGrowsTheGapInPlace) {
    for (short width : {1, 2}) {
        for (int first : {0, 700}) {
            CdataNElement col;
            ASSERT_EQ(col.Create(width, -1, -1), 0);
            std::vector<std::string> model(1500, std::string(static_cast<size_t>(width), 's'));
            for (int i = 0; i < 1500; ++i) {
                ASSERT_EQ(col.Insert(i, model[static_cast<size_t>(i)].data(), 1), 0);
            }
            for (int k = 0; k < 1500; ++k) {
                const size_t i = static_cast<size_t>((first + k) % 1500);
                model[i] = std::string(static_cast<size_t>(30 + i % 50) * width,
                                       static_cast<char>('a' + i % 26));
                ASSERT_EQ(col.Replace(static_cast<int>(i) + 1, model[i].data(),
                                      static_cast<int>(model[i].size()) / width),
                          0);
            }
            ExpectSame(col, model);
            const size_t units = static_cast<size_t>(col.GetUsedUnits());
            const size_t bytes = static_cast<size_t>(width);
            EXPECT_LE(col.GetDataCapacity(), (units * 5 / 4 + 2048u) * bytes);
        }
    }
}

}  // namespace
