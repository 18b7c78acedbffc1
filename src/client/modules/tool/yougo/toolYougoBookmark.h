// Bookmarks on every sentence where an extracted term occurs, in an
// existing category or in a new one made for them.
#pragma once

#include <cstdint>
#include <string>

class CdataNBase;
class CyougoExtractRecordList;

struct DyougoBookmarkChoice {
    bool newCategory = false;
    int existing = 0;  // the category chosen when not new
    std::string name;  // the new category's
    std::uint32_t color = 0;
};

enum class EyougoBookmarkResult {
    kDone,
    kTooManyCategories,  // the document has 32; show YougoTooManyCategoriesText
    kRefused,            // the store refused the category and said why
};

// The category chosen becomes current (a new one is added first); then
// every sentence the records name is marked with it, each once.
EyougoBookmarkResult SetYougoBookmarks(CdataNBase& store, const CyougoExtractRecordList& records,
                                       const DyougoBookmarkChoice& choice);
std::string YougoTooManyCategoriesText();
