/*
 * Checks how a print job is turned into sheets, in two independent steps. PrintSheetsOf picks and
 * orders the page numbers from the choice's ranges, copies, collation, direction and odd or even
 * set. PrintPagePlaceOf then gives, for a position on a sheet, the scale, matrix and offset that
 * move a page there. The tests render the first result as a short string and push page points
 * through the second, so they compare what ends up on paper rather than raw coefficients.
 */
#include "client/view/print/printSheets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The sheets as "1,2|3" : pages of a sheet by commas, sheets by bars.
std::string Sheets(const DprintSheetChoice& choice, int pageCount) {
    // No sheets at all gives an empty string, which is how the table expresses a print with
    // nothing to write.
    std::string text;
    for (const std::vector<int>& sheet : PrintSheetsOf(choice, pageCount)) {
        if (!text.empty()) {
            text += "|";
        }
        for (size_t i = 0; i < sheet.size(); ++i) {
            text += (i == 0 ? "" : ",") + std::to_string(sheet[i]);
        }
    }
    return text;
}

TEST(PrintSheets, CopiesCollateReverseAndSheetSetOrderThePages) {
    using enum EprintSheetSet;
    struct Row {
        int copies;
        bool collate;
        bool reverse;
        EprintSheetSet sheets;
        int perSheet;
        std::vector<std::pair<int, int>> ranges;
        const char* sheetsOut;
    };
    // Pages are first grouped into sheets, then the sheets are chosen, reversed and copied. With
    // two pages a sheet, pages 1 to 3 become "1,2" and "3"; reversing swaps the sheets but not the
    // pages within one. Collated copies repeat the whole run, the others repeat each sheet in
    // place. Ranges keep the order given and are cut at the last page, so 3-9 of three pages is
    // just 3. Zero copies print once.
    const Row rows[] = {
        {1, true, false, kAll, 1, {}, "1|2|3"},
        {2, true, false, kAll, 1, {}, "1|2|3|1|2|3"},
        {2, false, false, kAll, 1, {}, "1|1|2|2|3|3"},
        {2, true, true, kAll, 1, {}, "3|2|1|3|2|1"},
        {2, false, true, kAll, 1, {}, "3|3|2|2|1|1"},
        {1, true, false, kOdd, 1, {}, "1|3"},
        {1, true, false, kEven, 1, {}, "2"},
        {1, true, true, kOdd, 1, {}, "3|1"},
        {2, false, true, kEven, 1, {}, "2|2"},
        // Odd and even count sheets, not pages, and a range counts from its
        // first page.
        {1, true, false, kEven, 2, {}, "3"},
        {1, true, true, kAll, 2, {}, "3|1,2"},
        {2, true, false, kOdd, 2, {{2, 3}}, "2,3|2,3"},
        {1, true, false, kAll, 1, {{3, 9}, {1, 1}}, "3|1"},
        // A one-sheet print has no even sheet: nothing to write.
        {3, true, false, kEven, 4, {}, ""},
        {0, false, false, kAll, 1, {}, "1|2|3"},
    };
    for (const Row& row : rows) {
        DprintSheetChoice choice;
        choice.copies = row.copies;
        choice.collate = row.collate;
        choice.reverse = row.reverse;
        choice.sheets = row.sheets;
        choice.pagesPerSheet = row.perSheet;
        choice.pages = row.ranges;
        // The page count is 3 for each row, so a group of two leaves a last sheet that is only
        // partly filled.
        EXPECT_EQ(Sheets(choice, 3), row.sheetsOut)
            << row.copies << " copies, collate " << row.collate << ", reverse " << row.reverse
            << ", set " << static_cast<int>(row.sheets) << ", " << row.perSheet << " a sheet";
    }
}

struct Point {
    double x;
    double y;
};

// Applies a place as the printing does: scale first, then the matrix, then the offset. The offset
// is therefore in sheet units and is not scaled.
Point OnSheet(const DprintPagePlace& at, double x, double y) {
    x *= at.scale;
    y *= at.scale;
    return {at.xx * x + at.xy * y + at.x0, at.yx * x + at.yy * y + at.y0};
}

// Which quarter of the sheet a point lies in: "TL", "TR", "BL", "BR".
std::string Quarter(Point p, double width, double height) {
    // Small y is the top, so y grows downwards on the sheet.
    return std::string(p.y < height / 2 ? "T" : "B") + (p.x < width / 2 ? "L" : "R");
}

constexpr double kWidth = 210;
constexpr double kHeight = 297;

