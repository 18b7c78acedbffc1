// A sentence without an end is cut into pieces of bounded length, so that a
// received text of one huge sentence is stored and drawn as many.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/segment/segFlags.h"
#include "platform/codePage.h"
#include "segTestUtil.h"

namespace {

// The splitter's bound: a blank ends a sentence past this many bytes, and
// without a blank the sentence ends at a character boundary twice as far.
constexpr size_t kBoundPast = 4096;
constexpr size_t kBoundMost = 2 * kBoundPast;

std::string RepeatTo(std::string_view unit, size_t bytes) {
    std::string out;
    while (out.size() < bytes) {
        out += unit;
    }
    return out;
}

struct BoundCase {
    const char* name;
    std::string sjis;
    bool cutAtBlanks;
};

std::unique_ptr<CSegMgrBase> BoundSplitter(int kind) {
    const std::string nonEnd = segtest::EjData("non_end_abbrev.tbl");
    const std::string general = segtest::EjData("gen_abbrev.tbl");
    switch (kind) {
        case 0:
            return std::make_unique<CSegmentMgr_E>(nonEnd.c_str(), general.c_str());
        case 1:
            return std::make_unique<segtest::TablesOnlyE>(nonEnd.c_str(), general.c_str());
        case 2:
            return std::make_unique<CSegmentMgr_J>();
        default:
            return std::make_unique<segtest::TablesOnlyJ>();
    }
}

}  // namespace

TEST(SegSentenceBound, LongSentencesAreCutOnBlanksOrCharacterBoundaries) {
    const std::string a = plat::SjisFromUtf8("あ");
    const BoundCase cases[] = {
        {"English words", RepeatTo("word ", 40000), true},
        {"English words, commas", RepeatTo("one, two three ", 40000), true},
        {"English without blanks", std::string(40000, 'x'), false},
        {"Japanese", RepeatTo(a, 40000), false},
        {"Japanese after one byte", "x" + RepeatTo(a, 40000), false},
        {"Japanese and Latin", RepeatTo("x" + a + a, 40000), false},
        {"Japanese with spaces", RepeatTo(a + a + a + " ", 40000), true},
    };
    for (int kind = 0; kind < 4; ++kind) {
        for (const BoundCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", splitter " + std::to_string(kind));
            std::unique_ptr<CSegMgrBase> seg = BoundSplitter(kind);
            const std::string& text = c.sjis;
            seg->SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true);
            ASSERT_GT(seg->GetSegmentCount(), 1);
            size_t covered = 0;
            for (int i = 0; i < seg->GetSegmentCount(); ++i) {
                const CSegPos* s = seg->GetSegment(i);
                const size_t start = static_cast<size_t>(s->m_nOffset);
                const size_t length = static_cast<size_t>(s->m_nLength);
                ASSERT_EQ(start, covered) << "segment " << i;
                ASSERT_LE(length, kBoundMost) << "segment " << i;
                covered = start + length;
                size_t lost = 0;
                plat::Utf8FromSjis(text.substr(start, length), &lost);
                ASSERT_EQ(lost, 0u) << "segment " << i << " splits a character";
                // Cut before a blank or after one.
                if (c.cutAtBlanks && covered < text.size()) {
                    ASSERT_TRUE(text[covered] == ' ' || text[covered - 1] == ' ')
                        << "segment " << i << " is not cut at a blank";
                }
            }
            EXPECT_EQ(covered, text.size());
        }
    }
}
