// How the store's columns grow. A column of a large document holds most of
// the document's memory, so its room grows by an eighth at a time instead of
// doubling: growing stays amortised constant time per byte and a column
// carries at most an eighth of unused room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ndata {

// Resizes v to n entries (new ones value-initialised).
template <class T>
void ResizeWithSlack(std::vector<T>& v, size_t n) {
    if (n > v.capacity()) {
        v.reserve(std::max(n, v.capacity() + v.capacity() / 8));
    }
    v.resize(n);
}

// Resizes v to n entries and gives back all room beyond them.
template <class T>
void ResizeExactly(std::vector<T>& v, size_t n) {
    v.resize(n);
    v.shrink_to_fit();
}

// Resizes v to n entries and gives back the room beyond them only when it
// is more than slack entries: copying a large vector into a new block to
// return a little room costs more than the room is worth.
template <class T>
void ResizeKeepingSlack(std::vector<T>& v, size_t n, size_t slack) {
    v.resize(n);
    if (v.capacity() - n > slack) {
        v.shrink_to_fit();
    }
}

}  // namespace ndata
