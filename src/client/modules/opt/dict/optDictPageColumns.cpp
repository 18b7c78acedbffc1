/*
 * Supplies the headers and first widths of the two lists, and later fits the widths to the real
 * width of a list. The number and order of columns in DictPageColumns, ColumnShares and
 * DictTerminologyColumn depend on one another, so a new column must be added in all of them.
 */
#include "client/modules/opt/dict/optDictPageColumns.h"

#include <algorithm>
#include <span>

#include "platform/codePage.h"

namespace {

// The last column has no share here, as it takes the rest; each row therefore has one number fewer
// than the list has columns.
std::span<const int> ColumnShares(bool usedList, bool sharing) {
    static constexpr int kAvailableShared[] = {55, 30};
    static constexpr int kAvailable[] = {60};
    static constexpr int kUsedShared[] = {40, 25, 15};
    static constexpr int kUsed[] = {45, 35};
    if (usedList) {
        return sharing ? std::span<const int>(kUsedShared) : std::span<const int>(kUsed);
    }
    return sharing ? std::span<const int>(kAvailableShared) : std::span<const int>(kAvailable);
}

}  // namespace

// The first widths of a list add up to the same with and without sharing: 230 for the used list,
// 220 for the available one.
std::vector<DoptDictColumn> DictPageColumns(bool usedList, bool sharing) {
    const std::string name = plat::Sjis("辞書名");
    const std::string kind = plat::Sjis("種別");
    const DoptDictColumn share{plat::Sjis("共有"), usedList ? 50 : 60, true};
    const DoptDictColumn terminology{plat::Sjis("用語集"), 50, true};
    if (usedList) {
        if (sharing) {
            return {{name, 70, false}, {kind, 60, false}, share, terminology};
        }
        return {{name, 95, false}, {kind, 85, false}, terminology};
    }
    if (sharing) {
        return {{name, 90, false}, {kind, 70, false}, share};
    }
    return {{name, 110, false}, {kind, 110, false}};
}

int DictTerminologyColumn(bool sharing) {
    return sharing ? 3 : 2;
}

std::vector<int> FitDictPageColumns(bool usedList, bool sharing, int clientWidth,
                                    const std::vector<int>& needed) {
    std::vector<int> widths;
    int left = clientWidth;
    // A used list without sharing, 205 wide, gets 92 and 71, and the last column the remaining 42.
    for (const int share : ColumnShares(usedList, sharing)) {
        widths.push_back(clientWidth * share / 100);
        left -= widths.back();
    }
    widths.push_back(left);
    const auto need = [&needed](size_t column) {
        return column < needed.size() ? needed[column] : 0;
    };
    // Going on with 92, 71, 42 and needs of 50, 80, 40: column 1 lacks 9, takes 2 from column 2
    // and 7 from column 0, which gives 85, 80, 40. The sum stays 205.
    for (size_t column = 1; column < widths.size(); ++column) {
        for (size_t donor = widths.size(); donor-- > 0 && widths[column] < need(column);) {
            // Negative for a donor already below its own need, which then gives nothing.
            const int moved = std::min(widths[donor] - need(donor), need(column) - widths[column]);
            if (donor != column && moved > 0) {
                widths[donor] -= moved;
                widths[column] += moved;
            }
        }
    }
    return widths;
}
