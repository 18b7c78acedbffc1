/*
 * Drives the document view and its two panes against fakes and checks where commands,
 * notifications, mouse messages and timers end up. A test typically sends a command to the view
 * and then reads, through Of(pane, family), the ids and parameters that a pane's recording factory
 * received; own holds the factories of the view itself. The lower pane starts out active, so
 * document commands land there until the upper one is activated. A translation in progress is
 * simulated either by busy on a pane's translation factory or by the mode in the view's run info.
 */
#include "client/view/quorinView.h"
#include "client/view/quorinViewEJ.h"
#include "client/view/quorinViewJE.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/fakePaneHost.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "platform/codePage.h"
#include "support/fakeQuorinFrames.h"
#include "support/recordingEquivPane.h"
#include "support/tempDir.h"
#include "viewFixture.h"

namespace {

// Equal stores mean that the panes are two windows on one document, not two copies of it.
TEST_F(ViewTest, NewWindowShowsTheLowerPaneWithTheFocus) {
    EXPECT_EQ(view->GetDisplayMode(), kViewModeLower);
    EXPECT_EQ(view->GetActivePane(), lower.get());
    EXPECT_EQ(host.focused, lower.get());
    EXPECT_EQ(upper->GetStore(), lower->GetStore());
    EXPECT_EQ(lower->GetParentChildFrame(), &frame);
}

// The frame, the third argument, is the one null among those passed, so the -1 is down to it. The
// view must still be callable after a failed creation: the find command counts as taken although
// nothing can carry it out.
TEST(ViewCreate, FailsWithoutFrame) {
    FakeViewEnv env;
    FakeViewHost host;
    FakePaneHost a, b;
    CquorinViewJE view(&host, &env);
    CquorinEdit upper(1, &view, &env), lower(1, &view, &env);
    EXPECT_EQ(view.OnCreate(&upper, &lower, nullptr, &a, &b, "/", "/tmp/"), -1);
    EXPECT_EQ(view.GetActivePane(), nullptr);
    // Without an active pane every document command is ignored.
    EXPECT_TRUE(view.OnCommand(kCmdFind));
}

TEST(ViewCreate, FailsWhenEitherPaneFails) {
    FakeViewEnv env;
    FakeViewHost host;
    FakePaneHost a;
    testsupport::FakeChildFrame frame;
    testsupport::TempDir dir;
    // Pass 0 withholds the upper pane's host and pass 1 the lower pane's. View and panes are built
    // anew in each pass, so the first failure leaves nothing behind for the second.
    for (int failing = 0; failing < 2; ++failing) {
        CquorinViewEJ view(&host, &env);
        CquorinEdit upper(0, &view, &env), lower(0, &view, &env);
        // A pane without a window to show it cannot be created.
        EXPECT_EQ(view.OnCreate(&upper, &lower, &frame, failing == 0 ? nullptr : &a,
                                failing == 1 ? nullptr : &a, "/", dir.Folder().c_str()),
                  -1);
        // This holds in pass 1 too, where the upper pane did have its host: a half-created view
        // must not keep an active pane.
        EXPECT_EQ(view.GetActivePane(), nullptr);
    }
}

TEST_F(ViewTest, ForwardsToTheActivePaneOnly) {
    // Two ids of different families, to see that one pane's factories are kept apart: find must
    // not show up under kAttr, nor the phrase command under kFind.
    view->OnCommand(kCmdFind);
    view->OnCommand(kCmdPhraseSetFirst);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kFind).Ids(), std::vector<int>{kCmdFind});
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kAttr).Ids(), std::vector<int>{kCmdPhraseSetFirst});
    EXPECT_TRUE(Of(upper.get(), EcmdFamily::kFind).calls.empty());
    // Activating a pane is what redirects the commands. The same id sent again is now recorded by
    // the upper pane's factory.
    upper->ActivatePane();
    view->OnCommand(kCmdFind);
    EXPECT_EQ(Of(upper.get(), EcmdFamily::kFind).Ids(), std::vector<int>{kCmdFind});
    // A command the view does not know goes on to the frame.
    EXPECT_FALSE(view->OnCommand(kCmdFileOpen));
}

