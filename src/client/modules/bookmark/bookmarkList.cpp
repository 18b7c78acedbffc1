/*
 * Builds the bookmark pane's rows from the store in two passes. The first reads the marks of each
 * sentence once; the second goes through them category by category and fetches text just for the
 * rows it adds.
 */
#include "client/modules/bookmark/bookmarkList.h"

#include <algorithm>

#include "client/modules/data/store/dataNBase.h"

namespace {

// Only the low 32 bits carry categories.
constexpr int kCategoryBits = 32;

std::string OneLine(CdataNBase& store, int sentence) {
    char buffer[kBookmarkListTextBytes + 1] = {};
    const int length = store.GetVisibleText(sentence, nstore::Side::kSource, buffer, sizeof buffer,
                                            nstore::ListMode::kSentences);
    // A length of zero or less gives a row with empty text.
    std::string text(buffer, length > 0 ? static_cast<size_t>(length) : 0);
    // Line breaks and tabs become blanks; no trail byte is below 0x40.
    for (char& c : text) {
        // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and
        // turn into blanks.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

std::vector<DbookmarkListRow> ListBookmarks(CdataNBase& store) {
    const int categories = std::min(static_cast<int>(store.GetCategories().size()), kCategoryBits);
    const int count = store.GetSentCount();
    // One entry more than there are sentences, so the 1-based number is the index; entry 0 is
    // unused.
    std::vector<std::uint64_t> marks(static_cast<size_t>(count) + 1, 0);
    std::uint64_t any = 0;
    for (int s = 1; s <= count; ++s) {
        marks[static_cast<size_t>(s)] = store.GetMarks(s, nstore::ListMode::kSentences);
        any |= marks[static_cast<size_t>(s)];
    }
    std::vector<DbookmarkListRow> rows;
    for (int category = 0; category < categories; ++category) {
        const std::uint64_t bit = std::uint64_t{1} << category;
        // A category with no mark in the document is skipped without a second pass over the
        // sentences.
        if ((any & bit) == 0) {
            continue;
        }
        for (int s = 1; s <= count; ++s) {
            if ((marks[static_cast<size_t>(s)] & bit) != 0) {
                rows.push_back({category, s, OneLine(store, s)});
            }
        }
    }
    return rows;
}
