// The pane core: layout, linked panes, scroll bar, wheel, capture and
// auto-scroll, and typed characters becoming store edits.
#include "client/modules/edit/pane/editNEditBase.h"

#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "client/modules/edit/editFixture.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"

namespace {

class PaneTest : public EditTest {
  protected:
    // A lower pane over the same store, linked as partner.
    void Link() {
        // The lower pane shares the store but has its own window, so the draws of each pane can be
        // counted apart.
        lower = std::make_unique<CeditNEditBase>();
        ASSERT_EQ(lower->Create(&view, &lowerHost,
                                CeditNEditBase::kLowerPane | CeditNEditBase::kEnglishToJapanese,
                                store(), 4, "/", dir.Folder().c_str()),
                  0);
        pane->SetPartner(lower.get());
        lower->SetPartner(pane.get());
        store()->SetDisplayMode(2);
        // The upper height is set before the lower pane is laid out, which takes what is left of
        // the 200 pixels: 100 from y 100.
        pane->SetUpperHeight(100);
        lower->UpdatePaneLayout(0);
    }
    // Types Shift-JIS text as the window hands it over: as its characters.
    void Type(const std::string& sjis) {
        // Shift-JIS characters lie in the Basic Multilingual Plane, so each UTF-16 unit is one
        // whole character and can be widened as it is.
        const std::u16string utf16 = plat::Utf16FromSjis(sjis);
        pane->OnTyped(std::u32string(utf16.begin(), utf16.end()));
    }

    // Declared before the lower pane and so destroyed after it, because the pane is given a
    // pointer to this window.
    FakePaneHost lowerHost;
    std::unique_ptr<CeditNEditBase> lower;
};

TEST_F(PaneTest, CreationAndLayout) {
    CeditNEditBase bare;
    // Without a view creation fails; with one, a margin of 1 is raised to 2.
    EXPECT_EQ(bare.Create(nullptr, &host, 0x400, nullptr, 4, "/", dir.Folder().c_str()), -1);
    CeditNEditBase thin;
    ASSERT_EQ(thin.Create(&view, &host, 0x400, store(), 1, "/", dir.Folder().c_str()), 0);
    EXPECT_EQ(thin.GetMargin(), 2);
    EXPECT_EQ(pane->GetClientWidth(), 800);
    EXPECT_EQ(pane->GetVisibleRowCount(), 12);

    Link();
    EXPECT_EQ(pane->GetPaneRect().y, 0);
    EXPECT_EQ(pane->GetPaneRect().height, 100);
    EXPECT_EQ(lower->GetPaneRect().y, 100);
    EXPECT_EQ(lower->GetPaneRect().height, 100);
    // Mode 3 gives the whole height to the lower pane and leaves the upper one 0, and the upper
    // pane then reports itself hidden.
    store()->SetDisplayMode(3);
    pane->UpdatePaneLayout(0);
    lower->UpdatePaneLayout(0);
    EXPECT_EQ(pane->GetPaneRect().height, 0);
    EXPECT_EQ(lower->GetPaneRect().height, 200);
    EXPECT_TRUE(pane->IsHidden());
    // A hidden pane is not painted, also not by its partner's repaints.
    Add("a", "b");
    host.draws = 0;
    // The lower pane leads here, so its repaint would go on to its partner if the partner were not
    // hidden.
    lower->SetLead(1);
    lower->RedrawRows(0, 1, -1, 6);
    pane->OnPaint();
    EXPECT_EQ(host.draws, 0);
    EXPECT_GT(lowerHost.draws, 0);
}

TEST_F(PaneTest, TheLeadingPaneReachesItsPartnerOnly) {
    Add("abc", "xyz");
    Add("def", "uvw");
    Link();
    Show();
    lower->OnSetFocus();  // the lower pane leads
    EXPECT_TRUE(lower->IsLead());
    EXPECT_FALSE(pane->IsLead());
    EXPECT_EQ(store()->GetPane(), lower.get());
    pane->GetDisplay()->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                                     nstore::Position{1, 2, 0, nstore::Side::kSource}, 0);
    lower->GetDisplay()->SetSelection(nstore::Position{2, 0, 0, nstore::Side::kSource},
                                      nstore::Position{2, 2, 0, nstore::Side::kSource}, 0);
    pane->ClearSelection(0);  // not leading: only itself
    EXPECT_EQ(lower->GetSelectionKind(), nsel::kSource);
    // Set again, since the call before cleared it and the check below would pass for nothing.
    pane->GetDisplay()->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                                     nstore::Position{1, 2, 0, nstore::Side::kSource}, 0);
    lower->ClearSelection(0);
    EXPECT_EQ(pane->GetSelectionKind(), 0);

    host.draws = 0;
    lowerHost.draws = 0;
    lower->RedrawSentence(1, 0, 2, 0);
    EXPECT_GT(host.draws, 0);  // the partner repaints everything
    lowerHost.draws = 0;
    // This pane does not lead, so its repaint stays its own.
    pane->RedrawRows(0, 1, -1, 6);
    EXPECT_EQ(lowerHost.draws, 0);

    // Suspending the leading pane holds back its partner too, and ending the update repaints what
    // was held back.
    lower->BeginUpdate();
    host.draws = 0;
    pane->RedrawRows(0, 1, -1, 6);
    EXPECT_EQ(host.draws, 0);  // suspended on both
    lower->EndUpdate();
    EXPECT_GT(host.draws, 0);

    // Focusing the other pane clears the selection of the one before.
    lower->GetDisplay()->SetSelection(nstore::Position{2, 0, 0, nstore::Side::kSource},
                                      nstore::Position{2, 2, 0, nstore::Side::kSource}, 0);
    pane->OnSetFocus();
    EXPECT_EQ(lower->GetSelectionKind(), 0);
    EXPECT_TRUE(pane->IsLead());
    EXPECT_TRUE(host.caretExists);
}