TEST_F(ViewTest, EngineGuardAndWaitCursorOnlyForStartedRuns) {
    RecordingFactory& trs = Of(lower.get(), EcmdFamily::kTrs);
    // With the engine unusable both commands stop in front of the factories, so nothing is
    // recorded at all.
    env.engineUsable = false;
    view->OnCommand(kCmdEditEquiv);
    view->OnCommand(kCmdTranslate);
    EXPECT_TRUE(Of(lower.get(), EcmdFamily::kEdit).calls.empty());
    EXPECT_TRUE(trs.calls.empty());
    env.engineUsable = true;
    // The run refuses to start: no wait cursor is left behind.
    view->OnCommand(kCmdTranslate);
    // A single entry, although the command was sent twice: the attempt without the engine left
    // none. This time the factory was asked and started nothing, and so the wait level must be
    // back at 0.
    EXPECT_EQ(trs.Ids(), std::vector<int>{kCmdTranslate});
    EXPECT_EQ(env.waitLevel, 0);
    // The pane remembers the command even though its run did not start.
    EXPECT_EQ(lower->GetLastTrsCommand(), kCmdTranslate);
    // Now the factory does start a run for this id, and the wait level stays at 1 after OnCommand
    // has returned, until an end is reported.
    trs.startsRun = kCmdTranslateAll;
    view->OnCommand(kCmdTranslateAll);
    EXPECT_EQ(env.waitLevel, 1);
    // A batch file's end reaches the pane's run and ends the level (a run's
    // own completions end theirs where they reach the run).
    view->OnCommand(kCmdFileRunEndFirst);
    EXPECT_EQ(trs.calls.back().first, kCmdFileRunEndFirst);
    EXPECT_EQ(env.waitLevel, 0);
    // The stop is passed on to the run, but the level was already given back by the batch file's
    // end and must not change a second time.
    view->OnCommand(kCmdTranslateStop);
    EXPECT_EQ(trs.calls.back().first, kCmdTranslateStop);
    EXPECT_EQ(env.waitLevel, 0);
}

// The main frame runs what its panes claim before the view sees a command:
// the view never sends one back up.
TEST_F(ViewTest, ClipboardCommandsGoToTheFocusedIdlePane) {
    // Copy is marked as claimed in the environment, and the view still gives it to its own pane
    // and adds nothing to mainFrameCommands.
    env.claims[kCmdEditCopy] = true;
    view->OnCommand(kCmdEditCopy);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids(), std::vector<int>{kCmdEditCopy});
    EXPECT_TRUE(env.mainFrameCommands.empty());
    // Not while a run goes on, except select all.
    Of(lower.get(), EcmdFamily::kTrs).busy = 1;
    // Paste is dropped and select all goes through, so the record grows by one entry, not two.
    view->OnCommand(kCmdEditPaste);
    view->OnCommand(kCmdEditSelectAll);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids(),
              (std::vector<int>{kCmdEditCopy, kCmdEditSelectAll}));
}

TEST_F(ViewTest, DocumentCommandsFromTheBookmarkListActOnTheDocument) {
    // Neither pane has the focus now, but the lower one is still the active pane, which is how
    // undo finds its target further down.
    host.focused = nullptr;
    env.bookmarkListFocused = true;
    view->OnCommand(kCmdEditCopy);
    EXPECT_TRUE(Of(lower.get(), EcmdFamily::kEdit).calls.empty());
    EXPECT_EQ(host.focused, nullptr);
    // Undo needs no place in the text: the document takes the keyboard.
    view->OnCommand(kCmdEditUndo);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids(), std::vector<int>{kCmdEditUndo});
    EXPECT_EQ(host.focused, lower.get());
}

