// The set-up block, the window placement and the frame map.
#include <gtest/gtest.h>

#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/seams/quorinFrameWndApi.h"
#include "support/fakeQuorinAppServices.h"

namespace apptest {
namespace {

using plat::Sjis;

std::string Bytes(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Each field of the block is a 4-byte little-endian length, then text with its NUL, padded to a
// multiple of 4. Slot 0 needs 4 + 8 bytes for the marker, 4 + 4 for "abc" and 4 + 20 for the time,
// 44 in all.
TEST(CdataAppParamSetupBlock, LayoutAndRoundTrip) {
    CdataAppParam param;
    param.SetStyleName(0, "abc");
    FakeHost host;
    // The time stamp comes from the host's clock, so the host must be set before StampSetupTime
    // runs.
    param.SetHost(&host);
    param.StampSetupTime(0);

    std::vector<std::uint8_t> block{0xEE};  // appended after what the buffer holds
    int size = 0;
    EXPECT_EQ(param.WriteSetupBlock(0, block, &size), 1);
    EXPECT_EQ(size, 44);
    // The length 24 (12 + 8 + 4) is passed because the literal contains NULs; without it the
    // string would end at the first one.
    const std::string expected = std::string("\x08\0\0\0#SETUP#\0\x04\0\0\0abc\0\x14\0\0\0", 24) +
                                 "2026/12/12 09:05:07" + std::string(1, '\0');
    EXPECT_EQ(Bytes(block), "\xEE" + expected);

    param.SetStyleName(1, "abcd");  // 5 bytes take 8
    std::vector<std::uint8_t> je;
    param.WriteSetupBlock(1, je, &size);
    // Slot 1 was never stamped, so its time field is only a length and an empty text padded to 4
    // bytes.
    EXPECT_EQ(size, 12 + 12 + 8);
    // The name's text begins at 16, after the 12-byte marker field and its own 4-byte length.
    EXPECT_EQ(std::string(je.begin() + 16, je.begin() + 24), std::string("abcd\0\0\0\0", 8));

    CdataAppParam reader;
    // The + 1 skips the 0xEE that was in the buffer before the write. What slot 0 wrote is read
    // into slot 1, so the block is not tied to the slot it came from.
    EXPECT_EQ(reader.ReadSetupBlock(1, block.data() + 1, 44), 1);
    EXPECT_EQ(reader.GetStyleName(1), "abc");
}

// A block is taken whole or not at all. In the truncated case the 32-byte block is cut to 28: the
// name ends at 24 and is intact, yet the reader's style name must stay empty because the time
// field after it is incomplete.
TEST(CdataAppParamSetupBlock, DamagedBlocksAreRejected) {
    CdataAppParam param;
    param.SetStyleName(0, "style");
    std::vector<std::uint8_t> block;
    int size = 0;
    param.WriteSetupBlock(0, block, &size);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        size_t size;
    };
    std::vector<std::uint8_t> badMarker = block;
    badMarker[4 + 6] = '\0';  // "#SETUP" and a length that does not match
    std::vector<std::uint8_t> longName = block;
    // Offset 12 is the low byte of the name's length, right behind the marker field.
    longName[12] = 200;  // name length beyond the block
    const Case cases[] = {
        {"marker", badMarker, block.size()},
        {"name length", longName, block.size()},
        {"truncated", block, block.size() - 4},
        {"empty", block, 0},
    };
    for (const Case& c : cases) {
        CdataAppParam reader;
        EXPECT_EQ(reader.ReadSetupBlock(0, c.bytes.data(), c.size), 0) << c.what;
        EXPECT_EQ(reader.GetStyleName(0), "") << c.what;
    }
}

// In the stored text the second number is the show state and the last four are the normal
// rectangle. A minimized state (2) comes back as normal (1), while maximized (3) is kept.
TEST_F(AppParamTree, PlacementIsRepairedOnLoad) {
    auto param = InitParam();
    varnel::RegistryAccessor frame = UserStore("FRAME");
    struct Case {
        const char* text;
        std::uint32_t show;
        RECT normal;
    };
    // A rectangle that no longer fits the screen is replaced as a whole by this one, not clipped:
    // a right edge of 2500 also discards the usable 100,100 corner.
    const RECT initial = param->Frame().initialFrame;
    const Case cases[] = {
        {"0,2,0,0,0,0,10,10,500,400", 1, RECT{10, 10, 500, 400}},
        {"0,3,0,0,0,0,10,10,500,400", 3, RECT{10, 10, 500, 400}},
        {"0,1,0,0,0,0,100,100,2500,900", 1, initial},  // wider than the screen now
        {"", 1, RECT{}},
    };
    for (const Case& c : cases) {
        frame.WriteString("Placement", c.text);
        // Left uninitialized, so the load has to fill in the show state and the rectangle even
        // when the stored text is empty.
        WINDOWPLACEMENT placement;
        param->LoadFramePlacement(&placement, &frame);
        EXPECT_EQ(placement.showCmd, c.show) << c.text;
        EXPECT_EQ(placement.rcNormalPosition, c.normal) << c.text;
    }
}

class FakeFrame : public CquorinFrameWndApi {
  public:
    explicit FakeFrame(Kind kind = kChildFrame) : kind_(kind) {}
    Kind GetFrameWndKind() const override { return kind_; }
    // One flag answers both visibility questions, so a test cannot make the window and its style
    // disagree.
    bool IsWindowVisible() const override { return visible; }
    bool HasVisibleStyle() const override { return visible; }
    void ShowProgressBar(bool show) override { progressBar = show ? 1 : 0; }
    bool IsTranslating() const override { return translating; }
    void MaximizeInParent() override { ++maximized; }