TEST_F(PaneTest, ScrollBarFollowsCountAndTopAfterEveryRepaint) {
    for (int s = 0; s < 30; ++s) {
        Add("sentence", "text");
    }
    Show();
    EXPECT_EQ(host.scrollMax, 30);
    EXPECT_EQ(host.scrollPos, 1);
    // Code 4 goes to the given sentence, 7 to the last and 6 to the first; the range and position
    // count sentences, not rows.
    pane->OnVScroll(4, 17);
    EXPECT_EQ(host.scrollPos, 17);
    pane->OnVScroll(7, 0);
    EXPECT_EQ(host.scrollPos, 30);
    pane->OnVScroll(6, 0);
    EXPECT_EQ(host.scrollPos, 1);
    // Code 3 is a page down: 12 rows show six blocks, and the last visible row, the second of
    // sentence 6, moves to the top.
    pane->OnVScroll(3, 0);
    EXPECT_EQ(pane->GetTopSentence(), 6);  // the last of six two-row blocks comes to the top
    pane->OnHScroll();
    EXPECT_EQ(Bells(), 1);
}

TEST_F(PaneTest, ADeferredPanePlacesItsCaretWhenShownAgain) {
    for (int s = 0; s < 3; ++s) {
        Add("sentence", "text");
    }
    Show();
    pane->SetCaretPos({.sentence = 1});
    const std::pair<int, int> first{host.caretX, host.caretY};
    // While painting is deferred the caret is set in the document but not moved in the window.
    pane->DeferPainting(true);
    pane->SetCaretPos({.sentence = 3, .offset = 2});
    EXPECT_EQ((std::pair{host.caretX, host.caretY}), first);
    pane->DeferPainting(false);
    // ShowDeferred comes after the deferral ends and brings the window up to the caret at sentence
    // 3.
    pane->ShowDeferred();
    EXPECT_EQ(pane->GetCaretSentence(), 3);
    EXPECT_NE((std::pair{host.caretX, host.caretY}), first);
    EXPECT_TRUE(host.caretShown);
}