TEST_F(ViewTest, OwnFactoriesAndParameters) {
    // These three are recorded by the view's own factories, not by those of the active pane.
    view->OnCommand(kCmdDictRegister);
    view->OnCommand(kCmdToolAnalyze);
    view->OnCommand(kCmdJumpSentence);
    EXPECT_EQ(own[EcmdFamily::kTdic]->calls,
              (std::vector<std::pair<int, int>>{{kCmdDictRegister, 0}}));
    EXPECT_EQ(own[EcmdFamily::kTool]->Ids(), std::vector<int>{kCmdToolAnalyze});
    EXPECT_EQ(own[EcmdFamily::kFind]->Ids(), std::vector<int>{kCmdJumpSentence});
    view->OnCommand(kCmdBatchTranslate);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kTrs).calls.back(),
              (std::pair<int, int>{kCmdBatchTranslate, 0}));
    view->OnCommand(kCmdDictLookup);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kTdic).calls.back(),
              (std::pair<int, int>{kCmdDictLookup, 0x00010001}));
    // The id goes on unchanged and the slot's offset travels as the parameter: first + 5 is sent
    // with 5. The equivalents popup does it differently and sends its base id.
    view->OnCommand(kCmdBookmarkSlotFirst + 5);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).calls.back(),
              (std::pair<int, int>{kCmdBookmarkSlotFirst + 5, 5}));
}

TEST_F(ViewTest, EquivalentsPopupIds) {
    // The bound is exclusive: at base + 5 the offsets 0 to 4 are accepted. Offset 3 is stored in
    // the pane as the choice and sent as the base id with parameter 3, while base + 5 itself is
    // not taken and OnCommand returns false.
    view->SetEquivBound(kCmdEditEquivSelect + 5);
    EXPECT_TRUE(view->OnCommand(kCmdEditEquivSelect + 3));
    EXPECT_EQ(lower->GetChosenEquiv(), 3);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).calls.back(),
              (std::pair<int, int>{kCmdEditEquivSelect, 3}));
    EXPECT_FALSE(view->OnCommand(kCmdEditEquivSelect + 5));
    // The parts popup has a bound of its own; offset 2 is the last one below base + 3.
    view->SetPartsBound(kCmdEditEquivSelect2 + 3);
    EXPECT_TRUE(view->OnCommand(kCmdEditEquivSelect2 + 2));
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).calls.back(),
              (std::pair<int, int>{kCmdEditEquivSelect2, 2}));
}

// Each direction view takes its own direction's commands; the base view
// none of them. Commands of every view are taken by all.
TEST(DirectionViews, EachTakesOnlyItsDirectionsCommands) {
    FakeViewEnv env;
    FakeViewHost host;
    CquorinViewJE je(&host, &env);
    CquorinViewEJ ej(&host, &env);
    CquorinView base(&host, &env);
    // The JE view gets a parts bound as well, so that its refusal of base + 1 in the table comes
    // from the direction and not from a missing bound.
    je.GetEquivState()->posRangeEnd = kCmdEditEquivSelect2 + 3;
    ej.SetPartsBound(kCmdEditEquivSelect2 + 3);
    struct Case {
        int id;
        bool ej, je;
    };
    // The columns are the id, then whether the EJ view and the JE view take it. Base + 1 lies
    // below the parts bound and goes to EJ alone; base + 3 is the bound itself and is refused by
    // both.
    const Case cases[] = {
        {kCmdTranslateOptionLast, true, true},
        {kCmdTranslateModeFirst, false, true},
        {kCmdEditThesaurus, false, true},
        {kCmdTranslateOptionFirst, true, false},
        {kCmdTranslateRange, true, false},
        {kCmdEditOtherUnderstand, true, false},
        {kCmdPhraseSetLast, true, false},
        {kCmdEditPartsChange, true, false},
        {kCmdEditEquivSelect2 + 1, true, false},
        {kCmdEditEquivSelect2 + 3, false, false},
        {kCmdFind, true, true},
    };
    // No pane was created here, so a true result says only that the id belongs to the view, not
    // that anything was carried out.
    for (const Case& c : cases) {
        EXPECT_EQ(ej.OnCommand(c.id), c.ej) << c.id;
        EXPECT_EQ(je.OnCommand(c.id), c.je) << c.id;
        EXPECT_EQ(base.OnCommand(c.id), c.id == kCmdFind) << c.id;
    }
}

