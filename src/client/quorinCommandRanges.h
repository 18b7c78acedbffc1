// A table of command-id ranges, each with what its ids lead to. The command
// routes of the main frame, the document view and the editor pane, the
// command families and the view's state rules are each one such table, read
// first range first.
#pragma once

#include <cstddef>

template <class T>
struct DquorinCommandRange {
    int first;
    int last;  // inclusive
    T value;
};

// The first range that holds the id; null when none does.
template <class T, std::size_t N>
constexpr const T* FindQuorinCommandRange(const DquorinCommandRange<T> (&ranges)[N], int id) {
    for (const DquorinCommandRange<T>& range : ranges) {
        if (id >= range.first && id <= range.last) {
            return &range.value;
        }
    }
    return nullptr;
}

// The value of the first range that holds the id, or none.
template <class T, std::size_t N>
constexpr T QuorinCommandRangeOf(const DquorinCommandRange<T> (&ranges)[N], int id, T none) {
    const T* found = FindQuorinCommandRange(ranges, id);
    return found != nullptr ? *found : none;
}
