// The row table, scrolling, hit testing and points of positions.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <vector>

#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/editFixture.h"
#include "platform/codePage.h"

namespace {

// The tests rely on fixed geometry. Source text starts at x 20 (column 16 plus margin 4),
// translation text at x 412, and visible row r at y 4 + 16 * (r - 1). GetRows()[0] is the row just
// above the view, GetRows()[1] the top visible one.
class LayoutTest : public EditTest {
  protected:
    // A document of random lengths and scripts, empty sides included.
    void AddRandom(int count, unsigned seed) {
        std::mt19937 rng(seed);
        const std::string kana = plat::Sjis("あいうえおかきくけこ");
        for (int s = 0; s < count; ++s) {
            std::string side[2];
            for (std::string& text : side) {
                // Zero words, one draw in about forty, leaves the side empty. The fixed seed
                // repeats the same draws on every run.
                const int words = static_cast<int>(rng() % 40);
                for (int w = 0; w < words; ++w) {
                    if (rng() % 3 == 0) {
                        // Each kana takes two bytes, so start and length are doubled to cut
                        // between characters. A start of 18 with length 8 runs past the 20 bytes,
                        // and substr stops at the end with one kana.
                        text += kana.substr(2 * (rng() % 10), 2 * (1 + rng() % 4));
                    } else {
                        text += std::string(1 + rng() % 12, static_cast<char>('a' + rng() % 26));
                        text += ' ';
                    }
                }
            }
            Add(side[0], side[1]);
        }
    }
    // The table's rows from entry 1 on must follow each block line by line.
    void ExpectRowsFollowBlocks() {
        const auto& rows = display()->GetRows();
        // Starts at 2 because each row is compared with the one before it, and row 0 lies above
        // the view.
        for (size_t k = 2; k < rows.size(); ++k) {
            const NDispRow& prev = rows[k - 1];
            const NDispRow& row = rows[k];
            if (row.sentence == 0) {
                EXPECT_EQ(row.line, -1);
                continue;
            }
            const int blockRows = display()->GetBlockRows(prev.sentence);
            if (prev.line < blockRows) {
                EXPECT_EQ(row.sentence, prev.sentence);
                EXPECT_EQ(row.line, prev.line + 1);
            } else {
                EXPECT_EQ(row.sentence, prev.sentence + 1);
                EXPECT_EQ(row.line, 1);
                EXPECT_EQ(prev.srcEnd, 0);  // every block ends with an empty row
                EXPECT_EQ(prev.trnEnd, 0);
            }
        }
    }
};

TEST_F(LayoutTest, ScrollingLineByLineReachesEverySentenceInOrder) {
    AddRandom(60, 7);
    Show();
    std::set<int> seen;
    int steps = 0;
    int lastTop = 0;
    int lastLine = 0;
    for (;;) {
        ExpectRowsFollowBlocks();
        // Copied so that it still holds the old top row after the scroll.
        const NDispRow top = display()->GetRows()[1];
        seen.insert(top.sentence);
        display()->ScrollLines(1);
        const NDispRow next = display()->GetRows()[1];
        if (next.sentence == top.sentence && next.line == top.line) {
            lastTop = top.sentence;
            lastLine = top.line;
            break;
        }
        ASSERT_LT(++steps, 100000);
    }
    // The set holds distinct sentences, so 60 means that each one, empty ones included, was on top
    // at some step.
    EXPECT_EQ(seen.size(), 60u);
    // Scrolling down stops with the last sentence's second-last row on top.
    EXPECT_EQ(lastTop, 60);
    EXPECT_EQ(lastLine, display()->GetBlockRows(60) - 1);
    while (display()->GetRows()[1].sentence != 1 || display()->GetRows()[1].line != 1) {
        display()->ScrollLines(-1);
        ASSERT_LT(--steps, 0 + 100000);
    }
    display()->ScrollLines(-1);
    EXPECT_EQ(display()->GetRows()[1].sentence, 1);
    EXPECT_EQ(display()->GetRows()[0].sentence, 0);  // nothing above sentence 1
}

TEST_F(LayoutTest, ScrollToAnySentenceAndPagesKeepTheInvariants) {
    AddRandom(200, 11);
    Show();
    std::mt19937 rng(3);
    for (int k = 0; k < 100; ++k) {
        const int s = 1 + static_cast<int>(rng() % 200);
        display()->ScrollTo(s, 1);
        EXPECT_EQ(display()->GetTopSentence(), s);
        ExpectRowsFollowBlocks();
        const NDispRow above = display()->GetRows()[0];
        if (s > 1) {
            EXPECT_EQ(above.sentence, s - 1);
            EXPECT_EQ(above.line, display()->GetBlockRows(s - 1));
        }
        display()->ScrollToBottomAt(s, 1);
        const NDispRow first = display()->GetRows()[1];
        if (first.sentence != 1 || first.line != 1) {  // else too near the start to fill
            // Visible rows count from 1, so the index GetVisibleRows() is the last visible row.
            EXPECT_EQ(display()->GetRows()[display()->GetVisibleRows()].sentence, s);
        }
    }
    display()->ScrollTo(1, 1);
    // A page down, up and down again must end on the same row, so paging back undoes paging
    // forward exactly.
    display()->ScrollPage(1);
    const NDispRow top = display()->GetRows()[1];
    display()->ScrollPage(-1);
    EXPECT_EQ(display()->GetRows()[1].sentence, 1);
    display()->ScrollPage(1);
    EXPECT_EQ(display()->GetRows()[1].sentence, top.sentence);
    EXPECT_EQ(display()->GetRows()[1].line, top.line);
    display()->ScrollTo(1000, 1);  // clamped
    EXPECT_EQ(display()->GetTopSentence(), 200);
}

TEST_F(LayoutTest, HitTestAndPosToPointAreInverses) {
    AddRandom(6, 5);
    Add(plat::Sjis("日本語の文です。") + "and English", "mixed " + plat::Sjis("テキスト"));
    Show();
    for (int s = 1; s <= 7; ++s) {
        for (int side = 0; side < 2; ++side) {
            const int length =
                store()->GetVisibleLength(s, nstore::SideOf(side), nstore::ListMode::kSentences,
                                          nstore::CharCount::kVisible, 0);
            for (int offset = 0; offset < length; ++offset) {
                const char* text =
                    store()->GetText(s, nstore::SideOf(side), nstore::ListMode::kSentences);
                if (offset > 0 && (store()->GetAttrs(s, nstore::SideOf(side),
                                                     nstore::ListMode::kSentences)[offset] &
                                   0xF000) == 0x2000) {
                    continue;  // the second byte of a character is no position
                }
                int x = 0;
                int y = 0;
                // Returns of zero or below come with a usable point; a positive one means the row
                // is out of view, so only offsets on screen are checked.
                const int rc = display()->PosToPoint(
                    nstore::Position{s, offset, 0, nstore::SideOf(side)}, &x, &y);
                if (rc > 0) {
                    continue;  // below the visible rows
                }
                NDispHit hit;
                // One pixel inside the cell is still its left half, even for an 8-pixel character,
                // so the hit names this offset with trail 0.
                ASSERT_EQ(display()->HitTest(x + 1, y + 1, &hit), 1)
                    << s << "/" << side << "/" << offset;
                EXPECT_EQ(hit.pos.sentence, s);
                EXPECT_EQ(hit.pos.side, nstore::SideOf(side));
                EXPECT_EQ(hit.pos.offset, offset) << text;
                EXPECT_EQ(hit.pos.trail, 0);
            }
        }
    }
}

TEST_F(LayoutTest, PointsNearTheEdgesOfText) {
    Add("abc", "xyz");
    Add("def", "uvw");
    Show();
    NDispHit hit;
    // The right half of a character places the caret after it.
    ASSERT_EQ(display()->HitTest(20 + 8 + 5, 5, &hit), 1);
    // x 33 is 13 pixels into the text: character 1 covers 8 to 16 and its right half begins at 12,
    // so the caret goes to 2.
    EXPECT_EQ(hit.pos.offset + hit.pos.trail, 2);
    // Past the end of the line.
    ASSERT_EQ(display()->HitTest(300, 5, &hit), 0);
    EXPECT_EQ(hit.pos.offset, 3);
    // The lower half of a block's empty last row lands on its text line.
    ASSERT_EQ(display()->HitTest(30, 4 + 16 + 12, &hit), 1);
    // Row 2 covers y 20 to 35, so y 32 is in its lower half.
    EXPECT_EQ(hit.pos.sentence, 1);
    EXPECT_EQ(hit.row, 1);
    // Below the last sentence the last row with a sentence answers.
    ASSERT_GE(display()->HitTest(30, 190, &hit), 0);
    // Two blocks of two rows fill rows 1 to 4, while y 190 falls in row 12.
    EXPECT_EQ(hit.pos.sentence, 2);
    // Zones and edges.
    EXPECT_EQ(display()->HitTest(5, 5, &hit), 5);
    EXPECT_EQ(display()->HitTest(13, 5, &hit), 4);
    EXPECT_EQ(display()->HitTest(-3, 5, &hit), 11);
    EXPECT_EQ(hit.edge, 7);
    display()->HitTest(30, -5, &hit);
    EXPECT_EQ(hit.edge, 9);
    int x = 0;
    int y = 0;
    EXPECT_EQ(display()->PosToPoint(nstore::Position{1, 3, 0, nstore::Side::kSource}, &x, &y), -2);
    EXPECT_EQ(x, 20 + 24);
    // Sentence 2 starts in row 3, after the two rows of sentence 1.
    EXPECT_EQ(display()->PosToPoint(nstore::Position{2, 0, 0, nstore::Side::kTarget}, &x, &y), -1);
    EXPECT_EQ(x, 412);
    EXPECT_EQ(y, 4 + 2 * 16);
    EXPECT_EQ(display()->PosToPoint(nstore::Position{9, 0, 0, nstore::Side::kTarget}, &x, &y), -10);
    // RowAt uses the same row formula as painting and hit testing.
    int sentence = 0;
    int line = 0;
    EXPECT_EQ(display()->RowAt(30, 4 + 2 * 16, &sentence, &line), 1);
    EXPECT_EQ(sentence, 2);
    // y 2 is above the first row at y 4 and still counts as row 1; y 84 is row 6, past the four
    // filled rows, and finds nothing.
    EXPECT_EQ(display()->RowAt(30, 2, &sentence, &line), 1);
    EXPECT_EQ(sentence, 1);
    EXPECT_EQ(display()->RowAt(30, 4 + 5 * 16, &sentence, &line), 0);
}

TEST_F(LayoutTest, TheIdeographicSpaceKeepsItsWidthThoughNoPosition) {
    // The engine never reads the space, so it is no position of the caret,
    // but the line shows its gap: the character after it stands one
    // double-byte width further on, and a click there finds it.
    Add(plat::Sjis("日　本"), "x");
    Show();
    int x = 0;
    int y = 0;
    // The space's two bytes take up no offset, so 本 is at 2 although it begins at byte 4 of the
    // string added; its x adds 16 pixels each for 日 and the gap.
    ASSERT_LE(display()->PosToPoint(nstore::Position{1, 2, 0, nstore::Side::kSource}, &x, &y), 0);
    EXPECT_EQ(x, 20 + 16 + 16);
    NDispHit hit;
    ASSERT_EQ(display()->HitTest(x + 1, y + 1, &hit), 1);
    EXPECT_EQ(hit.pos.offset, 2);
    EXPECT_EQ(hit.pos.trail, 0);
}

TEST_F(LayoutTest, AnEmptyDocumentShowsOneEmptySentence) {
    ASSERT_EQ(store()->GetSentCount(), 0);
    // Repainting a store without sentences gives it an empty one, so that the row table and scroll
    // bar have a sentence 1 to show.
    pane->RedrawRows(0, 1, -1, 6);
    EXPECT_EQ(store()->GetSentCount(), 1);
    EXPECT_EQ(display()->GetRows()[1].sentence, 1);
    EXPECT_EQ(host.scrollMax, 1);
}

TEST_F(LayoutTest, GrowingToAHundredSentencesRelaysBothPanes) {
    for (int s = 0; s < 99; ++s) {
        Add("a", "b");
    }
    CeditNEditBase lower;
    // Both panes use the same host, so its draw count adds up the repaints of both.
    ASSERT_EQ(
        lower.Create(&view, &host, CeditNEditBase::kLowerPane | CeditNEditBase::kEnglishToJapanese,
                     store(), 4, "/", dir.Folder().c_str()),
        0);
    pane->SetPartner(&lower);
    lower.SetPartner(pane.get());
    store()->SetDisplayMode(2);
    pane->SetUpperHeight(100);
    lower.UpdatePaneLayout(0);
    display()->ResetDigits();
    lower.GetDisplay()->ResetDigits();
    EXPECT_EQ(display()->GetDigitCount(), 2);
    Show();
    display()->SetCaret(nstore::Position{99, 1, 0, nstore::Side::kSource});
    // Reset after the first paint, so only the repaints caused by the hundredth sentence count.
    host.draws = 0;
    store()->InsertSent(99, "new", "", 0, 0, nstore::ListMode::kSentences, nullptr, 1, 0);
    store()->InsertChar({.sentence = 100, .offset = 0, .side = nstore::Side::kSource}, 'x', 0x0801,
                        nstore::ListMode::kSentences);
    EXPECT_EQ(display()->GetDigitCount(), 3);
    EXPECT_GE(host.draws, 2);  // this pane and its partner repainted whole
}

// Sentences are wrapped once and kept; a change of text (even of the same
// length), of attributes or of the column width is wrapped again. The rows
// must always equal a layout made from nothing.
TEST_F(LayoutTest, KeptWrapsFollowEveryChangeOfTextAttributesAndWidth) {
    std::string spaced;
    std::string solid;
    // Both texts are 30 * 9 = 270 bytes, too long for a row of 384 / 8 = 48 bytes, but only one
    // has blanks to break at.
    for (int k = 0; k < 30; ++k) {
        spaced += "abcdefgh ";
        solid += "abcdefghi";
    }
    Add("first", "one");
    Add(spaced, "two");
    Add("third", "three");
    Show();
    const auto rowsNow = [&] {
        display()->ScrollTo(1, 1);
        std::vector<std::array<int, 4>> rows;
        for (const NDispRow& r : display()->GetRows()) {
            rows.push_back({r.sentence, r.line, r.srcEnd, r.trnEnd});
        }
        return rows;
    };
    const auto freshRows = [&] {
        display()->Layout(0);
        return rowsNow();
    };
    const auto expectFresh = [&](const char* what) {
        // The kept rows are read before freshRows lays everything out anew; the other way round
        // both would be fresh and the check could not fail.
        const auto kept = rowsNow();
        EXPECT_EQ(kept, freshRows()) << what;
    };
    const auto before = rowsNow();
    expectFresh("unchanged");

    ASSERT_EQ(store()->SetText(2, nstore::Side::kSource, solid.c_str(),
                               nstore::ListMode::kSentences, 1, 1),
              0);
    expectFresh("same length, other breaks");
    // Shows that the breaks really moved; otherwise stale wraps would pass the check above.
    EXPECT_NE(rowsNow(), before);

    std::vector<uint16_t> hidden(
        store()->GetAttrs(2, nstore::Side::kSource, nstore::ListMode::kSentences),
        store()->GetAttrs(2, nstore::Side::kSource, nstore::ListMode::kSentences) + solid.size() +
            1);
    // Without 0x0800 a byte is no longer shown. Bytes 0 to 9 remain, one line of text, and with
    // the closing empty row the block has 2 rows.
    for (size_t k = 10; k < solid.size(); ++k) {
        hidden[k] &= static_cast<uint16_t>(~0x0800);
    }
    ASSERT_EQ(
        store()->SetAttrs(2, nstore::Side::kSource, hidden.data(), nstore::ListMode::kSentences, 1),
        0);
    expectFresh("attributes only");
    EXPECT_EQ(display()->GetBlockRows(2), 2);

    pane->SetPaneRect(0, 0, 300, 400, 0);
    expectFresh("narrower column");
}

}  // namespace