TEST_F(ViewTest, EquivalentsNotificationWithoutFittingSelection) {
    // No word is selected, so the choice cannot be applied: the user gets one message and the word
    // list is cleared.
    EXPECT_EQ(view->OnChangeEquivNotify(1, 4, 1), 0);
    ASSERT_EQ(env.messages.Messages().size(), 1u);
    EXPECT_EQ(env.messages.Messages()[0].style, 0x101u);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids(), std::vector<int>{kCmdEditWordListClear});
    // This notification sets the correspondence to 0 and asks for the equivalents again. It shows
    // no message, since the count reaches 2 only with the parts notification that follows.
    view->OnChangeEquivNotify(3, 0, 0);
    EXPECT_EQ(view->GetEquivState()->correspondence, 0);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).calls.back().first, kCmdEditEquiv);
    view->OnChangePartsNotify(5, 1, 1);
    EXPECT_EQ(env.messages.Messages().size(), 2u);
}

// Only the registered pane is heard; the view asks it which candidate was
// chosen and applies it to the word selected with its equivalents.
TEST_F(ViewTest, EquivalentsPaneIsAskedWhatWasChosen) {
    RecordingEquivPane pane;
    pane.nextEquiv = 3;
    pane.nextHinshi = 2;
    pane.hinshiCanLearn = true;
    RecordingEquivPane stranger;
    // Registering the pane in the environment is what makes its notifications count; stranger is
    // left out on purpose of the check below.
    env.commands.equivPane = &pane;
    Add("A word here.", plat::Sjis("訳"));
    Show();
    NPhraseSel ranges;
    ranges.srcCount = 1;
    // The pair 2 and 4 fits "word" in the sentence above, which begins at offset 2 and has 4
    // letters. Without a selection the choice would end in a message, as in the previous test.
    ranges.ranges[0][0] = 2;
    ranges.ranges[0][1] = 4;
    lower->SetPhraseSelection(1, ranges, 0, 0);

    // A notification that is ignored returns 0 just like one that is handled, so only the empty
    // record shows that nothing was done.
    EXPECT_EQ(view->OnChangeEquivNotify(1, &stranger), 0);
    EXPECT_EQ(view->OnChangeEquivNotify(1, nullptr), 0);
    EXPECT_TRUE(Of(lower.get(), EcmdFamily::kEdit).Ids().empty());

    // The notification carries no choice itself. The view fetches it from the pane, and nextEquiv,
    // 3, arrives as the chosen equivalent.
    EXPECT_EQ(view->OnChangeEquivNotify(1, &pane), 0);
    EXPECT_EQ(lower->GetChosenEquiv(), 3);
    EXPECT_EQ(lower->GetLearnFlag(), 0);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids(), std::vector<int>{kCmdEditEquivSelect});

    // The same path for the parts: nextHinshi gives the choice 2, and hinshiCanLearn turns into
    // the learn flag 1.
    EXPECT_EQ(view->OnChangePartsNotify(5, &pane), 0);
    EXPECT_EQ(lower->GetChosenParts(), 2);
    EXPECT_EQ(lower->GetLearnFlag(), 1);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids().back(), kCmdEditEquivSelect2);
    EXPECT_TRUE(env.messages.Messages().empty());
}