TEST_F(PaneTest, WheelNotches) {
    for (int s = 0; s < 30; ++s) {
        Add("sentence", "text");
    }
    Show();
    host.wheelLines = 0;
    // One notch is 120, negative for down; a setting of 0 lines turns the wheel off.
    pane->OnMouseWheel(-120, false, false);
    EXPECT_EQ(pane->GetTopSentence(), 1);
    host.wheelLines = 4;
    // Four rows are two blocks of two, so sentence 3 comes to the top.
    pane->OnMouseWheel(-120, false, false);
    EXPECT_EQ(pane->GetTopSentence(), 3);
    pane->OnMouseWheel(-120, true, false);  // Ctrl: one line
    EXPECT_EQ(display()->GetRows()[1].line, 2);
    host.wheelLines = 200;  // page mode
    pane->OnMouseWheel(-120, false, false);
    EXPECT_EQ(pane->GetTopSentence(), 9);
    pane->OnMouseWheel(120, false, true);  // Shift: a page back
    EXPECT_EQ(pane->GetTopSentence(), 3);
}

TEST_F(PaneTest, CaptureAndAutoScroll) {
    for (int s = 0; s < 30; ++s) {
        Add("sentence", "text");
    }
    Show();
    pane->OnLButtonDown(30, 10, false);
    EXPECT_TRUE(host.capture);
    // The pane is 200 high, so y 250 is outside and starts the timer that scrolls while the mouse
    // stands still.
    pane->OnMouseMove(30, 250, true);  // below the pane
    EXPECT_EQ(host.timerMs, 100);
    pane->OnMouseMove(30, 260, true);
    EXPECT_EQ(host.timersStarted, 1);  // one timer at a time
    // Each tick scrolls one row, so two ticks pass the two rows of sentence 1.
    pane->OnTimer();
    pane->OnTimer();
    EXPECT_EQ(display()->GetRows()[1].line, 1);
    EXPECT_EQ(pane->GetTopSentence(), 2);  // two rows scrolled
    pane->OnMouseMove(30, 100, true);      // back inside: one drag step, no timer
    EXPECT_EQ(host.timerMs, 0);
    EXPECT_NE(pane->GetSelectionKind(), 0);
    pane->OnMouseMove(30, 250, true);
    pane->OnLButtonUp(30, 250);  // released outside: the timer stops too
    EXPECT_EQ(host.timerMs, 0);
    EXPECT_FALSE(host.capture);
    EXPECT_FALSE(pane->IsAutoScrolling());
}

TEST_F(PaneTest, TypedCharactersBecomeStoreEdits) {
    Add("", "");
    Show();
    display()->SetCaret(nstore::Position{1, 0, 0, nstore::Side::kTarget});
    Type("a b");
    EXPECT_EQ(Visible(1, 1), "a b");
    EXPECT_EQ(store()->GetAttrs(1, nstore::Side::kTarget, nstore::ListMode::kSentences)[1],
              0x4801);  // a blank
    // A double-byte character goes in whole; a character without a
    // Shift-JIS form is left out with the bell, the rest goes in.
    const std::string ka = plat::Sjis("カ");
    // Compared as a difference, since the messages add up over the test.
    const int bells = Bells();
    // The first character lies outside Shift-JIS, the second is カ; the refused one must not hold
    // back the one after it.
    pane->OnTyped(U"\U0001F600\u30AB");
    EXPECT_EQ(Visible(1, 1), "a b" + ka);
    EXPECT_EQ(Bells(), bells + 1);
    // A half-width voiced mark joins the katakana before it.
    Type("\xDE");
    EXPECT_EQ(Visible(1, 1), "a b" + plat::Sjis("ガ"));
    // 0xDE is the half-width voiced mark. It turns カ into ガ instead of adding a character, so the
    // caret is at 3 + 2 = 5.
    EXPECT_EQ(display()->GetCaret().offset, 5);
    // A half-width katakana becomes full width.
    Type("\xB1");
    EXPECT_EQ(Visible(1, 1), "a b" + plat::Sjis("ガア"));
    // Enter and Tab typed as characters insert nothing.
    Type("\r\t");
    EXPECT_EQ(Visible(1, 1), "a b" + plat::Sjis("ガア"));
    EXPECT_TRUE(view.modified);
}

