/*
 * Checks the font page's helpers against a font catalogue held in memory: the families a slot
 * lists, the sizes a family offers, the LOGFONT built from a point size and where the sample text
 * goes. FakeCatalog answers from its own tables and records each question, so a test can check
 * what was asked as well as what came back. The catalogue names families in UTF-8 while the
 * helpers take and return Shift-JIS, which is why Japanese names pass through plat::Sjis.
 */
#include "client/modules/opt/sheet/optFontSlots.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/codePage.h"

namespace {

class FakeCatalog : public CfontCatalog {
  public:
    std::vector<std::string> Families(EfontScript script) override {
        scripts.push_back(script);
        return families;
    }
    // An unknown family gives an empty list, and the question is recorded all the same.
    std::vector<DfontSizeEntry> Sizes(std::string_view family, EfontScript script) override {
        asked.emplace_back(family);
        scripts.push_back(script);
        auto it = sizes.find(std::string(family));
        return it == sizes.end() ? std::vector<DfontSizeEntry>{} : it->second;
    }

    std::vector<std::string> families;
    std::map<std::string, std::vector<DfontSizeEntry>> sizes;
    std::vector<std::string> asked;
    std::vector<EfontScript> scripts;
};

using Sizes = std::vector<std::uint16_t>;

DfontSizeEntry Bitmap(int height, int leading = 0) {
    return DfontSizeEntry{false, height, leading};
}

TEST(FontNamesOfSlot, LeavesOutVerticalFacesAndNamesTooLongOrUnwritable) {
    FakeCatalog catalog;
    // The leading @ marks a vertical face. A LOGFONT face name has 32 bytes with its terminator,
    // so 31 letters fit and 32 do not, and the emoji has no Shift-JIS form.
    catalog.families = {"@IPAGothic",         "IPAゴシック",        "DejaVu Sans",
                        std::string(31, 'a'), std::string(32, 'b'), "Emoji 🎨"};
    EXPECT_EQ(
        FontNamesOfSlot(catalog, kFontSlotEditorJapanese),
        (std::vector<std::string>{plat::Sjis("IPAゴシック"), "DejaVu Sans", std::string(31, 'a')}));
    // Called for its question only: the recorded scripts must show one query per call, each in the
    // slot's own script.
    FontNamesOfSlot(catalog, kFontSlotEditorWestern);
    EXPECT_EQ(catalog.scripts,
              (std::vector<EfontScript>{EfontScript::kJapanese, EfontScript::kWestern}));
}

TEST(ListedFaceFor, AWindowsFaceShowsAsItsInstalledFamily) {
    // A face is answered only with a name from this list; when its family is not here the answer
    // is empty.
    const std::vector<std::string> names = {"IPAGothic", "IPAPGothic", "DejaVu Sans"};
    struct Case {
        const char* face;  // UTF-8
        const char* listed;
    };
    const Case cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"System", "IPAGothic"},
        {"Arial", "DejaVu Sans"},
        {"IPAGothic", "IPAGothic"},
        {"Unknown Face", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListedFaceFor(plat::Sjis(c.face), names), c.listed) << c.face;
    }
    EXPECT_EQ(ListedFaceFor("Arial", {"IPAGothic"}), "");  // its family is missing
}

TEST(FontSizesOfSlot, ScalableFacesGiveTheStandardListOnce) {
    FakeCatalog catalog;
    catalog.sizes["IPAGothic"] = {{true, 0, 0}, {true, 0, 0}};
    EXPECT_EQ(FontSizesOfSlot(catalog, kFontSlotSearchResults, "IPAGothic", 96),
              ScalableFontSizes());
    // A Windows face is asked for by the family drawn in its place.
    EXPECT_EQ(FontSizesOfSlot(catalog, kFontSlotEditorJapanese, plat::Sjis("ＭＳ ゴシック"), 96),
              ScalableFontSizes());
    // The recorded name proves the mapping happened before the lookup, since the catalogue has no
    // entry under the Windows face.
    EXPECT_EQ(catalog.asked.back(), "IPAGothic");
    EXPECT_TRUE(FontSizesOfSlot(catalog, kFontSlotEditorJapanese, "", 96).empty());
    EXPECT_TRUE(FontSizesOfSlot(catalog, kFontSlotEditorJapanese, "Missing", 96).empty());
}

TEST(FontSizesOfSlot, BitmapHeightsBecomePointsListedAtTheirLastPlace) {
    FakeCatalog catalog;
    // 16 px is 12 pt at 96 dpi; 13 px with no leading rounds 9.75 to 10;
    // 18 px with 2 px leading is 12 pt again.
    catalog.sizes["Fixed"] = {Bitmap(16), Bitmap(13), Bitmap(18, 2), Bitmap(24)};
    // The heights give 12, 10, 12 and 18 pt in turn; dropping the earlier 12 leaves 10, 12, 18.
    EXPECT_EQ(FontSizesOfSlot(catalog, kFontSlotEditorWestern, "Fixed", 96), (Sizes{10, 12, 18}));
    // Without a resolution bitmap sizes cannot be told.
    EXPECT_TRUE(FontSizesOfSlot(catalog, kFontSlotEditorWestern, "Fixed", 0).empty());

    // A family with outlines and bitmaps still lists 72 pt once.
    catalog.sizes["Mixed"] = {Bitmap(96), {true, 0, 0}};
    // 96 px at 96 dpi is 72 pt, which the standard list already holds.
    EXPECT_EQ(FontSizesOfSlot(catalog, kFontSlotEditorWestern, "Mixed", 96), ScalableFontSizes());
}