TEST_F(ViewTest, BoundaryDragAndDoubleClick) {
    // Release in the middle: split there.
    view->OnLButtonDown(100);
    // The positions passed on the way do not count: the boundary ends up at the 200 of the
    // release, not at 150.
    view->OnMouseMove(150);
    view->OnLButtonUp(200);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(view->GetDisplayMode(), kViewModeSplit);
    EXPECT_EQ(view->GetUpperHeight(), 200);
    // -1 means that no drag is going on.
    EXPECT_EQ(view->GetDragPosition(), -1);
    // The panes leave the bar between them, where the mouse can take it.
    const CeditNEditBase::PaneRect top = upper->GetPaneRect();
    EXPECT_EQ(std::vector<int>({top.y, top.height}), std::vector<int>({0, 200}));
    const CeditNEditBase::PaneRect bottom = lower->GetPaneRect();
    // Upper pane, bar and lower pane fill the height without gap or overlap: 200, then t, then the
    // rest.
    const int t = CquorinView::kBarThickness;
    EXPECT_EQ(std::vector<int>({bottom.y, bottom.height}),
              std::vector<int>({200 + t, host.height - 200 - t}));
    EXPECT_EQ(view->GetBarTop(), 200);
    // Near the bottom: the upper pane alone, activated.
    view->OnLButtonDown(300);
    // At 390 only about 10 pixels remain underneath, too few for a lower pane, so the split is
    // given up instead of being placed there.
    view->OnLButtonUp(390);
    EXPECT_EQ(view->GetDisplayMode(), kViewModeUpper);
    EXPECT_EQ(view->GetActivePane(), upper.get());
    // Double-click on one pane splits at half the height; again returns to
    // the lower pane alone.
    view->OnLButtonDblClk();
    EXPECT_EQ(view->GetDisplayMode(), kViewModeSplit);
    EXPECT_EQ(view->GetUpperHeight(), 200);
    view->OnLButtonDblClk();
    EXPECT_EQ(view->GetDisplayMode(), kViewModeLower);
    EXPECT_EQ(view->GetActivePane(), lower.get());
    // A release without capture is ignored.
    view->OnLButtonUp(200);
    EXPECT_EQ(view->GetDisplayMode(), kViewModeLower);
}

TEST_F(ViewTest, ShorterWindowCollapsesTheSplitAndTallerRestoresIt) {
    // With the lower pane alone the bar lies at the top edge, so the drag begins at 0.
    view->OnLButtonDown(0);
    view->OnLButtonUp(200);
    // 230 leaves 30 pixels below the boundary at 200, too few for the lower pane. The collapse
    // must keep the stored height of 200, or the split could not return to its old place at 400.
    host.height = 230;
    view->OnSize();
    EXPECT_EQ(view->GetDisplayMode(), kViewModeUpper);
    host.height = 400;
    view->OnSize();
    EXPECT_EQ(view->GetDisplayMode(), kViewModeSplit);
    EXPECT_EQ(view->GetUpperHeight(), 200);
}

TEST_F(ViewTest, SplitCommandStartsTracking) {
    // The command begins a drag without a button press: the mouse is captured and the band is
    // drawn at half the height. The next release then sets the boundary, here at 120.
    view->OnCommand(kCmdSplitWindow);
    EXPECT_TRUE(host.capture);
    EXPECT_EQ(view->GetDragPosition(), 200);
    EXPECT_EQ(host.bands.back(), 200);
    view->OnLButtonUp(120);
    EXPECT_EQ(view->GetDisplayMode(), kViewModeSplit);
    EXPECT_EQ(view->GetUpperHeight(), 120);
}

TEST_F(ViewTest, BackupNotWhileTranslating) {
    view->OnBackupTimer();
    view->OnChangeTimer();
    EXPECT_EQ(host.backups, 1);
    EXPECT_EQ(host.changeBackups, 1);
    // Both counts already stand at 1, so a tick that got through during the run would show up as
    // 2.
    Of(lower.get(), EcmdFamily::kTrs).busy = 1;
    view->OnBackupTimer();
    view->OnChangeTimer();
    EXPECT_EQ(host.backups, 1);
    EXPECT_EQ(host.changeBackups, 1);
}

