// Sentence selection and highlighting on the document model.
#include "addinTestFixture.h"

namespace addinsentence {

using addintest::ConnectFixture;
using plat::Sjis;

// No TestProgram is made here, so these tests show that selecting and highlighting need no program
// on the channel. Selected() includes hidden text.
class ConnectSentenceTest : public ConnectFixture {
  protected:
    std::string Selected() {
        CaddinDocumentApi::Range range;
        host_.document.Selection(&range);
        return host_.document.Text(range.start, range.end, true);
    }
    unsigned BackgroundAt(int position) { return host_.document.Background(position); }
};

TEST_F(ConnectSentenceTest, NextAndPreviousSelectAndHighlightOneSentenceAtATime) {
    const std::string one = Sjis("今日は晴れです。");
    const std::string two = Sjis("明日は雨です。");
    host_.document.Append(one + two + "\r");
    CConnect& connect = Connect();

    EXPECT_TRUE(connect.SelectSentence(true));
    EXPECT_EQ(Selected(), one);
    EXPECT_EQ(BackgroundAt(0), kAddinColourYellow);
    EXPECT_TRUE(connect.SelectSentence(true));
    EXPECT_EQ(Selected(), two);
    // One sentence at a time: the first has its own background again.
    EXPECT_EQ(BackgroundAt(0), kAddinColourWhite);
    // The first sentence has 8 characters, so position 8 is the first of the second one.
    EXPECT_EQ(BackgroundAt(8), kAddinColourYellow);
    // At the last sentence the same one stays selected.
    EXPECT_FALSE(connect.SelectSentence(true));
    EXPECT_EQ(Selected(), two);
    EXPECT_TRUE(connect.SelectSentence(false));
    EXPECT_EQ(Selected(), one);

    // A selection ending with the paragraph mark is searched without it.
    host_.document.Select(8, 16);
    EXPECT_TRUE(connect.SelectSentence(false));
    EXPECT_EQ(Selected(), one);
}

TEST_F(ConnectSentenceTest, HiddenTextAndObjectsInsideASentenceAreSelectedWithIt) {
    addintest::MemoryDocument& document = host_.document;
    document.Append("First one. It has");
    document.Append(" hidden", true);
    document.AppendObject(EaddinSpanKind::kComment, 1);
    document.Append(" words and a ");
    document.AppendObject(EaddinSpanKind::kField, 4, "42");
    document.Append(" field. Last.\r");
    CConnect& connect = Connect();
    // The caret stands one character into the sentence that begins at 11. From a bare caret the
    // next sentence is the one around it; the second call starts from a selection and so moves on
    // to "Last."
    document.Select(12, 12);
    ASSERT_TRUE(connect.SelectSentence(true));
    EXPECT_EQ(Selected(), "It has hidden words and a 42 field.");
    CaddinDocumentApi::Range range;
    document.Selection(&range);
    EXPECT_EQ(range.start, 11);
    // The end is not checked as a number: the comment takes one position and the field four,
    // though they read as nothing and as "42", so positions and text length differ. The text left
    // over shows where the selection stops.
    EXPECT_EQ(document.Text(range.end, document.End(), false), " Last.\r");
    ASSERT_TRUE(connect.SelectSentence(true));
    EXPECT_EQ(Selected(), "Last.");
}

TEST_F(ConnectSentenceTest, TheHighlightGoesOnlyWhenTheSelectionLeavesAndGivesBackTheOwnColours) {
    host_.document.Append("Green one. Plain two.\r");
    host_.document.SetBackground(0, 10, 0x00FF00);
    host_.document.SetBackground(11, 16, 0xFFFF00);
    CConnect& connect = Connect();
    ASSERT_TRUE(connect.SelectSentence(true));
    EXPECT_EQ(BackgroundAt(3), kAddinColourYellow);

    // A caret inside the sentence keeps it; the monitor's request is
    // answered the same way every cycle.
    host_.document.Select(4, 4);
    host_.PumpUntil(
        *connect_, [] { return false; }, 100);
    EXPECT_EQ(BackgroundAt(3), kAddinColourYellow);

    host_.document.Select(14, 14);
    // No method is called after the caret moves: the highlight is taken away while the pump lets
    // the monitor's cycle run. What returns is the sentence's former colour, not plain white.
    ASSERT_TRUE(host_.PumpUntil(
        *connect_, [&] { return BackgroundAt(3) != kAddinColourYellow; }, addintest::kStateWaitMs));
    EXPECT_EQ(BackgroundAt(3), 0x00FF00u);
    EXPECT_EQ(BackgroundAt(12), 0xFFFF00u) << "text outside the highlight keeps its colour";
}

TEST_F(ConnectSentenceTest, AnEmptyDocumentOrNoneSelectsNothing) {
    host_.document.Append("\r");
    CConnect& connect = Connect();
    // A paragraph mark alone makes no sentence. The same connect object is then asked with no
    // document at all and must also answer false.
    EXPECT_FALSE(connect.SelectSentence(true));
    host_.hasDocument = false;
    EXPECT_FALSE(connect.SelectSentence(true));
}

}  // namespace addinsentence