    bool visible = true;
    bool translating = false;
    // -1 means that ShowProgressBar was never called, which differs from a call that hid the bar
    // (0).
    int progressBar = -1;
    int maximized = 0;

  private:
    Kind kind_;
};

// Real document parameters that count their deletions.
template <class Base>
class CountedDocParam : public Base {
  public:
    CountedDocParam(FakeDocParamAppLink& link, int* deleted)
        : Base(link, nullptr), deleted_(deleted) {}
    // The counter is reached through a raw pointer, so it must outlive each parameter object that
    // uses it.
    ~CountedDocParam() override { ++*deleted_; }

  private:
    int* deleted_;
};

std::unique_ptr<CdataDocParam> CountedParam(int direction, int* deleted) {
    // Static because the parameters keep using the link after this function returns; it is shared
    // by all of them.
    static FakeDocParamAppLink link;
    if (direction == 1) {
        return std::make_unique<CountedDocParam<CdataDocParamJE>>(link, deleted);
    }
    return std::make_unique<CountedDocParam<CdataDocParamEJ>>(link, deleted);
}

// The map owns the document parameters but only points to the frames. A null frame stands for the
// active one, and direction -1 counts both directions.
TEST(CdataAppParamFrameMap, OwnsParametersAndCountsFrames) {
    int deleted = 0;
    FakeFrame ej1;
    FakeFrame ej2;
    FakeFrame je;
    FakeFrame verify(CquorinFrameWndApi::kVerifyTranWindow);
    {
        CdataAppParam param;
        EXPECT_EQ(param.GetDocParam(nullptr), nullptr);
        std::unique_ptr<CdataDocParam> p1 = CountedParam(0, &deleted);
        CdataDocParam* first = p1.get();
        param.SetDocParam(&ej1, std::move(p1));
        param.SetDocParam(&ej2, CountedParam(0, &deleted));
        param.SetDocParam(&je, CountedParam(1, &deleted));
        param.SetDocParam(&verify, CountedParam(1, &deleted));
        ej2.visible = false;

        EXPECT_EQ(param.GetDocParam(&ej1), first);
        EXPECT_EQ(param.GetFrameOfDocParam(first), &ej1);
        EXPECT_EQ(param.GetFrameOfDocParam(nullptr), nullptr);
        param.SetActiveFrame(&ej1);
        EXPECT_EQ(param.GetDocParam(nullptr), first);
        // ej1, je and verify are visible; ej2 was hidden above. Direction 0 then leaves ej1 alone.
        EXPECT_EQ(param.CountVisibleFrames(-1), 3);
        EXPECT_EQ(param.CountVisibleFrames(0), 1);
        EXPECT_EQ(param.CountChildFrames(1), 1);  // the work window is no child frame
        // ej1 and je: the hidden ej2 is left out here too, as is the work window.
        EXPECT_EQ(param.CountChildFrames(-1), 2);

        param.ShowProgressBarInFrames();
        EXPECT_EQ(ej1.progressBar, 1);
        EXPECT_EQ(verify.progressBar, -1);

        FakeFrame stranger;
        // Removing a frame that was never added must delete nothing.
        param.RemoveDocParam(&stranger);
        EXPECT_EQ(deleted, 0);
        // ej1 is also the active frame, so its removal has to reset that as well, or the null
        // lookup below would use a dead entry.
        param.RemoveDocParam(&ej1);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(param.GetDocParam(nullptr), nullptr);
    }
    // One deletion came from the explicit removal, the other three from the destructor of param at
    // the end of the inner scope.
    EXPECT_EQ(deleted, 4);
}

// The first call sets a state that makes later calls do nothing, whichever frame they pass, until
// ClearFirstChildMaximized resets it.
TEST(CdataAppParamFrameMap, OnlyTheFirstChildIsMaximizedUntilADocumentCloses) {
    CdataAppParam param;
    FakeFrame a;
    FakeFrame b;
    FakeFrame c;
    param.MaximizeFirstChild(&a);
    param.MaximizeFirstChild(&b);
    EXPECT_EQ(a.maximized, 1);
    EXPECT_EQ(b.maximized, 0);
    param.ClearFirstChildMaximized();
    param.MaximizeFirstChild(&c);
    EXPECT_EQ(c.maximized, 1);
}

TEST(CdataAppParamFrameMap, RunningFramesCountOnlyInMultiServerMode) {
    // Declared before param so that it is destroyed after it: the parameters still count their
    // deletion while param is torn down.
    int deleted = 0;
    CdataAppParam param;
    FakeFrame verify(CquorinFrameWndApi::kVerifyTranWindow);
    FakeFrame other(CquorinFrameWndApi::kOtherWindow);
    param.SetDocParam(&verify, CountedParam(0, &deleted));
    param.SetDocParam(&other, CountedParam(0, &deleted));
    other.translating = true;
    EXPECT_EQ(param.IsAnyFrameRunning(), 0);  // no application

    testsupport::FakeQuorinAppServices app;
    param.SetAppServices(&app);
    app.multiServer = true;
    EXPECT_EQ(param.IsAnyFrameRunning(), 0);  // other windows never run
    verify.translating = true;
    EXPECT_EQ(param.IsAnyFrameRunning(), 1);
    app.multiServer = false;
    // verify is still translating here; the mode alone turns the answer to 0.
    EXPECT_EQ(param.IsAnyFrameRunning(), 0);
}

// The share is counted in bytes, two for each of these Shift-JIS characters. Exactly 40 percent is
// not enough, and empty text is not Japanese.
TEST(CdataAppParamText, JapaneseTextNeedsMoreThanFortyPercent) {
    struct Case {
        std::string text;
        bool japanese;
    };
    const Case cases[] = {
        {Sjis("日本語") + "abcd", true},   // 6 of 10 bytes
        {Sjis("日本") + "abcdef", false},  // 4 of 10 bytes
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CdataAppParam::IsJapaneseText(c.text.data(), c.text.size()), c.japanese);
    }
}

}  // namespace
}  // namespace apptest