TEST_F(PaneTest, ColoursAndProgress) {
    Link();
    CeditNColorTable& t = pane->GetColorTable();
    ASSERT_EQ(t.SetColor(1, 500, 0x123456), 1);
    pane->ResetColors();
    EXPECT_EQ(pane->GetColorSlot(500), 0);
    EXPECT_EQ(pane->GetColorSlot(1260), 8);
    EXPECT_EQ(pane->ShowProgress("t", "working", 10, 1), 0);
    EXPECT_EQ(view.progress, "working");
    // An empty text closes the progress window rather than showing a blank one, and the answer is
    // 1 instead of 0.
    EXPECT_EQ(pane->ShowProgress("t", "", 0, 0), 1);
    EXPECT_EQ(view.progress, "<closed>");
}

TEST_F(PaneTest, PhraseCommandsOnTheCaretOrTheSelection) {
    Add("the quick brown fox", "");
    Add("jumps over", "");
    Show();
    // Argument 1 asks whether a phrase can be added, 0 whether there is one to change. A caret in
    // a word is enough for the first.
    pane->SetCaretPos({.sentence = 1, .offset = 5});
    EXPECT_EQ(pane->IsPhraseCommandEnabled(1), 1);
    EXPECT_EQ(pane->IsPhraseCommandEnabled(0), 0);  // no phrase to change
    pane->SetSelection(nstore::Position{1, 4, 0, nstore::Side::kSource},
                       nstore::Position{1, 9, 0, nstore::Side::kSource}, 0);
    EXPECT_EQ(pane->IsPhraseCommandEnabled(0), 0);
    ASSERT_EQ(pane->AddPhrase(2), 0);
    // A caret inside the new phrase finds it again without a selection.
    pane->SetCaretPos({.sentence = 1, .offset = 5});
    int kind = -1;
    EXPECT_EQ(pane->GetPhraseKindAtCaret(&kind), 1);
    EXPECT_EQ(pane->IsPhraseCommandEnabled(0), 1);
    ASSERT_EQ(pane->RemovePhrase(), 0);
    EXPECT_EQ(pane->GetPhraseKindAtCaret(&kind), 0);
    // A range over two sentences takes no phrase.
    pane->SetSelection(nstore::Position{1, 4, 0, nstore::Side::kSource},
                       nstore::Position{2, 3, 0, nstore::Side::kSource}, 0);
    EXPECT_EQ(pane->IsPhraseCommandEnabled(1), 0);
    EXPECT_EQ(pane->AddPhrase(2), -1);
    // Only the refused AddPhrase rings; asking whether a command is enabled is silent.
    EXPECT_EQ(Bells(), 1);
}

// Phrases are the source's: on the translation side every phrase command is
// refused with its message and neither table changes.
TEST_F(PaneTest, PhraseCommandsOnTheTranslationAreRefused) {
    // The translation is longer than the source, so a range picked in it reaches past the three
    // bytes of "Hi."
    Add("Hi.", "one two three four");
    Add("Hello there.", "");
    Show();
    ASSERT_EQ(store()->AddPhraseAt(2, 0, 4, nstore::ListMode::kSentences, 5, 1), 0);
    // Offset 18 is the end of the translation, and Shift+Home selects back from there.
    pane->SetCaretPos({.sentence = 1, .offset = 18, .side = nstore::Side::kTarget});
    host.shift = true;
    pane->OnKeyCommand(nkey::kHome, false, true);
    host.shift = false;
    EXPECT_EQ(pane->IsPhraseCommandEnabled(1), 0);
    EXPECT_EQ(pane->AddPhrase(5), -1);
    pane->SetCaretPos({.sentence = 2, .offset = 2, .side = nstore::Side::kTarget});
    EXPECT_EQ(pane->IsPhraseCommandEnabled(1), 0);
    EXPECT_EQ(pane->SetPhraseKind(4), -1);
    EXPECT_EQ(pane->RemovePhrase(), -1);
    std::vector<unsigned> refusals;
    for (const CmsgMessage& m : messages.Messages()) {
        if (m.style == kMsgStyleEditRefusal) {
            refusals.push_back(m.id);
        }
    }
    // One message for each of the three refused commands; the two enabled queries add none.
    EXPECT_EQ(refusals, (std::vector<unsigned>{40107, 40107, 40107}));
    for (int side : {0, 1}) {
        EXPECT_EQ(store()->GetPhrases(1, nstore::SideOf(side), nstore::ListMode::kSentences)[0], 0)
            << side;
    }
    const int16_t* kept =
        store()->GetPhrases(2, nstore::Side::kSource, nstore::ListMode::kSentences);
    // A phrase table starts with its count, followed by kind, first byte and last byte for each
    // phrase.
    ASSERT_EQ(kept[0], 1);
    EXPECT_EQ(kept[1], 5);
}

