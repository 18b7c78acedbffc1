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

// The index of the first range that holds the id; N when none does.
template <class T, std::size_t N>
constexpr std::size_t QuorinCommandRangeIndex(const DquorinCommandRange<T> (&ranges)[N], int id) {
    std::size_t index = 0;
    while (index < N && (id < ranges[index].first || id > ranges[index].last)) {
        ++index;
    }
    return index;
}

// The first range that holds the id; null when none does.
template <class T, std::size_t N>
constexpr const T* FindQuorinCommandRange(const DquorinCommandRange<T> (&ranges)[N], int id) {
    const std::size_t index = QuorinCommandRangeIndex(ranges, id);
    return index < N ? &ranges[index].value : nullptr;
}

// The value of the first range that holds the id, or none. It compares
// indices, not pointers, so that it is a constant expression for GCC too.
template <class T, std::size_t N>
constexpr T QuorinCommandRangeOf(const DquorinCommandRange<T> (&ranges)[N], int id, T none) {
    const std::size_t index = QuorinCommandRangeIndex(ranges, id);
    return index < N ? ranges[index].value : none;
}