TEST_F(ViewTest, StatesComeFromThePaneAndTheStore) {
    Add("One.", "");
    host.focused = lower.get();
    EXPECT_TRUE(view->GetCommandState(kCmdFind).enabled);
    EXPECT_FALSE(view->GetCommandState(kCmdTranslateStop).enabled);
    // One flag turns stop on and find off, and both answers follow at once because the state is
    // worked out anew on each call.
    Of(lower.get(), EcmdFamily::kTrs).busy = 1;
    EXPECT_TRUE(view->GetCommandState(kCmdTranslateStop).enabled);
    EXPECT_FALSE(view->GetCommandState(kCmdFind).enabled);
}

TEST_F(ViewTest, BusyViewRefusesInputButEscapeStops) {
    // The run is set in the view's run info, not in the factory. That is what the pane goes by
    // when it refuses input.
    view->GetRunInfo()->mode = DcmdTrsRunInfo::kPlainRun;
    EXPECT_FALSE(lower->OnPaneKeyDown('A'));
    EXPECT_FALSE(lower->OnPaneKeyDown(CquorinEdit::kKeyEscape));
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kTrs).Ids(), std::vector<int>{kCmdTranslateStop});
    lower->OnPaneChar(U"a");
    lower->OnLButtonDown(10, 10, false);
    // The pointer waits, and a press does not take the focus.
    lower->OnSetCursor(true);
    EXPECT_EQ(lowerHost.cursor, CeditNPaneHost::kCursorWait);
    EXPECT_FALSE(lower->TakesFocusOnPress());
    EXPECT_FALSE(lower->TakesTyping()) << "the input method's text went in during the run";
    int bells = 0;
    for (const CmsgMessage& m : env.messages.Messages()) {
        bells += m.style == kMsgStyleBell ? 1 : 0;
    }
    // The three fit the refused key, the refused character and the mouse press. Escape was turned
    // into the stop command instead.
    EXPECT_EQ(bells, 3);
    // Ending the run is enough for the pane to accept keys, focus and typing again; nothing has to
    // be set on the pane itself.
    view->GetRunInfo()->Reset();
    EXPECT_TRUE(lower->OnPaneKeyDown('A'));
    EXPECT_TRUE(lower->TakesFocusOnPress());
    EXPECT_TRUE(lower->TakesTyping());
}

// While the view translates, the scroll bar does not move the pane: a
// vertical scroll is ignored, a horizontal one rings the bell; both act
// again once the run is over.
TEST_F(ViewTest, BusyViewIgnoresVerticalScrollingAndRingsForHorizontal) {
    // Enough sentences to reach beyond the pane; in a short document the top sentence could not
    // move anyway and the checks below would prove nothing.
    for (int i = 0; i < 80; ++i) {
        Add("Sentence " + std::to_string(i) + ".", "");
    }
    Show();
    CeditNDisplay* display = lower->GetDisplay();
    const int top = display->GetTopSentence();
    view->GetRunInfo()->mode = DcmdTrsRunInfo::kPlainRun;
    // Drops whatever filling and showing the document reported, so that the counts below belong to
    // the scrolling.
    env.messages.Clear();
    for (const auto& [code, thumb] :
         {std::pair{1, 0}, std::pair{3, 0}, std::pair{4, 40}, std::pair{7, 0}}) {
        lower->OnVScroll(code, thumb);
        EXPECT_EQ(display->GetTopSentence(), top) << code;
    }
    EXPECT_TRUE(env.messages.Messages().empty());
    lower->OnHScroll();
    EXPECT_EQ(display->GetTopSentence(), top);
    ASSERT_EQ(env.messages.Messages().size(), 1u);
    EXPECT_EQ(env.messages.Messages()[0].style, kMsgStyleBell);

    view->GetRunInfo()->Reset();
    // Code 3 was ignored during the run and moves the text now, which shows that the run alone
    // held it back.
    lower->OnVScroll(3, 0);
    EXPECT_GT(display->GetTopSentence(), top);
}

}  // namespace