TEST(SizeIndexFor, KeepsTheLastSizeNotLargerThanThePrevious) {
    const Sizes& standard = ScalableFontSizes();
    EXPECT_EQ(standard[SizeIndexFor(standard, 13)], 12);
    EXPECT_EQ(standard[SizeIndexFor(standard, 72)], 72);
    EXPECT_EQ(standard[SizeIndexFor(standard, 100)], 72);
    // Index 0 is also the answer when nothing fits or the list is empty, so it does not prove that
    // an entry exists.
    EXPECT_EQ(SizeIndexFor(standard, 5), 0);
    EXPECT_EQ(SizeIndexFor({}, 12), 0);
    // An unordered bitmap list: the last fitting entry wins.
    EXPECT_EQ(SizeIndexFor({12, 10, 14, 11}, 12), 3);
}

TEST(EditorSizeSlot, TheFontWithFewerSizesFillsTheSharedList) {
    // The first count belongs to the Japanese font, the second to the western one; a tie goes to
    // the Japanese.
    EXPECT_EQ(EditorSizeSlot(16, 3), kFontSlotEditorWestern);
    EXPECT_EQ(EditorSizeSlot(3, 16), kFontSlotEditorJapanese);
    EXPECT_EQ(EditorSizeSlot(16, 16), kFontSlotEditorJapanese);
}

TEST(SampleFont, OnlySizesFromTwoToSeventyTwo) {
    EXPECT_FALSE(SampleFont(kFontSlotEditorJapanese, "IPAGothic", 1, 96));
    EXPECT_FALSE(SampleFont(kFontSlotEditorJapanese, "IPAGothic", 73, 96));
    const std::optional<LOGFONT> japanese =
        SampleFont(kFontSlotEditorJapanese, "IPAGothic", 12, 96);
    ASSERT_TRUE(japanese);
    LOGFONT expected;
    // 12 pt at 96 dpi is 12 * 96 / 72 = 16 px; the minus sign asks for character height without
    // internal leading.
    expected.lfHeight = -16;
    expected.lfCharSet = SHIFTJIS_CHARSET;
    // Nine letters and the terminator.
    std::copy_n("IPAGothic", 10, expected.lfFaceName);
    EXPECT_EQ(*japanese, expected);
    EXPECT_EQ(SampleFont(kFontSlotEditorWestern, "DejaVu Sans", 2, 120)->lfCharSet, 1);
    // 2 * 120 / 72 is 3.33, rounded to 3.
    EXPECT_EQ(SampleFont(kFontSlotEditorWestern, "DejaVu Sans", 2, 120)->lfHeight, -3);
}

TEST(FontWithFace, ChangesFaceAndHeightOnly) {
    LOGFONT font;
    font.lfWeight = 700;
    font.lfCharSet = SHIFTJIS_CHARSET;
    std::copy_n("Old", 4, font.lfFaceName);

    const std::string longest(31, 'x');
    LOGFONT changed = FontWithFace(font, longest, 10, 96);
    EXPECT_EQ(FaceOf(changed), longest);
    // 10 * 96 / 72 is 13.33, rounded to 13.
    EXPECT_EQ(changed.lfHeight, -13);
    EXPECT_EQ(changed.lfWeight, 700);
    EXPECT_EQ(changed.lfCharSet, SHIFTJIS_CHARSET);

    // A face that is empty or leaves no room for the terminator keeps the old name.
    EXPECT_EQ(FaceOf(FontWithFace(font, "", 10, 96)), "Old");
    EXPECT_EQ(FaceOf(FontWithFace(font, std::string(32, 'y'), 10, 96)), "Old");
    // The shorter name must end where it ends, with none of the 31 letters left behind it.
    EXPECT_EQ(FaceOf(FontWithFace(changed, "Short", 10, 96)), "Short");
}

// The text height of 15 is halved in whole numbers before the subtraction, so y is 20 - 7 = 13,
// not the 12 that (40 - 15) / 2 would give.
TEST(SampleOrigin, CentresTheTextShiftedByOneCharacter) {
    // 14 bytes of 8-pixel characters in 200 x 40: 100 - 56 + 8, 20 - 7.
    EXPECT_EQ(SampleOrigin(200, 40, 14, 8, 15), (POINT{52, 13}));
    EXPECT_EQ(SampleOrigin(0, 0, 0, 0, 0), (POINT{0, 0}));
}

}  // namespace
