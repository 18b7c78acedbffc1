/*
 * Answers questions about window order by scanning plain lists of kinds or flags, without holding
 * any state.
 */
#include "client/app/expWorksheetOrder.h"

namespace {

constexpr int kWebKind = 2;

int LastOfKind(const std::vector<int>& kinds, int kind) {
    // The counter stays one above the index, so the unsigned value stops at 0 instead of wrapping.
    for (size_t i = kinds.size(); i > 0; --i) {
        if (kinds[i - 1] == kind) {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}

}  // namespace

size_t WorksheetInsertPosition(const std::vector<int>& kinds, int newKind) {
    int last = LastOfKind(kinds, newKind);
    return last < 0 ? kinds.size() : static_cast<size_t>(last) + 1;
}

int LastWebSheet(const std::vector<int>& kinds) {
    return LastOfKind(kinds, kWebKind);
}

int SheetAfterRemoval(const std::vector<bool>& listed, size_t gone) {
    // gone may equal the list's size when the last window left. With flags {1, 0, 1} and gone 2,
    // index 1 is skipped and 0 returned.
    for (size_t i = gone < listed.size() ? gone : listed.size(); i > 0; --i) {
        if (listed[i - 1]) {
            return static_cast<int>(i - 1);
        }
    }
    for (size_t i = gone; i < listed.size(); ++i) {
        if (listed[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
