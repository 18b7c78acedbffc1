// The add-in's text work: the segment markers, the sentence search with the
// Japanese segmenter, and the table between characters and positions.
#include <gtest/gtest.h>

#include "addin/tolvane/TolvaneAddin/addinCharUnits.h"
#include "addin/tolvane/TolvaneAddin/addinPositionMap.h"
#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"
#include "addin/tolvane/TolvaneAddin/addinSentenceFinder.h"
#include "platform/codePage.h"
#include "support/addinMemoryDocument.h"

namespace addintext {

using plat::Sjis;

TEST(AddinSegmentText, MarkersAreFoundOnCharacterBoundariesOnly) {
    // "＋" is 0x81 0x7B: its trail byte is "{".
    const std::string plus = Sjis("＋");
    ASSERT_EQ(plus[1], '{');
    const std::string text = plus + "0>" + "{0>a<}100{>b<0}";
    EXPECT_EQ(FindSjis(text, kSegmentOpen), plus.size() + 2);
    EXPECT_EQ(StripToTarget(text), plus + "0>b");
    EXPECT_EQ(ExtractSource(text), "a");
}

TEST(AddinCharUnits, EveryCodePointIsOneShiftJisCharacter) {
    // A surrogate pair is one character; what Shift-JIS lacks (a character
    // outside the BMP, Hangul, a lone surrogate) is one "?".
    std::u16string text = u"a\u65E5\U00020BB7\uD55C";
    text += static_cast<char16_t>(0xD800);
    text += u"b\r";
    const std::vector<std::string> expected = {"a", Sjis("日"), "?", "?", "?", "b", "\r"};
    EXPECT_EQ(SjisCharsOfUtf16(text), expected);
    EXPECT_EQ(SjisCharsOfUtf16(u"\U0001F600"), std::vector<std::string>{"?"});
    EXPECT_TRUE(SjisCharsOfUtf16(u"").empty());
}

TEST(AddinSegmentText, StrippingLeavesTheTargetsOfEverySegment) {
    struct Case {
        std::string text;
        std::string target;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"A {0>one<}100{>" + Sjis("一") + "<0} B {0>two<}100{>" + Sjis("二") + "<0}.",
         "A " + Sjis("一") + " B " + Sjis("二") + "."},
        // A segment without its separator loses only its markers.
        {"{0>half<0}", "half"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripToTarget(c.text), c.target) << c.text;
    }
    EXPECT_EQ(BuildSegment("src", "tgt"), "{0>src<}100{>tgt<0}");
    EXPECT_TRUE(IsInsideSegment("tgt<0} next {0>"));
    EXPECT_FALSE(IsInsideSegment("plain {0>a<}100{>b<0}"));
    EXPECT_FALSE(IsInsideSegment("plain"));
    EXPECT_EQ(TrimTrailingWhite("a b \t\r\n"), "a b");
}

TEST(AddinSegmentText, APrefixEndsOnACharacterBoundary) {
    const std::string text = "ab" + Sjis("日本");
    EXPECT_EQ(SjisPrefix(text, 3), "ab");
    EXPECT_EQ(SjisPrefix(text, 4), "ab" + Sjis("日"));
    EXPECT_EQ(SjisPrefix(text, 100), text);
}

TEST(AddinSentenceFinder, NextAndPreviousMoveSentenceBySentence) {
    const std::string one = Sjis("今日は晴れです。");
    const std::string two = Sjis("明日は雨です。");
    const std::string three = "It is fine. ";
    const std::string text = one + two + three + "\r";
    DaddinByteRange range{0, 0};
    // A caret: the sentence that holds it.
    ASSERT_TRUE(FindSentenceRange(true, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), one);
    ASSERT_TRUE(FindSentenceRange(true, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), two);
    ASSERT_TRUE(FindSentenceRange(true, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), "It is fine.");
    // At the last sentence the selection stays.
    const DaddinByteRange last = range;
    EXPECT_FALSE(FindSentenceRange(true, text, &range));
    EXPECT_EQ(range.start, last.start);
    ASSERT_TRUE(FindSentenceRange(false, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), two);
    ASSERT_TRUE(FindSentenceRange(false, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), one);
    EXPECT_FALSE(FindSentenceRange(false, text, &range));

    // A caret inside the second sentence, and one after the text.
    range = {one.size() + 4, 0};
    ASSERT_TRUE(FindSentenceRange(false, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), two);
    range = {text.size(), 0};
    ASSERT_TRUE(FindSentenceRange(false, text, &range));
    EXPECT_EQ(text.substr(range.start, range.length), "It is fine.");
    range = {text.size() + 1, 0};
    EXPECT_FALSE(FindSentenceRange(true, text, &range));
}

TEST(AddinPositionMap, CharactersFindTheirPositionsAcrossObjectsAndHiddenText) {
    addintest::MemoryText text;
    text.Append("ab");
    text.AppendObject(EaddinSpanKind::kComment, 1);
    text.Append("cd", true);
    text.Append(Sjis("日"));
    text.AppendObject(EaddinSpanKind::kField, 3, "42");
    text.Append("e");

    CaddinPositionMap visible;
    ASSERT_TRUE(visible.Build(text, false));
    EXPECT_EQ(visible.Text(), "ab" + Sjis("日") + "42e");
    const int positions[] = {0, 1, 5, 6, 6, 9};
    ASSERT_EQ(visible.CharCount(), 6);
    for (int ch = 0; ch < 6; ++ch) {
        EXPECT_EQ(visible.PositionOfChar(ch), positions[ch]) << ch;
    }
    // The field's two characters stand for all three of its positions.
    EXPECT_EQ(visible.EndOfChars(3, 2), 9);
    EXPECT_EQ(visible.EndOfChars(0, 3), 6);
    EXPECT_EQ(visible.CharAtOrAfter(3), 2);
    EXPECT_EQ(visible.ByteOfChar(3), 4u);
    EXPECT_EQ(visible.CharOfByte(3), 2);
    EXPECT_EQ(visible.PositionOfChar(visible.CharCount()), text.End());

    CaddinPositionMap withHidden;
    ASSERT_TRUE(withHidden.Build(text, true));
    EXPECT_EQ(withHidden.Text(), "abcd" + Sjis("日") + "42e");
    EXPECT_EQ(withHidden.PositionOfChar(2), 3);
}

// A document model whose spans do not account for its text is refused, not
// mapped wrongly.
class InconsistentText : public addintest::MemoryText {
  public:
    std::vector<DaddinSpan> Spans(int, int) override { return {}; }
};

TEST(AddinPositionMap, ATextItsSpansDoNotDescribeIsRefused) {
    InconsistentText text;
    text.Append("ab");
    text.AppendObject(EaddinSpanKind::kShapeAnchor, 1);
    CaddinPositionMap map;
    EXPECT_FALSE(map.Build(text, false));
    EXPECT_EQ(map.CharCount(), 0);
}

}  // namespace addintext