// A join by key that the phrase limit refuses changes nothing: the edit
// made before it can still be undone.
TEST_F(PaneTest, AJoinRefusedByKeyKeepsTheUndo) {
    struct Case {
        const char* what;
        int sentence;
        int offset;
        int key;
    };
    const Case cases[] = {{"Backspace at the start", 2, 0, nkey::kBackspace},
                          {"Delete at the end", 1, 32766, nkey::kDelete}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a new pane and store for each case; the message list stays and is cleared before
        // the key.
        SetUp();
        Add(std::string(32766, 'b'));  // a blank and "cc" would end at 32,768
        Add("cc");
        // Moved behind 32,766 bytes and a blank, this phrase over bytes 0 to 1 would cover 32,767
        // to 32,768, and an int16_t table holds at most 32,767.
        ASSERT_EQ(store()->AddPhraseAt(2, 0, 1, nstore::ListMode::kSentences, 2, 1), 0);
        Show();
        pane->SetCaretPos({.sentence = 2, .offset = 2});
        // The edit that must survive: "ccd" is what the final Undo turns back into "cc".
        Type("d");
        ASSERT_NE(store()->GetUndoType(), 0);
        messages.Clear();
        pane->SetCaretPos({.sentence = c.sentence, .offset = c.offset});
        pane->OnKeyCommand(c.key, false, false);
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages().back().id, 40106u);
        EXPECT_EQ(store()->GetSentCount(), 2);
        ASSERT_EQ(store()->Undo(), 0);
        EXPECT_EQ(Visible(2, 0), "cc");
    }
}

// A join keeps the bytes of both sentences as they were, with their phrases,
// even where the seam pairs a lone lead byte with the next sentence's first
// byte: nothing is widened, then or when the sentence is edited again, and
// every byte keeps one attribute word.
TEST_F(PaneTest, AJoinWhoseSeamPairsBytesKeepsThemAsTheyWere) {
    // The first sentence ends in a lone lead byte, which pairs with the 0x82 that follows it after
    // the join.
    Add("ab\x81");
    Add("\x82\xb1\x82\xb1");  // "ここ"
    ASSERT_EQ(store()->AddPhraseAt(2, 0, 3, nstore::ListMode::kSentences, 2, 1), 0);
    Show();
    pane->SetCaretPos({.sentence = 2, .offset = 0});
    pane->OnKeyCommand(nkey::kBackspace, false, false);
    ASSERT_EQ(store()->GetSentCount(), 1);
    const std::string joined = "ab\x81\x82\xb1\x82\xb1";
    // The first pass checks the join itself, the second the same sentence after one more edit at
    // its end.
    for (const char* typed : {"", "x"}) {
        SCOPED_TRACE(std::string("typed ") + typed);
        pane->OnKeyCommand(nkey::kEnd, false, false);
        Type(typed);
        // Committed first, so that the reads below see the edited sentence in the list.
        ASSERT_EQ(store()->CommitCurrent(), 0);
        const std::string text = joined + typed;
        EXPECT_EQ(store()->GetText(1, nstore::Side::kSource, nstore::ListMode::kSentences), text);
        const NSideView v = store()->GetList()->SideAt(1, nstore::Side::kSource);
        EXPECT_EQ(v.length, static_cast<int>(text.size()));
        const int16_t* phrases =
            store()->GetPhrases(1, nstore::Side::kSource, nstore::ListMode::kSentences);
        ASSERT_EQ(phrases[0], 1);
        // The phrase covered bytes 0 to 3 and moves by the three bytes of the first sentence, to 3
        // to 6.
        EXPECT_EQ(phrases[2], 3);
        EXPECT_EQ(phrases[3], 6);
    }
}

