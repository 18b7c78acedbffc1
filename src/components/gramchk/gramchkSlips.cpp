#include "components/gramchk/gramchkSlips.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

char Folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

size_t SlipsBetween(std::string_view typed, std::string_view proposed) {
    const size_t columns = proposed.size() + 1;
    // Three rows of the table: two back (for a swap), the last and this one.
    std::vector<size_t> twoBack(columns);
    std::vector<size_t> last(columns);
    std::vector<size_t> row(columns);
    for (size_t j = 0; j < columns; ++j) {
        last[j] = j;
    }
    for (size_t i = 1; i <= typed.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j < columns; ++j) {
            const bool same = Folded(typed[i - 1]) == Folded(proposed[j - 1]);
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Folded(typed[i - 1]) == Folded(proposed[j - 2]) &&
                Folded(typed[i - 2]) == Folded(proposed[j - 1])) {
                row[j] = std::min(row[j], twoBack[j - 2] + 1);
            }
        }
        std::swap(twoBack, last);
        std::swap(last, row);
    }
    return last[proposed.size()];
}

size_t MostSlipsFor(size_t letters) {
    // Two slips away from a short word lies almost every other short word.
    return letters <= 4 ? 1 : 2;
}
