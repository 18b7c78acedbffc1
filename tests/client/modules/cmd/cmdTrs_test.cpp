/*
 * Drives the translation commands against a window and checks how a sentence is cut in two for
 * translation. The command tests fill a window, execute a command id, then read the outcome from
 * sentence statuses, the engine's request log and the messages displayed. Those logs accumulate
 * within a test, so a step checks the last entry or clears the log first. The split tests need no
 * window: they call the static splitter directly and check the byte offsets it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/modules/cmd/trs/cmdTrsStateConduct.h"
#include "platform/sjisChar.h"
#include "support/countingCompletionSink.h"
#include "trsFixture.h"

namespace trstest {
namespace {

class TrsCommand : public TrsTest {};

TEST_F(TrsCommand, LockOneSentenceOrARangeByTheSameRule) {
    Window& w = Open();
    w.Add("One.", "", 0x02);
    w.Add("Two.", "", 0x02);
    // The separator takes an element number but no sentence number: "Three." is sentence 3 but
    // element 4, while element 3 is this separator. The mode passed to GetStatus decides which
    // numbering applies.
    w.Add("----", "", 0x08);
    w.Add("Three.");
    w.Caret(1);
    w.Execute(kCmdLockUser);
    EXPECT_EQ(w.Status(1), 0x10);  // user lock replaces the translation lock
    EXPECT_EQ(display.Messages().back().id, 40270u);
    EXPECT_NE(display.Messages().back().text.find(J("ユーザーロック")), std::string::npos);

    // The range mixes a sentence already under user lock, one under translation lock and one
    // unlocked; all must end at 0x10, so the command sets the lock rather than toggling it.
    w.pane->SelectSentences(1, 3, 0);
    w.Execute(kCmdLockUser);
    EXPECT_EQ(display.Messages().back().id, 40271u);
    EXPECT_EQ(w.Status(1), 0x10);
    EXPECT_EQ(w.Status(2), 0x10);
    EXPECT_EQ(w.Status(3), 0x10);
    // The mask 0x18 covers the user lock 0x10 and the separator bit 0x08. A result of 0x08 shows
    // that the range passed over the separator without locking it.
    EXPECT_EQ(w.store()->GetStatus(3, nstore::ListMode::kElements) & 0x18,
              0x08);  // the separator element

    // The selection from the lock still stands, so this covers the whole range. Sentence 1 goes to
    // 0, not back to 0x02: the translation lock that the user lock replaced is not restored.
    w.Execute(kCmdUnlock);
    EXPECT_EQ(w.Status(1), 0);
    EXPECT_EQ(w.Status(3), 0);
    EXPECT_EQ(w.store()->GetStatus(3, nstore::ListMode::kElements) & 0x18, 0x08);
}

TEST_F(TrsCommand, TranslateParamLocksTranslatesSynchronouslyAndUnlocks) {
    Window& w = Open();
    w.engine.ScriptTranslation("Memory asks.", J("メモリの依頼"));
    CmtBridgeParam block;
    block.SetTranslateOriginalText(0, "Memory asks.");
    const auto sink = std::make_shared<CountingCompletionSink>();
    block.SetTranslateSink(sink);
    CcmdTrs(DcmdContext{w.commands, &w.frame}).TranslateParam(&block);
    ASSERT_EQ(w.engine.GetRequests().size(), 4u);
    EXPECT_EQ(w.engine.GetRequests()[0].type, eRequestTypeLock);
    EXPECT_EQ(w.engine.GetRequests()[1].type, eRequestTypeTranslate);
    EXPECT_EQ(w.engine.GetRequests()[2].type, eRequestTypeTranslateResult);
    EXPECT_EQ(w.engine.GetRequests()[3].type, eRequestTypeUnLock);
    EXPECT_EQ(host.poster.Pending(), 0u);  // nothing answers later
    EXPECT_EQ(block.GetTranslateText(), J("メモリの依頼"));
    EXPECT_EQ(block.GetResultCode(), 0);

    // A refused lock: no translation, no unlock, the code in the block.
    w.engine.ClearRequests();
    w.engine.RefuseRequest(eRequestTypeLock, mtcode::kLockedByOther);
    // The block is reused and still holds result 0 from the first call, so the refusal must
    // overwrite it.
    CcmdTrs(DcmdContext{w.commands, &w.frame}).TranslateParam(&block);
    EXPECT_EQ(w.engine.GetRequests().size(), 1u);
    EXPECT_EQ(block.GetResultCode(), mtcode::kLockedByOther);
}

// Reverse translation and annotation never start: their commands change
// nothing and no window counts as translating because of them.
TEST_F(TrsCommand, ReverseTranslationAndAnnotationNeverStart) {
    Window& w = Open();
    w.Execute(kCmdStartVerify);
    w.Execute(kCmdVerifyDone);
    w.Execute(kCmdStartAnnotation);
    w.Execute(kCmdAnnotationDone);
    EXPECT_EQ(host.verify.GetState(), CverifyTranMgr::kIdle);
    EXPECT_EQ(host.verify.GetEngine(0), nullptr);
    // Cancelling while idle must leave the event list empty too.
    host.verify.Cancel();
    EXPECT_TRUE(host.verify.GetEvents().empty());
    EXPECT_EQ(w.IsTranslating(), 0);
    EXPECT_TRUE(w.engine.GetRequests().empty());
    EXPECT_TRUE(display.Messages().empty());

    // With these two settings the start command does report message 42006, although it showed
    // nothing above.
    app.multiServer = true;
    host.canStart = false;
    w.Execute(kCmdStartAnnotation);
    EXPECT_EQ(display.Messages().back().id, 42006u);
}

TEST_F(TrsCommand, StatesByClassName) {
    EXPECT_EQ(CcmdTrsState::GetState("CcmdTrsStateDone")->Kind(), EcmdTrsStateKind::kDone);
    EXPECT_EQ(CcmdTrsState::GetState("CcmdTrsStateConduct")->Kind(), EcmdTrsStateKind::kConduct);
    EXPECT_EQ(CcmdTrsState::GetState("CcmdTrsStateSkip")->Kind(), EcmdTrsStateKind::kSkip);
    EXPECT_EQ(CcmdTrsState::GetState("CcmdTrsStateStop")->Kind(), EcmdTrsStateKind::kStop);
    // The base class name is not a state; the lookup answers null, so a caller must test the
    // pointer before using it.
    EXPECT_EQ(CcmdTrsState::GetState("CcmdTrsState"), nullptr);
}

// The halves are compared only when found is true; the cases without a split leave them empty.
struct SplitCase {
    const char* name;
    std::string text;
    bool english;
    bool found;
    std::string first;
    std::string second;
};

TEST(TrsCommaSplit, FindsTheSplitNearTheMiddle) {
    // In "last comma wins" the text has 42 bytes and commas at 10 and 23. The first half is bytes
    // 0 to 23, the second 25 to 41: the comma, the blank after it and the final period belong to
    // neither. Without a comma, "one two three..." splits at the blank at 23, although the one at
    // 18 is nearer the middle of its 33 bytes.
    const SplitCase cases[] = {
        {"comma", "The first part is here, and the second part is there.", true, true,
         "The first part is here", "and the second part is there"},
        {"last comma wins", "Alpha beta, gamma delta, epsilon zeta eta.", true, true,
         "Alpha beta, gamma delta", "epsilon zeta eta"},
        {"blank without comma", "one two three four five six seven", true, true,
         "one two three four five", "six seven"},
        {"nothing", "abcdefghijklmnop", true, false, "", ""},
        {"only marks", "  ... ", true, false, "", ""},
        {"Japanese comma", J("これは前半の文です、これは後半の文です。"), false, true,
         J("これは前半の文です"), J("これは後半の文です")},
        {"Japanese kana to kanji", J("あいうえおかきくけこ漢字さしすせそ"), false, true,
         J("あいうえおかきくけこ"), J("漢字さしすせそ")},
        {"Japanese nothing", J("アイウエオカキクケコ"), false, false, "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CcmdTrsStateConduct::DcommaSplit split;
        const bool found = CcmdTrsStateConduct::FindCommaSplit(c.text, c.english, &split);
        ASSERT_EQ(found, c.found);
        if (!found) {
            continue;
        }
        // Offsets count bytes, not characters, and each end is exclusive, so end minus start is
        // the length.
        EXPECT_EQ(c.text.substr(split.firstStart, split.firstEnd - split.firstStart), c.first);
        EXPECT_EQ(c.text.substr(split.secondStart, split.secondEnd - split.secondStart), c.second);
    }
}

// No split ever lands inside a double-byte character, whatever the bytes.
TEST(TrsCommaSplit, NeverSplitsADoubleByteCharacter) {
    // In Shift_JIS the second byte of 表, 能 and ソ is 0x5C, of ポ 0x7C and of 、 0x41, all of which
    // read alone as ASCII. A byte-by-byte scan could mistake them for characters.
    const std::string text = J("漢字、") + "a, b" + J("表示能力、ソース、ポ");
    // Growing the prefix a byte at a time also yields texts that end on a lone lead byte, starting
    // with length 1.
    for (size_t length = 1; length <= text.size(); ++length) {
        const std::string part = text.substr(0, length);
        CcmdTrsStateConduct::DcommaSplit split;
        if (!CcmdTrsStateConduct::FindCommaSplit(part, false, &split)) {
            continue;
        }
        size_t at = 0;
        std::vector<int> starts;
        // Character starts are found by walking from the front, because a byte alone does not tell
        // whether it is a second byte.
        while (at < part.size()) {
            starts.push_back(static_cast<int>(at));
            at += plat::SjisCharLength(part, at);
        }
        // The end of the text is a valid edge as well.
        starts.push_back(static_cast<int>(part.size()));
        for (int edge : {split.firstEnd, split.secondStart}) {
            EXPECT_NE(std::find(starts.begin(), starts.end(), edge), starts.end())
                << length << " " << edge;
        }
    }
}

}  // namespace
}  // namespace trstest
