// Fonts, colours and editor switches: install defaults, font text, and what
// reaches an editor pane.
#include <gtest/gtest.h>

#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/appParam/dataSettingsPaneApi.h"
#include "client/modules/data/appParam/dataTrmSettingsApi.h"
#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/util/fontProbe.h"
#include "client/seams/quorinFrameWndApi.h"

namespace apptest {
namespace {

using plat::Sjis;

// Gives the same answer for every family, whatever its name, and counts how often it is asked.
class FixedProbe : public CfontProbe {
  public:
    explicit FixedProbe(bool meiryo) : meiryo_(meiryo) {}
    bool IsFamilyInstalled(std::string_view) override {
        ++asked;
        return meiryo_;
    }
    int asked = 0;

  private:
    bool meiryo_;
};

// Puts the probe in place for one scope. The destructor sets it back to null and not to an earlier
// probe, so two of these must not be nested.
class ScopedProbe {
  public:
    explicit ScopedProbe(bool meiryo) : probe_(meiryo) { SetFontProbe(&probe_); }
    ~ScopedProbe() { SetFontProbe(nullptr); }
    int Asked() const { return probe_.asked; }

  private:
    FixedProbe probe_;
};

TEST(LogFontText, ParsesAndFormats) {
    LOGFONT font;
    font.lfHeight = 5;
    // An empty text gives 0 and leaves the font untouched, which the height of 5 shows.
    EXPECT_EQ(ParseLogFont(&font, ""), 0);
    EXPECT_EQ(font.lfHeight, 5);

    // The numbers are read by position: height first, weight fifth, character set sixth and pitch
    // tenth. The blanks around the face name are cut off and the one inside it is kept.
    EXPECT_EQ(ParseLogFont(&font, "-16,0,0,0,700,128,3,2,1,49,  Arial Black  "), 1);
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_EQ(font.lfPitchAndFamily, 49);
    EXPECT_STREQ(font.lfFaceName, "Arial Black");

    // 384 is 256 + 128, so 128 remains. The text has no face name, and the one from the previous
    // call is cleared.
    ParseLogFont(&font, "-12,0,0,0,400,384");  // one-byte fields keep the low byte
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_STREQ(font.lfFaceName, "");
    // The face field has 32 places including the closing zero. A name of 32 characters is dropped
    // whole and not cut short.
    ParseLogFont(&font, "1,2,3,4,5,6,7,8,9,10," + std::string(32, 'x'));
    EXPECT_STREQ(font.lfFaceName, "");  // does not fit the face field

    // Formatting and parsing again must give back the same font. Italic is switched on to show
    // that it gets lost on the way, and is cleared before the comparison.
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
    // Red is in the lowest byte: 255 + 255 * 256 + 128 * 65536 = 8454143. Fewer than three numbers
    // give 0 and not a partly read colour.
    EXPECT_EQ(ParseColorText("255,255,128"), 8454143u);
    EXPECT_EQ(ParseColorText("255,0,0"), 255u);
    EXPECT_EQ(ParseColorText("10,20"), 0u);
    EXPECT_EQ(ParseColorText(""), 0u);
}

TEST(FontFaceMap, WindowsFacesMapToInstalledFamilies) {
    EXPECT_EQ(MapFontFace(Sjis("ＭＳ ゴシック")), "IPAGothic");
    EXPECT_EQ(MapFontFace(Sjis("メイリオ")), "IPAPGothic");
    EXPECT_EQ(MapFontFace("Arial"), "DejaVu Sans");
    // A face with no entry in the map comes back unchanged.
    EXPECT_EQ(MapFontFace("Courier"), "Courier");
}

TEST_F(AppParamTree, InstallFontsDependOnMeiryo) {
    UseShippedSettings();
    {
        // The probe has to be set before InitParam and still be there at the first FontColor call,
        // because the fonts are worked out only then. Each block therefore has its own probe and
        // its own settings object.
        ScopedProbe probe(false);
        auto param = InitParam();
        const DdataFontColorInfo& f = param->FontColor();
        EXPECT_EQ(f.editorPointSize, 14);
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
        // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels, and the negative sign marks a
        // character height. The 14 points above give 18.67, rounded to 19.
        EXPECT_EQ(param->FontColor().japaneseFont.lfHeight, -16);
        EXPECT_EQ(std::string(param->FontColor().japaneseFont.lfFaceName), Sjis("メイリオ"));
    }
}

// The start reads its settings before the toolkit has read the desktop's
// font configuration: the fonts wait for their first use.
TEST_F(AppParamTree, TheDesktopsFontsAreAskedAtTheFirstUseOfTheFonts) {
    UseShippedSettings();
    ScopedProbe probe(true);
    auto param = InitParam();
    EXPECT_EQ(probe.Asked(), 0);
    EXPECT_EQ(param->FontColor().editorPointSize, 12);
    EXPECT_EQ(param->FontColor().tmListPointSize, 10);
    // Two reads of the fonts led to one question, so the answer is worked out once and kept.
    EXPECT_EQ(probe.Asked(), 1);
}

TEST_F(AppParamTree, InstallColourTextWithTwoNumbersGivesZero) {
    WriteSettings("[COLOR]\nF1=10,20\nF2=1,2,3\n");
    auto param = InitParam();
    // Two numbers are not enough for a colour, so F1 becomes 0 instead of keeping a default. F2
    // beside it shows that the section itself was read.
    EXPECT_EQ(param->FontColor().colors[kColorF1], 0u);
    EXPECT_EQ(param->FontColor().colors[kColorF2], MakeRgb(1, 2, 3));
}

TEST_F(AppParamTree, TheLineColourIsNeverStored) {
    auto param = InitParam();
    std::string file = root + "font.ini";
    // The colour is changed first, so that its absence from the file cannot come from it merely
    // being at its default. DFWD below proves that the section was written at all.
    param->FontColor().colors[kColorSchr] = 1;
    param->SaveFont(file.c_str());
    varnel::IniFileAccessor ini(file, "COLOR");
    EXPECT_EQ(ini.GetInt("SCHR", -1), -1);
    EXPECT_NE(ini.GetInt("DFWD", -1), -1);
}

// The panes and the translation memory write into the same list, so a test can check the order of
// calls across all of them.
struct Recorder {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

// Logs each call under the pane's name. Without a partner set it reports null, as for a pane that
// stands alone. The colour table is a real one, so that its contents can be checked after the
// call.
class FakePane : public CdataSettingsPaneApi {
  public:
    FakePane(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
    void BeginUpdate() override { r_.Add(name_ + " begin"); }
    void EndUpdate() override { r_.Add(name_ + " end"); }
    CdataSettingsPaneApi* GetPartnerPane() override { return partner; }
    int GetPaneKind() const override { return kind; }
    int GetPaneState() const override { return state; }
    void SetFonts(const LOGFONT&, const LOGFONT&) override { r_.Add(name_ + " fonts"); }
    CeditNColorTable& GetColorTable() override { return table; }
    void SetDisplaySwitches(const int s[5]) override {
        // Only the first and the fourth of the five switches go into the log; a change to the
        // others would not show here.
        r_.Add(name_ + " switches " + std::to_string(s[0]) + std::to_string(s[3]));
    }
    FakePane* partner = nullptr;
    int kind = 1;
    int state = 0x100;
    CeditNColorTable table;

  private:
    Recorder& r_;
    std::string name_;
};

class FakeTrm : public CdataTrmSettingsApi {
  public:
    explicit FakeTrm(Recorder& r) : r_(r) {}
    // Only the index is logged, so the tests see which fonts were set but not what they were.
    void TMSetFont(int index, LOGFONT) override { r_.Add("tm font " + std::to_string(index)); }
    void TMSetTranKind(int kind) override { r_.Add("tm kind " + std::to_string(kind)); }
    void TMClearResults() override { r_.Add("tm clear"); }

