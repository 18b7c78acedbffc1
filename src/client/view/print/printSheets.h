// How a print to a file lays the printout's pages on the file's sheets, as
// the print dialog's own file printer would: which pages go in which order
// (the ranges asked for, pages per sheet, odd or even sheets only, reverse,
// copies collated or not) and where on its sheet each page goes (the grid of
// pages per sheet, its layout, the scale).
#pragma once

#include <utility>
#include <vector>

// Which sheets are printed: "Only print" in the dialog.
enum class EprintSheetSet { kAll, kEven, kOdd };

// The order of the places on a sheet of several pages: the first direction
// fills a row (or column), the second moves to the next one.
enum class EprintSheetLayout {
    kLeftRightTopBottom,
    kLeftRightBottomTop,
    kRightLeftTopBottom,
    kRightLeftBottomTop,
    kTopBottomLeftRight,
    kTopBottomRightLeft,
    kBottomTopLeftRight,
    kBottomTopRightLeft,
};

struct DprintSheetChoice {
    // First and last page of each range, from 1; none: every page.
    std::vector<std::pair<int, int>> pages;
    int copies = 1;
    // Collated: the whole run once per copy; otherwise each sheet as many
    // times as there are copies before the next.
    bool collate = true;
    bool reverse = false;
    EprintSheetSet sheets = EprintSheetSet::kAll;
    int pagesPerSheet = 1;
    EprintSheetLayout layout = EprintSheetLayout::kLeftRightTopBottom;
    // 1 is the page's own size.
    double scale = 1.0;
};

// Whether pages per sheet has a grid: 1, 2, 4, 6, 9 or 16, as the dialog offers.
bool IsPrintSheetGrid(int pagesPerSheet);

// The sheets in the order they are written, each the pages (from 1) it
// holds in the order of their places. Empty when the choice leaves no sheet
// (even sheets of a one-sheet print).
std::vector<std::vector<int>> PrintSheetsOf(const DprintSheetChoice& choice, int pageCount);

// Where a page goes on its sheet of the same paper (width and height in any
// one unit): a point p of the page is drawn at M(scale * p), where M maps
// x' = xx x + xy y + x0, y' = yx x + yy y + y0. The page's own rectangle
// under M is its place, which its drawing does not leave. Two and six pages
// a sheet lie turned a quarter, as on the sheet held the other way.
struct DprintPagePlace {
    double xx = 1;
    double yx = 0;
    double xy = 0;
    double yy = 1;
    double x0 = 0;
    double y0 = 0;
    double scale = 1;
};
DprintPagePlace PrintPagePlaceOf(double width, double height, const DprintSheetChoice& choice,
                                 int place);
