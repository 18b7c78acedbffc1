// Fonts, colours and editor switches: install defaults, font text, and what
// reaches an editor pane.
#include <gtest/gtest.h>

#include "appParamFixture.h"
#include "client/modules/data/dataDocParam.h"
#include "client/modules/data/dataFontFaceMap.h"
#include "client/modules/data/dataLogFontText.h"
#include "client/modules/edit/editNSettingsPaneApi.h"
#include "client/modules/trm/trmAccessManageApi.h"
#include "client/modules/util/fontProbe.h"
#include "client/quorinFrameWndApi.h"

namespace apptest {
namespace {

using plat::Sjis;

// Gives the same answer for every family, so a test decides whether Meiryo counts as installed,
// whatever fonts the machine has.
class FixedProbe : public CfontProbe {
  public:
    explicit FixedProbe(bool meiryo) : meiryo_(meiryo) {}
    bool IsFamilyInstalled(std::string_view) override { return meiryo_; }

  private:
    bool meiryo_;
};

// Puts a fixed probe in place for one scope. SetFontProbe is given the address of a member, so the
// destructor has to take it out again, or later code would reach a destroyed object. It sets
// nullptr and not the previous probe, so two of these must not be nested.
class ScopedProbe {
  public:
    explicit ScopedProbe(bool meiryo) : probe_(meiryo) { SetFontProbe(&probe_); }
    ~ScopedProbe() { SetFontProbe(nullptr); }