// A phrase the store refuses changes nothing: the edit made before it, in
// another sentence, can still be undone.
TEST_F(PaneTest, ARefusedPhraseKeepsTheUndo) {
    Add("one two three", "");
    Add("four", "");
    // Ends are inclusive here: bytes 0 to 6 are "one two", and 0 to 2 are "one" nested inside it.
    ASSERT_EQ(store()->AddPhraseAt(1, 0, 6, nstore::ListMode::kSentences, 5, 1), 0);
    ASSERT_EQ(store()->AddPhraseAt(1, 0, 2, nstore::ListMode::kSentences, 5, 1), 0);
    Show();
    pane->SetCaretPos({.sentence = 2, .offset = 4});
    Type("x");
    ASSERT_EQ(Visible(2, 0), "fourx");
    struct Case {
        const char* what;
        int from;
        int to;
        unsigned message;
    };
    // Selections exclude their end, so 0 to 7 is the stored phrase 0 to 6 again; 4 to 13, "two
    // three", shares only "two" with it.
    const Case cases[] = {{"the same range", 0, 7, 40101}, {"an overlapping range", 4, 13, 40100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane->SetSelection(nstore::Position{1, c.from, 0, nstore::Side::kSource},
                           nstore::Position{1, c.to, 0, nstore::Side::kSource}, 0);
        EXPECT_EQ(pane->AddPhrase(5), -1);
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages().back().id, c.message);
    }
    // The kind that takes no phrase inside it, over "one two" holding "one".
    pane->SetCaretPos({.sentence = 1, .offset = 5});
    // Offset 5 lies in "two", in the outer phrase but not in "one".
    EXPECT_EQ(pane->SetPhraseKind(4), -1);
    EXPECT_EQ(messages.Messages().back().id, 40102u);
    pane->SetCaretPos({.sentence = 1, .offset = 10});  // no phrase to release
    EXPECT_EQ(pane->RemovePhrase(), -1);
    // Undo still finds the typed x, so none of the refused commands took its place.
    ASSERT_EQ(store()->Undo(), 0);
    EXPECT_EQ(Visible(2, 0), "four");
}

TEST_F(PaneTest, ClearingOneSideSetsTheTranslatedState) {
    Add("source", "translation", 0x0001);
    Add("source", "translation", 0x0000);
    Show();
    // Without a translation the sentence no longer counts as translated, so the 0x0001 bit goes.
    ASSERT_EQ(pane->ClearSentenceText(1, nstore::Side::kTarget), 0);
    EXPECT_EQ(Visible(1, 1), "");
    EXPECT_EQ(pane->GetSentenceFlags(1) & 0x0001, 0);
    // Clearing the source works the other way and sets the bit, which was off.
    ASSERT_EQ(pane->ClearSentenceText(2, nstore::Side::kSource), 0);
    EXPECT_EQ(Visible(2, 0), "");
    EXPECT_EQ(pane->GetSentenceFlags(2) & 0x0001, 1);
    EXPECT_EQ(pane->GetSentCount(), 2);
}

}  // namespace

