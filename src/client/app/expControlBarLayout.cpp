/*
 * Turns a bar's inside rectangle into a pane placement: the corner is kept, and width and height
 * are differences raised to a minimum that depends on the pane.
 */
#include "client/app/expControlBarLayout.h"

#include <algorithm>

namespace {

constexpr int kEquivMinWidth = 200;
constexpr int kEquivMinHeight = 80;

// A negative left alone is accepted: left -2, top 0 passes if right and bottom are not negative.
bool LaidOut(const DquorinRect& r) {
    return !(r.left < 0 && r.top < 0) && r.right >= 0 && r.bottom >= 0;
}

}  // namespace

std::optional<DquorinPanePlacement> EquivPanePlacement(const DquorinRect& r) {
    if (!LaidOut(r)) {
        return std::nullopt;
    }
    return DquorinPanePlacement{r.left, r.top, std::max(r.right - r.left, kEquivMinWidth),
                                std::max(r.bottom - r.top, kEquivMinHeight)};
}

std::optional<DquorinPanePlacement> TmPanePlacement(const DquorinRect& r) {
    if (!LaidOut(r)) {
        return std::nullopt;
    }
    return DquorinPanePlacement{r.left, r.top, std::max(r.right - r.left, 0),
                                std::max(r.bottom - r.top, 0)};
}