TEST(PrintSheets, FourPagesASheetFollowTheLayout) {
    using enum EprintSheetLayout;
    struct Row {
        EprintSheetLayout layout;
        const char* places;
    };
    // Each entry lists where pages 1 to 4 go. The first direction in the layout's name is the one
    // that runs fastest: left-right first fills a row before moving to the next, top-bottom first
    // fills a column.
    const Row rows[] = {
        {kLeftRightTopBottom, "TL TR BL BR"}, {kLeftRightBottomTop, "BL BR TL TR"},
        {kRightLeftTopBottom, "TR TL BR BL"}, {kRightLeftBottomTop, "BR BL TR TL"},
        {kTopBottomLeftRight, "TL BL TR BR"}, {kTopBottomRightLeft, "TR BR TL BL"},
        {kBottomTopLeftRight, "BL TL BR TR"}, {kBottomTopRightLeft, "BR TR BL TL"},
    };
    for (const Row& row : rows) {
        DprintSheetChoice choice;
        choice.pagesPerSheet = 4;
        choice.layout = row.layout;
        std::string places;
        for (int place = 0; place < 4; ++place) {
            const DprintPagePlace at = PrintPagePlaceOf(kWidth, kHeight, choice, place);
            EXPECT_DOUBLE_EQ(at.xx, 0.5);
            EXPECT_DOUBLE_EQ(at.yy, 0.5);
            // The centre of the page is used as the probe, since it lies well inside its quarter
            // and no rounding can move it across a border.
            places += (place == 0 ? "" : " ") +
                      Quarter(OnSheet(at, kWidth / 2, kHeight / 2), kWidth, kHeight);
        }
        EXPECT_EQ(places, row.places) << static_cast<int>(row.layout);
    }
}

// Two pages a sheet lie turned a quarter, side by side on the sheet held the
// other way: the first in the bottom half of a tall sheet, the left half of
// a wide one, each within the sheet and as large as fits.
TEST(PrintSheets, TwoPagesASheetLieTurnedSideBySide) {
    DprintSheetChoice choice;
    choice.pagesPerSheet = 2;
    // Both sheet shapes are needed because the turned pages stack along the sheet's longer side,
    // which changes from height to width.
    for (const bool wide : {false, true}) {
        const double width = wide ? kHeight : kWidth;
        const double height = wide ? kWidth : kHeight;
        std::string halves;
        for (int place = 0; place < 2; ++place) {
            const DprintPagePlace at = PrintPagePlaceOf(width, height, choice, place);
            // The corners in the page's own terms: top left, top right, bottom left, bottom right.
            // The checks below rely on this order.
            const Point corners[] = {OnSheet(at, 0, 0), OnSheet(at, width, 0),
                                     OnSheet(at, 0, height), OnSheet(at, width, height)};
            for (const Point& corner : corners) {
                // The small tolerance covers rounding in the matrix, as a page that fills the
                // sheet has corners exactly on its edges.
                EXPECT_GE(corner.x, -1e-9);
                EXPECT_LE(corner.x, width + 1e-9);
                EXPECT_GE(corner.y, -1e-9);
                EXPECT_LE(corner.y, height + 1e-9);
            }
            // The page's top runs up the sheet's left edge: upright on the
            // sheet turned a quarter clockwise.
            EXPECT_DOUBLE_EQ(corners[0].x, corners[1].x) << "turned a quarter";
            EXPECT_GT(corners[0].y, corners[1].y) << "its top reads upwards";
            // After the turn, the page's height runs across the sheet and its width along it.
            const double across = std::abs(corners[2].x - corners[0].x);
            const double along = std::abs(corners[1].y - corners[0].y);
            // The tolerance is for the paper's shape: turning 210 x 297 and fitting it to 210
            // gives a scale of 0.7071 and a side of 148.48, not exactly half of 297, which is
            // 148.5.
            EXPECT_NEAR(across, wide ? width / 2 : width, 0.1) << "as large as two fit";
            EXPECT_NEAR(along, wide ? height : height / 2, 0.1) << "as large as two fit";
            const Point middle = OnSheet(at, width / 2, height / 2);
            halves +=
                (place == 0 ? "" : " ") + std::string(wide ? (middle.x < width / 2 ? "L" : "R")
                                                           : (middle.y < height / 2 ? "T" : "B"));
        }
        EXPECT_EQ(halves, wide ? "L R" : "B T") << "wide " << wide;
    }
}

TEST(PrintSheets, ScaleSizesThePageFromItsCornerAndOnlyTheGridsHaveSheets) {
    DprintSheetChoice choice;
    choice.scale = 0.5;
    // With one page a sheet, the far corner shows the scale directly: at 0.5 it lands in the
    // middle of the sheet and the near corner stays at the origin.
    const Point corner = OnSheet(PrintPagePlaceOf(kWidth, kHeight, choice, 0), kWidth, kHeight);
    EXPECT_DOUBLE_EQ(corner.x, kWidth / 2);
    EXPECT_DOUBLE_EQ(corner.y, kHeight / 2);
    choice.pagesPerSheet = 9;
    choice.scale = 2;
    // Place 8 is the last cell of a 3 x 3 grid, so its corner lies two thirds across and down. The
    // scale of 2 must not move it, only enlarge the page from there.
    const Point last = OnSheet(PrintPagePlaceOf(kWidth, kHeight, choice, 8), 0, 0);
    EXPECT_NEAR(last.x, kWidth * 2 / 3, 1e-9) << "the scale starts at the page's place";
    EXPECT_NEAR(last.y, kHeight * 2 / 3, 1e-9);
    for (int perSheet : {1, 2, 4, 6, 9, 16}) {
        EXPECT_TRUE(IsPrintSheetGrid(perSheet)) << perSheet;
    }
    for (int perSheet : {0, 3, 8, 32}) {
        EXPECT_FALSE(IsPrintSheetGrid(perSheet)) << perSheet;
    }
}

}  // namespace