  private:
    Recorder& r_;
};

// The least a frame can be to hold a document: a visible child frame that is not translating. The
// other calls do nothing.
class FrameStub : public CquorinFrameWndApi {
  public:
    Kind GetFrameWndKind() const override { return kChildFrame; }
    bool IsWindowVisible() const override { return true; }
    bool HasVisibleStyle() const override { return true; }
    void ShowProgressBar(bool) override {}
    bool IsTranslating() const override { return false; }
    void MaximizeInParent() override {}
};

// Document parameters whose dictionary list holds only the given entries.
std::unique_ptr<CdataDocParamEJ> ParamWithDicts(std::initializer_list<int> ids) {
    // The documents keep a reference to the link, so it is static and outlives each document
    // returned from here.
    static FakeDocParamAppLink link;
    auto param = std::make_unique<CdataDocParamEJ>(link, nullptr);
    // Whatever the new document starts with is removed, so that the colour table sees the given
    // entries alone.
    param->DictInfo().m_dictList.Clear();
    for (int id : ids) {
        CmtBridgeDataDict dict;
        dict.SetID(id);
        param->DictInfo().m_dictList.Add(dict);
    }
    return param;
}

// Fills the list with consecutive ids and uses each id as its colour, so no two entries share a
// colour.
std::unique_ptr<CdataDocParamEJ> ParamWithIds(int first, int count) {
    std::unique_ptr<CdataDocParamEJ> param = ParamWithDicts({});
    for (int id = first; id < first + count; ++id) {
        CmtBridgeDataDict dict;
        dict.SetID(id);
        dict.SetColor(static_cast<COLORREF>(id));
        param->DictInfo().m_dictList.Add(dict);
    }
    return param;
}

TEST(ApplySettings, FontsAndColoursReachPanePartnerMemoryAndTable) {
    Recorder r;
    FakePane pane(r, "pane");
    FakePane partner(r, "partner");
    pane.partner = &partner;
    FakeTrm trm(r);
    CdataAppParam param;
    param.SetTrmAccessManage(&trm);
    FrameStub frame;
    auto dicts = ParamWithDicts({1, 20, 21});
    // Position 0 is id 1 and position 2 is id 21. The colours are set now because the document is
    // moved into the settings object just after.
    dicts->DictInfo().m_dictList.GetAt(0)->SetColor(MakeRgb(9, 9, 9));
    dicts->DictInfo().m_dictList.GetAt(2)->SetColor(MakeRgb(7, 7, 7));
    param.SetDocParam(&frame, std::move(dicts));
    param.SetActiveFrame(&frame);
    COLORREF* c = param.FontColor().colors;
    for (int i = 0; i < kColorCount; ++i) {
        // Each colour gets a different red value, so that a mix-up between two indexes is noticed
        // in the checks below.
        c[i] = MakeRgb(i + 1, 0, 0);
    }

    EXPECT_EQ(param.ApplyFontSettings(nullptr), 0);
    EXPECT_EQ(param.ApplyFontSettings(&pane), 1);
    // All changes lie between begin and end of one update. The partner gets its fonts before the
    // pane itself, and the translation memory follows. The null pane above returned 0 and left no
    // call behind.
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"pane begin", "partner fonts", "pane fonts", "tm font 0",
                                        "tm font 1", "tm kind 0", "pane end"}));
    const CeditNColorTable& t = pane.table;
    EXPECT_EQ(t.GetBkColor(1), c[kColorF1]);
    EXPECT_EQ(t.GetBkColor(4), c[kColorF4]);
    EXPECT_EQ(t.GetMarkColor(0), c[kColorNtrn]);
    EXPECT_EQ(t.GetMarkColor(1), c[kColorMtrn]);
    EXPECT_EQ(t.GetMarkColor(4), c[kColorFuzy]);
    EXPECT_EQ(t.GetMarkColor(5), c[kColorSchr]);  // the line colour
    EXPECT_EQ(t.GetMarkColor(15), c[kColorEdbk2]);
    EXPECT_EQ(t.GetTextColor(7), c[kColorFuzy]);
    EXPECT_EQ(t.GetTextColor(3), c[kColorHtml]);
    EXPECT_EQ(t.GetTextColor(9), c[kColorLarn]);
    EXPECT_EQ(t.GetTextColor(1), MakeRgb(9, 9, 9));  // the basic dictionary
    int slot = t.GetColorSlot(21);
    // Ids beyond the fixed entries are given a slot from 10 upwards. The test stops here if there
    // is none, as the slot is used as an index in the next line.
    ASSERT_GE(slot, 10);
    EXPECT_EQ(t.GetTextColor(slot), MakeRgb(7, 7, 7));
}

TEST(ApplySettings, AFullColourTableRestartsOnceAndWarnsOnce) {
    Recorder r;
    FakePane pane(r, "pane");
    CdataAppParam param;
    CmsgRecordingDisplay messages;
    CmsgApi msgApi(messages);
    param.SetMsgApi(&msgApi);
    FrameStub frame;
    // Two more dictionaries than the table can assign, so that it overflows even when it is
    // started afresh.
    const int count = CeditNColorTable::kAssignable + 2;
    param.SetDocParam(&frame, ParamWithIds(20, count));
    param.SetActiveFrame(&frame);

    param.ApplyFontSettings(&pane);
    // Two entries find no place, yet there must be one message and not one for each. The test
    // stops if the count is wrong, because the first message is read next.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].id, 40325u);
    EXPECT_EQ(messages.Messages()[0].style, 0x201u);
    EXPECT_EQ(messages.Messages()[0].owner, static_cast<const void*>(&frame));
    // After the restart the first id has a slot of its own, while the last one is left with 0,
    // which means none was assigned.
    EXPECT_GE(pane.table.GetColorSlot(20), 10);
    EXPECT_EQ(pane.table.GetColorSlot(static_cast<std::uint16_t>(20 + count - 1)), 0);
    // The update must be closed on the overflow path too, or the pane would be left in the middle
    // of it.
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
    // Here the pane comes before its partner, the other way round from the fonts, and both get the
    // same switches within one update of the pane.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"pane begin", "pane switches 11",
                                                 "partner switches 11", "pane end"}));
}

}  // namespace
}  // namespace apptest
