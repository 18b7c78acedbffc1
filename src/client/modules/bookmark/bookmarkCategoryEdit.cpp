/*
 * Edits a private copy of the store's categories, so nothing in the store changes until Apply.
 * Each row remembers the store index it came from, and Apply hands these indices to the store so
 * that marks can follow their categories. Rows are appended or erased but never reordered, so the
 * kept categories stay in their old order with the new ones behind them.
 */
#include "client/modules/bookmark/bookmarkCategoryEdit.h"

#include <algorithm>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "platform/codePage.h"

CbookmarkCategoryEdit::CbookmarkCategoryEdit(const CdataNBase& store) {
    const auto& categories = store.GetCategories();
    for (size_t i = 0; i < categories.size(); ++i) {
        rows_.push_back({categories[i].name, categories[i].color, static_cast<int>(i)});
    }
}

std::vector<std::string> CbookmarkCategoryEdit::OtherNames(int except) const {
    std::vector<std::string> names;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // With except at -1 no row matches, so all names are returned.
        if (static_cast<int>(i) != except) {
            names.push_back(rows_[i].name);
        }
    }
    return names;
}

void CbookmarkCategoryEdit::Add(const std::string& name, std::uint32_t color) {
    // At 32 rows the call does nothing and reports nothing; the caller can ask CanAdd first.
    if (CanAdd()) {
        rows_.push_back({name, color, -1});
    }
}

void CbookmarkCategoryEdit::Change(int row, const std::string& name, std::uint32_t color) {
    if (IsRow(row)) {
        rows_[row].name = name;
        rows_[row].color = color;
    }
}

bool CbookmarkCategoryEdit::Delete(int row) {
    // Tested before the row number, so with one row left the answer is false whatever the row.
    // With more rows, a number out of range deletes nothing and still gives true.
    if (rows_.size() <= 1) {
        return false;
    }
    if (IsRow(row)) {
        rows_.erase(rows_.begin() + row);
    }
    return true;
}

std::string CbookmarkCategoryEdit::DeleteRefusal() {
    return plat::Sjis("これ以上分類の削除はできません。\n分類は少なくとも１つは必要です。");
}

int CbookmarkCategoryEdit::Apply(CdataNBase& store, int selectedRow, CdataAppParam* app) const {
    if (rows_.empty()) {
        return 0;
    }
    std::vector<BOOKMARK_CATEGORY> categories;
    std::vector<int> sources;
    for (const DbookmarkCategoryRow& row : rows_) {
        categories.push_back({row.name, row.color});
        sources.push_back(row.source);
    }
    // The current category keeps its place among the categories that stay;
    // when it goes, the first one becomes current.
    int current = static_cast<int>(store.GetCurrentCategory());
    const int count = static_cast<int>(store.GetCategories().size());
    // Runs from the highest index down, so each deleted index is compared with a current not yet
    // moved by lower deletions. With four categories, current 2 and category 1 deleted, 3 and 2
    // are found, 1 is not, and current becomes 1, the row whose source is 2.
    for (int i = count - 1; i >= 0; --i) {
        if (std::find(sources.begin(), sources.end(), i) != sources.end()) {
            continue;
        }
        if (i == current) {
            current = 0;
        } else if (i < current) {
            --current;
        }
    }
    // A selected row wins over the place worked out above; row numbers are the new category
    // indices, so it is used as it is.
    if (IsRow(selectedRow)) {
        current = selectedRow;
    } else if (current >= static_cast<int>(rows_.size())) {
        current = 0;
    }
    // On 0 the selection and the settings are left alone.
    if (store.RemapCategories(categories, sources) == 0) {
        return 0;
    }
    // Must follow the remapping, as current counts in the new list.
    store.SelectCategory(current);
    if (app != nullptr) {
        // Taken from the store after the change, so the settings match what the store now holds.
        app->BookmarkCategories() = store.GetCategories();
        app->SaveBookmarkEnv(nullptr);
    }
    return 1;
}

bool IsDuplicateCategoryName(const std::string& name, const std::vector<std::string>& others) {
    return std::find(others.begin(), others.end(), name) != others.end();
}

std::string DuplicateCategoryNameText() {
    return plat::Sjis("同じ名称の分類が存在します。\n別の名称を指定して下さい。");
}