  private:
    FixedProbe probe_;
};

TEST(LogFontText, ParsesAndFormats) {
    LOGFONT font;
    font.lfHeight = 5;
    EXPECT_EQ(ParseLogFont(&font, ""), 0);
    // Empty text returns 0 and leaves the font alone, which is why the height of 5 set before is
    // still there.
    EXPECT_EQ(font.lfHeight, 5);

    // Ten numbers come first, with the height in first place, weight fifth, character set sixth
    // and pitch tenth; what follows is the face name, trimmed at both ends.
    EXPECT_EQ(ParseLogFont(&font, "-16,0,0,0,700,128,3,2,1,49,  Arial Black  "), 1);
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_EQ(font.lfPitchAndFamily, 49);
    EXPECT_STREQ(font.lfFaceName, "Arial Black");

    // 384 is 0x180, and its low byte 0x80 is 128. The text ends before the face, so the "Arial
    // Black" of the previous parse must be emptied and not kept.
    ParseLogFont(&font, "-12,0,0,0,400,384");  // one-byte fields keep the low byte
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_STREQ(font.lfFaceName, "");
    // The face field has room for 32 characters including the terminator, so 32 letters are one
    // too many and the name is dropped instead of cut short.
    ParseLogFont(&font, "1,2,3,4,5,6,7,8,9,10," + std::string(32, 'x'));
    EXPECT_STREQ(font.lfFaceName, "");  // does not fit the face field

    LOGFONT original;
    original.lfHeight = -21;
    original.lfWeight = 400;
    original.lfCharSet = 128;
    original.lfItalic = 1;
    SetFaceName(original, Sjis("ＭＳ ゴシック"));
    LOGFONT back;
    ParseLogFont(&back, FormatLogFont(original));
    original.lfItalic = 0;  // not part of the text
    EXPECT_EQ(back, original);
}

TEST(LogFontText, ColourTexts) {
    // Red sits in the lowest byte: 255 + 255 * 256 + 128 * 65536 = 8454143.
    EXPECT_EQ(ParseColorText("255,255,128"), 8454143u);
    EXPECT_EQ(ParseColorText("255,0,0"), 255u);
    EXPECT_EQ(ParseColorText("10,20"), 0u);
    EXPECT_EQ(ParseColorText(""), 0u);
}

TEST(FontFaceMap, WindowsFacesMapToInstalledFamilies) {
    EXPECT_EQ(MapFontFace(Sjis("ＭＳ ゴシック")), "IPAGothic");
    EXPECT_EQ(MapFontFace(Sjis("メイリオ")), "IPAPGothic");
    EXPECT_EQ(MapFontFace("Arial"), "DejaVu Sans");
    // A face without a mapping comes back unchanged.
    EXPECT_EQ(MapFontFace("Courier"), "Courier");
}

TEST_F(AppParamTree, InstallFontsDependOnMeiryo) {
    UseShippedSettings();
    {
        // The probe is set before InitParam builds the settings and stays until the checks are
        // done, so the whole start-up sees one answer.
        ScopedProbe probe(false);
        auto param = InitParam();
        const DdataFontColorInfo& f = param->FontColor();
        EXPECT_EQ(f.editorPointSize, 14);
        // 14 * 96 / 72 is 18.67, rounded to 19; a negative lfHeight means character height and not
        // cell height.
        EXPECT_EQ(f.japaneseFont.lfHeight, -19);  // 14 points at 96 dpi
        EXPECT_STREQ(f.japaneseFont.lfFaceName, "System");
        EXPECT_EQ(f.japaneseFont.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(f.europeanFont.lfCharSet, 0);
        EXPECT_EQ(std::string(f.tmListFont.lfFaceName), Sjis("ＭＳ Ｐゴシック"));
    }
    {
        ScopedProbe probe(true);
        auto param = InitParam();
        EXPECT_EQ(param->FontColor().editorPointSize, 12);
        // 12 * 96 / 72 is exactly 16.
        EXPECT_EQ(param->FontColor().japaneseFont.lfHeight, -16);
        EXPECT_EQ(std::string(param->FontColor().japaneseFont.lfFaceName), Sjis("メイリオ"));
    }
}

TEST_F(AppParamTree, InstallColourTextWithTwoNumbersGivesZero) {
    // F1 lacks its third number and must become 0 as a whole, not a colour made of the two it has;
    // F2 shows that the following key is still read normally.
    WriteSettings("[COLOR]\nF1=10,20\nF2=1,2,3\n");
    auto param = InitParam();
    EXPECT_EQ(param->FontColor().colors[kColorF1], 0u);
    EXPECT_EQ(param->FontColor().colors[kColorF2], MakeRgb(1, 2, 3));
}

TEST_F(AppParamTree, TheLineColourIsNeverStored) {
    auto param = InitParam();
    std::string file = root + "font.ini";
    param->FontColor().colors[kColorSchr] = 1;
    param->SaveFont(file.c_str());
    varnel::IniFileAccessor ini(file, "COLOR");
    // -1 is the fallback for a missing key, so getting it back means SCHR was not written even
    // though its colour was changed above. The DFWD check makes sure the section itself was saved,
    // as an empty file would pass the first check too.
    EXPECT_EQ(ini.GetInt("SCHR", -1), -1);
    EXPECT_NE(ini.GetInt("DFWD", -1), -1);
}

// One log shared by the fakes of a test, so the order of calls across different objects can be
// compared as a single list.
struct Recorder {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

// Logs the calls a colour table receives and imitates its limited room: each form 1 call uses up a
// free slot and returns -1 when none is left. Unlike the real table it does not recognise an id it
// has seen before, so a repeated id costs another slot.
class FakeColorTable : public CeditNColorTableApi {
  public:
    explicit FakeColorTable(Recorder& r) : r_(r) {}
    void SetEntry(int entry, COLORREF) override { r_.Add("entry " + std::to_string(entry)); }
    void SetTextColorEntry(int kind, COLORREF) override { r_.Add("text " + std::to_string(kind)); }
    short SetColor(int form, int index, COLORREF) override {
        r_.Add("color " + std::to_string(form) + "," + std::to_string(index));
        if (form == 1) {
            if (freeSlots == 0) {
                return -1;
            }
            --freeSlots;
        }
        return 1;
    }
    void SetLineColor(COLORREF) override { r_.Add("line"); }
    // The argument only reaches the log; either value refills the slots.
    void ClearAssigned(int forget) override {
        r_.Add("clear " + std::to_string(forget));
        freeSlots = slots;
    }
    // ClearAssigned restores freeSlots from slots, so a test that wants a small table has to lower
    // both. The default is large enough that the few ids used here never fill it.
    int slots = 118;
    int freeSlots = 118;

  private:
    Recorder& r_;
};

// Logs its calls under its own name, so a pane and its partner can be told apart; calls on its
// colour table carry no name. The recorder is held by reference and must outlive the pane.
class FakePane : public CeditNSettingsPaneApi {
  public:
    FakePane(Recorder& r, std::string name) : table(r), r_(r), name_(std::move(name)) {}
    void BeginUpdate() override { r_.Add(name_ + " begin"); }
    void EndUpdate() override { r_.Add(name_ + " end"); }
    CeditNSettingsPaneApi* GetPartnerPane() override { return partner; }
    int GetPaneKind() const override { return kind; }
    int GetPaneState() const override { return state; }
    void SetFonts(const LOGFONT&, const LOGFONT&) override { r_.Add(name_ + " fonts"); }
    CeditNColorTableApi& GetColorTable() override { return table; }
    // Only the first and fourth switch reach the log, so "11" means these two are on; a wrong
    // value in the other three would go unseen.
    void SetDisplaySwitches(const int s[5]) override {
        r_.Add(name_ + " switches " + std::to_string(s[0]) + std::to_string(s[3]));
    }
    FakePane* partner = nullptr;
    int kind = 1;
    int state = 0x100;
    FakeColorTable table;

  private:
    Recorder& r_;
    std::string name_;
};

// Logs the index or kind alone; which font was passed is not recorded.
class FakeTrm : public CtrmAccessManageApi {
  public:
    explicit FakeTrm(Recorder& r) : r_(r) {}
    void TMSetFont(int index, LOGFONT) override { r_.Add("tm font " + std::to_string(index)); }
    void TMSetTranKind(int kind) override { r_.Add("tm kind " + std::to_string(kind)); }

  private:
    Recorder& r_;
};

// Has no behaviour of its own. The tests need its address, which links the document parameters to
// the active frame and is expected as the owner of the warning.
class FrameStub : public CquorinFrameWndApi {
  public:
    Kind GetFrameWndKind() const override { return kChildFrame; }
    bool IsWindowVisible() const override { return true; }
    bool HasVisibleStyle() const override { return true; }
    void ShowProgressBar(bool) override {}
    bool IsTranslating() const override { return false; }
    void MaximizeInParent() override {}
};

// Document parameters cut down to a fixed direction and a dictionary list that tests fill
// directly.
class DictParam : public CdataDocParam {
  public:
    int GetDirection() const override { return 0; }
    const CmtBridgeDataDictList& GetDictList() const override { return list; }
    CmtBridgeDataDictList list;
};

// Builds parameters whose dictionaries carry the given ids in the given order; the tests expect
// the colour calls in that order.
std::unique_ptr<DictParam> ParamWithDicts(std::initializer_list<int> ids) {
    auto param = std::make_unique<DictParam>();
    for (int id : ids) {
        CmtBridgeDataDict dict;
        dict.SetID(id);
        param->list.Add(dict);
    }
    return param;
}

TEST(ApplySettings, FontsAndColoursReachPanePartnerAndMemory) {
    Recorder r;
    FakePane pane(r, "pane");
    FakePane partner(r, "partner");
    pane.partner = &partner;
    FakeTrm trm(r);
    CdataAppParam param;
    param.SetTrmAccessManage(&trm);
    FrameStub frame;
    // The ids take different routes: 1 is expected as a form 0 call, while 20 and 21 go through
    // form 1 and use up slots.
    param.SetDocParam(&frame, ParamWithDicts({1, 20, 21}));
    param.SetActiveFrame(&frame);

    // The null pane must log nothing, since the exact list below would show any call it made.
    EXPECT_EQ(param.ApplyFontSettings(nullptr), 0);
    EXPECT_EQ(param.ApplyFontSettings(&pane), 1);
    // The order matters as much as the calls: begin and end enclose everything, and "clear 0"
    // comes before the dictionary colours, because clearing after them would drop the slots they
    // had just been given.
    const std::vector<std::string> expected = {
        "pane begin", "partner fonts", "pane fonts", "tm font 0",   "tm font 1",  "tm kind 0",
        "entry 129",  "entry 130",     "entry 131",  "entry 132",   "entry 138",  "entry 140",
        "entry 141",  "entry 142",     "text 7",     "entry 139",   "entry 152",  "entry 153",
        "color 0,3",  "color 0,0",     "color 0,2",  "color 0,127", "color 0,9",  "color 0,8",
        "line",       "clear 0",       "color 0,1",  "color 1,20",  "color 1,21", "pane end"};
    EXPECT_EQ(r.calls, expected);
}

TEST(ApplySettings, AFullColourTableRestartsOnceAndWarnsOnce) {
    Recorder r;
    FakePane pane(r, "pane");
    CdataAppParam param;
    CmsgRecordingDisplay messages;
    CmsgApi msgApi(messages);
    param.SetMsgApi(&msgApi);
    FrameStub frame;
    param.SetDocParam(&frame, ParamWithDicts({20, 21, 22}));
    param.SetActiveFrame(&frame);
    // Two slots cannot hold the ids 20, 21 and 22. When the third fails, the table is cleared once
    // with 1 and the dictionaries start again from 20, which is why that call is counted twice
    // below. Repeating the restart could not help, as the room stays the same.
    pane.table.slots = 2;
    pane.table.freeSlots = 2;

    param.ApplyFontSettings(&pane);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].id, 40325u);
    EXPECT_EQ(messages.Messages()[0].style, 0x201u);
    EXPECT_EQ(messages.Messages()[0].owner, static_cast<const void*>(&frame));
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "color 1,20"), 2);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "clear 1"), 1);
    // The update has to be closed on this path too, or the pane would be left inside BeginUpdate.
    EXPECT_EQ(r.calls.back(), "pane end");
}

TEST(ApplySettings, EditorSwitchesReachBothPanes) {
    Recorder r;
    FakePane pane(r, "pane");
    FakePane partner(r, "partner");
    pane.partner = &partner;
    CdataAppParam param;
    param.Editor().dispAttr = 1;
    param.Editor().ruledLine = 1;
    EXPECT_EQ(param.ApplyEditorSettings(nullptr), 0);
    EXPECT_EQ(param.ApplyEditorSettings(&pane), 1);
    // The pair around the calls belongs to the pane alone; the partner gets its switches inside it
    // without a begin and end of its own.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"pane begin", "pane switches 11",
                                                 "partner switches 11", "pane end"}));
}

}  // namespace
}  // namespace apptest
