// What the bookmark pane lists: the document's bookmarked sentences,
// category by category, with the start of each sentence's source text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CdataNBase;

struct DbookmarkListRow {
    int category = 0;  // the store's index of the category
    int sentence = 0;  // 1-based sentence number
    std::string text;  // Shift-JIS, one line

    bool operator==(const DbookmarkListRow&) const = default;
};

// The visible text of a row is cut at this many bytes (never inside a
// double-byte character).
inline constexpr int kBookmarkListTextBytes = 240;

// Rows in the categories' order, each category's sentences in document
// order; a sentence marked in several categories is listed under each.
// The sentence being edited is read as it is now.
std::vector<DbookmarkListRow> ListBookmarks(CdataNBase& store);