namespace {

TEST_F(PaneTest, PhraseSelectionQueriesFindTheRangeOfAPosition) {
    Add("one two three", "ichi ni san");
    Add("four", "shi");
    Link();
    Show();
    EXPECT_FALSE(pane->HasPhraseSelection(0));
    NPhraseSel record;
    // Each range is a start and a length, the two source ranges first and the translation range
    // after them.
    record.srcCount = 2;
    record.trnCount = 1;
    record.ranges[0][0] = 0;  // "one"
    record.ranges[0][1] = 3;
    record.ranges[1][0] = 8;  // "three"
    record.ranges[1][1] = 5;
    record.ranges[2][0] = 5;  // "ni"
    record.ranges[2][1] = 2;
    pane->SetPhraseSelection(1, record, 0, 1);
    EXPECT_TRUE(pane->HasPhraseSelection(1));
    EXPECT_TRUE(lower->HasPhraseSelection(1)) << "the partner shows it too";
    EXPECT_FALSE(pane->HasPhraseSelection(0));
    struct Case {
        int sentence, offset;
        nstore::Side side;
        std::optional<int> start;
    };
    constexpr nstore::Side kSrc = nstore::Side::kSource;
    constexpr nstore::Side kTrn = nstore::Side::kTarget;
    // A range covers start up to start + length: "three" at 8 with length 5 includes 12 but not
    // 13, and offset 0 of the translation is outside "ni" though "one" starts there in the source.
    const Case cases[] = {
        {1, 0, kSrc, 0},
        {1, 2, kSrc, 0},
        {1, 3, kSrc, std::nullopt},
        {1, 12, kSrc, 8},
        {1, 13, kSrc, std::nullopt},
        {1, 6, kTrn, 5},
        {1, 0, kTrn, std::nullopt},
        {2, 0, kSrc, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pane->PhraseSelectionStartAt({c.sentence, c.offset, 0, c.side}, 1), c.start)
            << c.sentence << "/" << c.offset << "/" << nstore::SideIndex(c.side);
    }
    EXPECT_FALSE(pane->PhraseSelectionStartAt({1, 0, 0, kSrc}, 0).has_value())
        << "the other selection is empty";

    pane->SetSelectionAnchor(2);
    EXPECT_EQ(pane->GetDisplay()->GetRangeAnchor(), 2);
    EXPECT_EQ(pane->GetSourceLeft(), pane->GetDisplay()->GetSourceLeft());
    EXPECT_EQ(pane->GetBookmarkIndex(36229), 0) << "the base pane has no bookmarks";
}

// A pane that records what the bilingual pane would look up.
class TermPane : public CeditNEditBase {
  public:
    void ShowTerms(int mode) override { shown.push_back(mode); }
    std::vector<int> shown;
};

class TermTest : public EditTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the second pane uses the store it creates.
        EditTest::SetUp();
        Add("abc", "xyz");
        ASSERT_EQ(terms.Create(&view, &host,
                               CeditNEditBase::kLowerPane | CeditNEditBase::kEnglishToJapanese,
                               store(), 4, "/", dir.Folder().c_str()),
                  0);
        terms.SetPartner(pane.get());
        pane->SetPartner(&terms);
        terms.OnSetFocus();  // the store's active pane
    }
    // One entry is enough to show later whether the list was emptied.
    void Highlight() { terms.GetDisplay()->SetTermList({NTermEntry{}}); }

    // As a member of the derived fixture it is destroyed before the first pane, from which it has
    // its store.
    TermPane terms;
};

TEST_F(TermTest, UpdateShowsTermsOnlyInTheActivePaneWithLiveUpdateOn) {
    view.liveUpdate = true;
    terms.OnTermUpdate();
    EXPECT_EQ(terms.shown, std::vector<int>{0});

    // With live update still on, the focus going to the other pane is enough to stop the lookup.
    pane->OnSetFocus();  // the other pane is active now
    terms.OnTermUpdate();
    EXPECT_EQ(terms.shown.size(), 1u);

    // Active again, so that only the live update setting differs from the first call.
    terms.OnSetFocus();
    view.liveUpdate = false;
    Highlight();
    terms.OnTermUpdate();
    EXPECT_EQ(terms.shown.size(), 1u);
    EXPECT_TRUE(terms.GetDisplay()->GetTermList().empty()) << "live update off clears the marks";
}

