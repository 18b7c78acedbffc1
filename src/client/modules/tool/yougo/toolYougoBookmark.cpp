/*
 * Makes the chosen category current, adding it first if it is new, and then marks the sentences in
 * which the records occur. The category comes first because a refusal there must return before any
 * sentence is marked.
 */
#include "client/modules/tool/yougo/toolYougoBookmark.h"

#include <set>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/tool/yougo/toolYougoExtractRecord.h"
#include "platform/codePage.h"

namespace {
// The message in YougoTooManyCategoriesText states the same number; change both together.
constexpr size_t kMaxCategories = 32;
}

EyougoBookmarkResult SetYougoBookmarks(CdataNBase& store, const CyougoExtractRecordList& records,
                                       const DyougoBookmarkChoice& choice) {
    if (choice.newCategory) {
        if (store.GetCategories().size() >= kMaxCategories) {
            return EyougoBookmarkResult::kTooManyCategories;
        }
        // Taken before the category is added: with 5 categories, the new one is expected at index
        // 5.
        const int index = static_cast<int>(store.GetCategories().size());
        if (store.AddCategory(choice.name.c_str(), choice.color) == 0) {
            return EyougoBookmarkResult::kRefused;
        }
        store.SelectCategory(index);
    } else if (static_cast<int>(store.GetCurrentCategory()) != choice.existing) {
        store.SelectCategory(choice.existing);
    }
    // Terms often share a sentence; the set marks it once, in ascending order.
    std::set<int> sentences;
    for (const CyougoExtractRecord& record : records.Records()) {
        for (const CyougoExtractPos& place : record.occurrences) {
            // Extracted sentences count from 1, and 0 is the unset default.
            if (place.sentence > 0) {
                sentences.insert(place.sentence);
            }
        }
    }
    for (int sentence : sentences) {
        store.MarkRange(sentence, sentence, 1);
    }
    return EyougoBookmarkResult::kDone;
}

std::string YougoTooManyCategoriesText() {
    return plat::Sjis(
        "これ以上ブックマークの分類を作成することはできません。\n作成可能な分類は32個までです。");
}
