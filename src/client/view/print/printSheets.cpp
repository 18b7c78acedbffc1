#include "client/view/print/printSheets.h"

#include <algorithm>

namespace {

struct Grid {
    int columns;
    int rows;
    // Laid on the sheet held the other way: the pages turned a quarter.
    bool turned;
};

Grid GridOf(int pagesPerSheet) {
    switch (pagesPerSheet) {
        case 2:
            return {2, 1, true};
        case 4:
            return {2, 2, false};
        case 6:
            return {3, 2, true};
        case 9:
            return {3, 3, false};
        case 16:
            return {4, 4, false};
        default:
            return {1, 1, false};
    }
}

// The column and row of a place in the order the layout fills them.
std::pair<int, int> CellOf(EprintSheetLayout layout, int place, int columns, int rows) {
    const int alongRow = place % columns;
    const int rowOf = (place / columns) % rows;
    const int alongColumn = place % rows;
    const int columnOf = (place / rows) % columns;
    switch (layout) {
        case EprintSheetLayout::kLeftRightTopBottom:
            return {alongRow, rowOf};
        case EprintSheetLayout::kLeftRightBottomTop:
            return {alongRow, rows - 1 - rowOf};
        case EprintSheetLayout::kRightLeftTopBottom:
            return {columns - 1 - alongRow, rowOf};
        case EprintSheetLayout::kRightLeftBottomTop:
            return {columns - 1 - alongRow, rows - 1 - rowOf};
        case EprintSheetLayout::kTopBottomLeftRight:
            return {columnOf, alongColumn};
        case EprintSheetLayout::kTopBottomRightLeft:
            return {columns - 1 - columnOf, alongColumn};
        case EprintSheetLayout::kBottomTopLeftRight:
            return {columnOf, rows - 1 - alongColumn};
        case EprintSheetLayout::kBottomTopRightLeft:
            return {columns - 1 - columnOf, rows - 1 - alongColumn};
    }
    return {alongRow, rowOf};
}

}  // namespace

bool IsPrintSheetGrid(int pagesPerSheet) {
    const Grid grid = GridOf(pagesPerSheet);
    return grid.columns * grid.rows == pagesPerSheet;
}

std::vector<std::vector<int>> PrintSheetsOf(const DprintSheetChoice& choice, int pageCount) {
    std::vector<int> pages;
    if (choice.pages.empty()) {
        for (int page = 1; page <= pageCount; ++page) {
            pages.push_back(page);
        }
    }
    for (const auto& [first, last] : choice.pages) {
        for (int page = std::max(first, 1); page <= std::min(last, pageCount); ++page) {
            pages.push_back(page);
        }
    }
    const size_t perSheet = static_cast<size_t>(std::max(choice.pagesPerSheet, 1));
    // Odd and even count the sheets, first sheet odd, as the paper comes out.
    std::vector<std::vector<int>> kept;
    for (size_t at = 0, sheet = 0; at < pages.size(); at += perSheet, ++sheet) {
        const bool odd = sheet % 2 == 0;
        if (choice.sheets == EprintSheetSet::kAll ||
            odd == (choice.sheets == EprintSheetSet::kOdd)) {
            kept.emplace_back(
                pages.begin() + static_cast<long>(at),
                pages.begin() + static_cast<long>(std::min(at + perSheet, pages.size())));
        }
    }
    if (choice.reverse) {
        std::reverse(kept.begin(), kept.end());
    }
    const int copies = std::max(choice.copies, 1);
    std::vector<std::vector<int>> sheets;
    if (choice.collate) {
        for (int copy = 0; copy < copies; ++copy) {
            sheets.insert(sheets.end(), kept.begin(), kept.end());
        }
    } else {
        for (const std::vector<int>& sheet : kept) {
            sheets.insert(sheets.end(), static_cast<size_t>(copies), sheet);
        }
    }
    return sheets;
}

DprintPagePlace PrintPagePlaceOf(double width, double height, const DprintSheetChoice& choice,
                                 int place) {
    Grid grid = GridOf(choice.pagesPerSheet);
    // The sheet as the grid sees it: held the other way for turned pages.
    const double viewWidth = grid.turned ? height : width;
    const double viewHeight = grid.turned ? width : height;
    // The longer side of the grid lies along the longer side of the view.
    if ((grid.columns > grid.rows) != (viewWidth > viewHeight)) {
        std::swap(grid.columns, grid.rows);
    }
    const double cellWidth = viewWidth / grid.columns;
    const double cellHeight = viewHeight / grid.rows;
    const double fit = std::min(cellWidth / width, cellHeight / height);
    const auto [column, row] = CellOf(choice.layout, place, grid.columns, grid.rows);
    // Each page in the middle of its cell.
    const double left = column * cellWidth + (cellWidth - fit * width) / 2;
    const double top = row * cellHeight + (cellHeight - fit * height) / 2;
    DprintPagePlace at;
    at.scale = choice.scale;
    if (!grid.turned) {
        at.xx = fit;
        at.yy = fit;
        at.x0 = left;
        at.y0 = top;
        return at;
    }
    // The view is the sheet turned a quarter clockwise: its top is the
    // sheet's left edge, its left the sheet's bottom edge.
    at.xx = 0;
    at.xy = fit;
    at.yx = -fit;
    at.yy = 0;
    at.x0 = top;
    at.y0 = height - left;
    return at;
}