TEST_F(TermTest, WithoutLiveUpdateTheMarksAreCleared) {
    Highlight();
    terms.OnTermUpdate();
    EXPECT_TRUE(terms.shown.empty());
    EXPECT_TRUE(terms.GetDisplay()->GetTermList().empty());
}

TEST_F(TermTest, TheLinkedLockHoldsBothPanesUntilEveryLockIsReleased) {
    view.liveUpdate = true;
    // The linked lock counts on both panes and the plain one on its own pane, so terms is locked
    // twice and pane once.
    pane->LockTermUpdateLinked();
    terms.LockTermUpdate();
    EXPECT_TRUE(pane->IsTermUpdateLocked());
    terms.OnTermUpdate();
    // Asked for under a lock, the update is remembered and not posted.
    terms.PostTermUpdate();
    EXPECT_TRUE(terms.shown.empty());
    EXPECT_EQ(view.termUpdates, 0);

    terms.UnlockTermUpdate();
    terms.OnTermUpdate();
    EXPECT_TRUE(terms.shown.empty()) << "the partner's linked lock still holds";
    EXPECT_EQ(view.termUpdates, 0);
    pane->UnlockTermUpdateLinked();
    EXPECT_FALSE(pane->IsTermUpdateLocked());
    EXPECT_EQ(view.termUpdates, 1) << "the update asked for under the lock is posted when it goes";
    Highlight();
    terms.PostTermUpdate();
    EXPECT_EQ(view.termUpdates, 2);
    EXPECT_TRUE(terms.GetDisplay()->GetTermList().empty()) << "posting drops the old marks";
    terms.OnTermUpdate();
    EXPECT_EQ(terms.shown, std::vector<int>{0});
}

TEST_F(PaneTest, EngineResultsGoToTheStoreAndColourTheSentence) {
    Add("two  words", "");
    Show();
    char source[64];
    // The two blanks reach the engine as one, so ten bytes become nine.
    EXPECT_EQ(pane->GetEngineSource(1, source, sizeof source), 9);
    EXPECT_STREQ(source, "two words");  // blanks as the engine reads them
    EXPECT_EQ(pane->CheckTags(1), 0);

    const unsigned char info[] = {1, 2, 3, 4, 5};
    const int16_t noPhrases[] = {0};
    ASSERT_EQ(pane->SetTranslateInfo(1, 5, info, noPhrases, noPhrases), 0);
    unsigned char back[64000];
    int32_t length = 0;
    // A count and three words for each phrase: 3 * 100 + 1 = 301 and 3 * 98 + 1 = 295, matching
    // the limits passed below.
    int16_t sourceTable[301];
    int16_t translationTable[295];
    ASSERT_GE(store()->GetEngineResult(1, nstore::ListMode::kSentences, &length, back, sizeof back,
                                       sourceTable, 100, translationTable, 98),
              0);
    ASSERT_EQ(length, 5);
    EXPECT_EQ(back[4], 5);
    // Storing nothing drops the result.
    ASSERT_EQ(pane->SetTranslateInfo(1, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(store()->GetBlobOffset(1, nstore::ListMode::kSentences), -1);

    // A memory result without information bytes: the translation takes the
    // memory's colour and the sentence is repainted.
    ASSERT_EQ(pane->SetSentenceText(1, nstore::Side::kTarget, "memo"), 0);
    ASSERT_EQ(pane->SetSentenceFlags(1, 0x0201), 0);
    host.draws = 0;
    ASSERT_GE(pane->UpdatePhrases(1, nullptr, 0, nullptr), 0);
    EXPECT_GT(host.draws, 0);
    const uint16_t* attrs =
        store()->GetAttrs(1, nstore::Side::kTarget, nstore::ListMode::kSentences);
    ASSERT_NE(attrs, nullptr);
    // The low seven bits of an attribute word give the colour.
    EXPECT_EQ(attrs[0] & 0x7F, 7);
}

}  // namespace
