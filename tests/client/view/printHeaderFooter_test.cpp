// Header and footer texts: the split into three parts, the placeholders in
// one scan, the date and time pictures with the Japanese era calendar, and
// the check of the page setup's margins against a printer's page.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataPrintInfo.h"
#include "client/view/print/printDateFormat.h"
#include "client/view/print/printHeaderFooter.h"
#include "client/view/print/printPageSetupCore.h"
#include "platform/codePage.h"

namespace {

using Parts = std::array<std::string, 3>;

// A backslash keeps the next character from splitting and is itself dropped, so a\b gives "ab".
// Missing parts come back empty and a fourth part is discarded.
TEST(PrintHeaderFooter, SplitsAtBarsButNotEscapedOnesOrTrailBytes) {
    EXPECT_EQ(SplitPrintHeader("&p|&T|&d"), (Parts{"&p", "&T", "&d"}));
    EXPECT_EQ(SplitPrintHeader("a\\|b|c"), (Parts{"a|b", "c", ""}));
    EXPECT_EQ(SplitPrintHeader("a\\b|c|d|e"), (Parts{"ab", "c", "d"}));
    EXPECT_EQ(SplitPrintHeader("||Page"), (Parts{"", "", "Page"}));
    // The trail byte of "ソ" is a backslash byte and of "ポ" a bar byte.
    EXPECT_EQ(SplitPrintHeader(plat::Sjis("ソ|ポ")),
              (Parts{plat::Sjis("ソ"), plat::Sjis("ポ"), ""}));
}

// The title holds an ampersand, which shows that text put in for a placeholder is not scanned
// again. The modification time is left unset here, so the placeholders that need it have no value
// yet.
DprintPlaceholderValues Values() {
    DprintPlaceholderValues v;
    v.title = "R&D notes.txt";
    v.path = "/home/u/R&D notes.txt";
    v.page = 2;
    v.pages = 5;
    v.now = {2019, 4, 30, 13, 5, 9};
    v.formats = {"yyyy/MM/dd", plat::Sjis("ggyy'年'M'月'd'日'"), "HH:mm",
                 plat::Sjis("tth'時'm'分'")};
    return v;
}

TEST(PrintHeaderFooter, ReplacesPlaceholdersInOneScan) {
    DprintPlaceholderValues v = Values();
    // Only the character right after an ampersand is looked at. In "&x&&p&" the unknown &x stays,
    // the next ampersand stays because another one follows it, &p becomes 2 and the last ampersand
    // stands alone. In "&pp" the second p is plain text. &T drops the file extension, which &f
    // keeps.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&T", "R&D notes"},
        {"&f", "R&D notes.txt"},
        {"&F", "/home/u/R&D notes.txt"},
        {"Page: &p/&P", "Page: 2/5"},
        {"&d &m", "2019/04/30 13:05"},
        {"&D", plat::Sjis("平成31年4月30日")},
        {"&M", plat::Sjis("午後1時5分")},
        {"&u &U &v &V", "&u &U &v &V"},
        {"&x&&p&", "&x&2&"},
        {"Q&A &pp", "Q&A 2p"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(ExpandPrintPlaceholders(text, v), shown) << text;
    }
    // A new user's footer reads in Japanese, on the right.
    EXPECT_EQ(
        ExpandPrintPlaceholders(SplitPrintHeader(CdataPrintInfo::Default().m_strFooter)[2], v),
        plat::Sjis("ページ: 2/5"));
    // Once a modification time is present, &u, &v and &U are replaced too, with the same four
    // formats that serve the current time.
    v.modified = DprintDateTime{2024, 1, 2, 9, 8, 0};
    EXPECT_EQ(ExpandPrintPlaceholders("&u &v &U", v),
              "2024/01/02 09:08 " + plat::Sjis("令和06年1月2日"));
}

// One date picture and its result. Both strings are written in the source file's encoding and go
// through plat::Sjis before use. The era flag decides whether the year counts within the Japanese
// era or in the western calendar.
struct DateCase {
    DprintDateTime when;
    const char* picture;
    bool era;
    const char* shown;
};

TEST(PrintDateFormat, PicturesAndEras) {
    // The pairs of dates lie on both sides of an era change: 7 January 1989 is still year 64 of
    // the old era and the next day is year 1 of the new one. In an era, yy pads to "01" and y does
    // not. Without the era flag, gg gives the word for the western calendar. Two quotes inside a
    // quoted part give one apostrophe.
    const std::vector<DateCase> cases = {
        {{2019, 4, 30}, "ggyy'年'M'月'd'日'", true, "平成31年4月30日"},
        {{2019, 5, 1}, "ggyy'年'M'月'd'日'", true, "令和01年5月1日"},
        {{1989, 1, 7}, "gg y'年'", true, "昭和 64年"},
        {{1989, 1, 8}, "gg y'年'", true, "平成 1年"},
        {{2019, 5, 1}, "gg yyyy", false, "西暦 2019"},
        {{2019, 5, 1}, "yy/M/d dddd ddd", false, "19/5/1 水曜日 水"},
        {{2019, 5, 1}, "MMMM 'it''s'", false, "5月 it's"},
        {{2026, 12, 13}, "yyyy-MM-dd (ddd)", false, "2026-12-13 (日)"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(FormatPrintDate(plat::Sjis(c.picture), c.when, c.era), plat::Sjis(c.shown))
            << c.picture << " " << c.when.year << "-" << c.when.month << "-" << c.when.day;
    }
    // The hours 0, 12 and 23 cover the turns of the 12-hour clock: hh gives 12, 12 and 11, while
    // HH keeps 00, 12 and 23. The quoted AM is literal text and stays in the afternoon too; tt
    // gives the real half of the day.
    const std::vector<std::pair<DprintDateTime, std::string>> times = {
        {{2019, 1, 1, 0, 7, 3}, "12:07:03 AM=" + plat::Sjis("午前") + " 00"},
        {{2019, 1, 1, 12, 30, 0}, "12:30:00 AM=" + plat::Sjis("午後") + " 12"},
        {{2019, 1, 1, 23, 5, 0}, "11:05:00 AM=" + plat::Sjis("午後") + " 23"},
    };
    for (const auto& [when, shown] : times) {
        EXPECT_EQ(FormatPrintTime("hh:mm:ss 'AM'=tt HH", when), shown);
    }
}

TEST(PrintPageSetupCheck, MarginsAgainstThePrintersPage) {
    // The result is 0 when the margins fit, 1 when the left and right ones do not, 2 when the top
    // and bottom ones do not, and 3 without a usable printer.
    struct Case {
        int left, right, top, bottom;
        DdataPrinterPage page;
        int result;
    };
    const DdataPrinterPage a4{true, 300, 300, 210, 297};
    // The sum of two opposite margins counts: on the default page 66 + 66 mm passes and 67 + 66
    // does not, while the A4 page still takes 70 + 70. A negative margin is refused however small
    // the sum.
    const std::vector<Case> cases = {
        {10, 10, 10, 10, DdataPrinterPage{}, 0},
        {66, 66, 10, 10, DdataPrinterPage{}, 0},
        {67, 66, 10, 10, DdataPrinterPage{}, 1},
        {70, 70, 10, 10, a4, 0},
        {10, 10, 102, 101, DdataPrinterPage{}, 2},
        {-1, 10, 10, 10, a4, 1},
        {10, 10, -1, 10, a4, 2},
        {10, 10, 10, 10, DdataPrinterPage{false}, 3},
    };
    for (const Case& c : cases) {
        CdataPrintInfo record;
        record.m_nMarginLeft = c.left;
        record.m_nMarginRight = c.right;
        record.m_nMarginTop = c.top;
        record.m_nMarginBottom = c.bottom;
        record.m_nHeaderSpace = 5;
        EXPECT_EQ(ValidatePrintMarginsFor(record, c.page), c.result)
            << c.left << "," << c.right << "," << c.top << "," << c.bottom;
        if (c.result == 0) {
            // Millimetres become dots at 300 dpi in whole numbers, as mm * 3000 / 254, and a
            // remainder of 127 or more rounds up. 66 mm gives 779 with remainder 134, so 780; 10
            // mm gives 118 with remainder 28, so 118. The header space of 5 mm gives 59 in the
            // same way.
            EXPECT_EQ(record.m_rcMargin.left, c.left * 3000 / 254 + (c.left * 3000 % 254 >= 127));
            EXPECT_EQ(record.m_nHeaderSpaceDev, 59);
        }
    }
}

// The steps share one edited copy, so each refusal depends on the margins the earlier steps left
// in it.
TEST(PrintPageSetupCheck, StoresTheEditedCopyOnlyWhenItFits) {
    CdataPrintInfo settings;
    settings.m_strHeader = "old";
    CdataPrintInfo edited = settings;
    EXPECT_EQ(ApplyPrintPageSetup(settings, edited, false, {}), EprintSetupOutcome::kUnchanged);

    edited.m_strHeader = "new";
    edited.m_nMarginLeft = 100;
    edited.m_nMarginRight = 100;
    EXPECT_EQ(ApplyPrintPageSetup(settings, edited, false, {}), EprintSetupOutcome::kMarginsWide);
    edited.m_nMarginLeft = 10;
    edited.m_nMarginTop = 150;
    edited.m_nMarginBottom = 150;
    EXPECT_EQ(ApplyPrintPageSetup(settings, edited, false, {}), EprintSetupOutcome::kMarginsHigh);
    // The sums are now 110 across and 160 down, and both fit. Only the missing printer is left as
    // a reason to refuse.
    edited.m_nMarginTop = 10;
    EXPECT_EQ(ApplyPrintPageSetup(settings, edited, false, DdataPrinterPage{false}),
              EprintSetupOutcome::kNoPrinter);
    EXPECT_EQ(settings.m_strHeader, "old") << "a refused copy leaves the settings as they were";
    EXPECT_EQ(settings.m_nMarginRight, 10);

    // The same copy is stored once a printer page is there, so a refusal has not spoiled it.
    EXPECT_EQ(ApplyPrintPageSetup(settings, edited, false, {}), EprintSetupOutcome::kStored);
    EXPECT_EQ(settings.m_strHeader, "new");
    EXPECT_EQ(settings.m_rcMargin.right, 1181) << "100 mm at 300 dpi";
    // The same record is passed as the target and as the edited copy, so nothing differs and only
    // the printer flag leads to a store.
    EXPECT_EQ(ApplyPrintPageSetup(settings, settings, true, {}), EprintSetupOutcome::kStored)
        << "a printer change stores even an unchanged record";
}

TEST(PrintPageSetupCheck, FontSizes) {
    // A size in points becomes a negative height of size * dpi / 72, so 12 at 96 dpi gives -16.
    // Zero, empty, negative or partly numeric text gives the fallback height passed as the last
    // argument, here -20.
    const std::vector<std::pair<const char*, int>> sizes = {
        {"12", -16}, {"9", -12}, {"72", -96}, {"0", -20}, {"", -20}, {"12pt", -20}, {"-3", -20}};
    for (const auto& [text, height] : sizes) {
        EXPECT_EQ(PrintFontHeightOfSize(text, 96, -20), height) << text;
    }
    EXPECT_EQ(PrintFontSizeOfHeight(-16, 96), 12);
    // The sign of the height does not matter, and 15 * 72 / 96 = 11.25 gives 11.
    EXPECT_EQ(PrintFontSizeOfHeight(15, 96), 11);
}

}  // namespace
