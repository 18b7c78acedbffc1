// What the bookmark-category editor works on: a copy of the document's
// categories as rows that the user adds to, changes and deletes, and the
// OK that puts them into the sentence store (marks follow their category;
// a new category starts with no sentence marked) and into the settings, the
// home of the categories new documents start with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CdataAppParam;
class CdataNBase;

struct DbookmarkCategoryRow {
    std::string name;
    std::uint32_t color = 0;
    int source = -1;  // the store's index of the category, -1 for a new one
};

class CbookmarkCategoryEdit {
  public:
    // The category dialog's control ids.
    enum ControlId : int { kIdList = 6595, kIdAdd = 6639, kIdChange = 6640, kIdDelete = 6641 };

    static constexpr int kMaxCategories = 32;

    explicit CbookmarkCategoryEdit(const CdataNBase& store);

    const std::vector<DbookmarkCategoryRow>& Rows() const { return rows_; }
    bool CanAdd() const { return static_cast<int>(rows_.size()) < kMaxCategories; }
    bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

    // The names a new or changed name must differ from: every row's but the
    // one being changed (-1: none left out).
    std::vector<std::string> OtherNames(int except) const;
    void Add(const std::string& name, std::uint32_t color);
    void Change(int row, const std::string& name, std::uint32_t color);
    // False with nothing deleted while a single row is left; the text to
    // show is DeleteRefusal.
    bool Delete(int row);
    static std::string DeleteRefusal();

    // Puts the rows into the store: the selected row (or the current
    // category, when it stays) becomes current. The settings' categories
    // become the same when app is given. 1 when done.
    int Apply(CdataNBase& store, int selectedRow, CdataAppParam* app) const;

  private:
    std::vector<DbookmarkCategoryRow> rows_;
};

// The edit dialog's check: the same name (case-sensitive) as another.
bool IsDuplicateCategoryName(const std::string& name, const std::vector<std::string>& others);
std::string DuplicateCategoryNameText();
