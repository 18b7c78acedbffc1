// The style manager behind dialog 796 ("スタイル"): the styles of one
// direction as rows, the selection, which is applied at once to the active
// document's parameters, the page of the shown category, and the
// operations New, Change, Copy and Delete on user styles, with OK and
// Cancel. The dialog shows what this object holds and calls one operation
// per user action; every decision and every message is made here.
//
// Names match exactly. A name given for a new, renamed or copied style must
// be usable as a file name (CdataStyleInfo::IsValidName, not the default
// style's file key) and must not be taken in the direction. Style files are
// written through a staging file (ToolSaveStyleFile), so a failed save
// leaves the old file; a rename writes the new file before deleting the
// old one, and a failed delete is reported and keeps the style listed.
//
// Without document parameters (no document window) the styles are listed
// and nothing is applied; changing styles needs a document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CdataDocParam;
class CdataStyleInfoList;
class CmsgApi;
class CdataSettingsSheetApi;

class CtoolTrsStyleMgr {
  public:
    // direction: 0 E->J, 1 J->E, anything else none.
    CtoolTrsStyleMgr(CdataStyleInfoList& styles, CdataDocParam* docParam, CmsgApi& msgApi,
                     int direction, bool selectOnly);

    // Lists the styles, selects the document's current style (the first row
    // when it is not listed) and applies it.
    void Open();
    // The dialog's caption, with "選択" in select-only mode and the direction.
    std::string Title(std::string_view caption) const;

    // ---- Rows and selection ----
    size_t RowCount() const { return rows_.size(); }
    const std::string& RowName(size_t row) const { return rows_[row]; }
    std::string RowKindLabel(size_t row) const;
    int FindRow(std::string_view name) const;
    // -1 when nothing is selected.
    int GetSelection() const { return selection_; }
    // Selects the row (-1: none) and applies its style to the document.
    void Select(int row);

    // ---- What the buttons may do ----
    bool CanNew() const;
    bool CanChange() const;
    bool CanCopy() const;
    bool CanDelete() const;

    // ---- The page ----
    int GetCategory() const { return category_; }
    // Ignores a category the direction does not show.
    void SetCategory(int category);
    std::string BuildPage() const;

    // ---- Operations: true when the rows or the selection changed ----
    bool New();
    bool Change();
    bool Copy();
    bool Delete();
    // The dialog ends: OK keeps the applied style (the opening one again
    // when nothing is selected); Cancel applies the opening style again, or
    // the no-style entry when that style is gone.
    void Ok();
    void Cancel();

  private:
    void fillRows();
    void apply(const std::string& name);
    void selectByName(const std::string& name);
    bool isUser(const std::string& name) const;
    // The sheet of the document's settings, or a message when there is none.
    CdataSettingsSheetApi* sheet();
    // Shows why a new name cannot be taken; true when it can.
    bool checkNewName(const std::string& name);
    // Runs the sheet until it is cancelled or confirms a usable name: with
    // isNew every name is checked, else only a changed one; a locked name
    // stays as it was. The sheet's answer; name is the confirmed one.
    int runSheet(CdataSettingsSheetApi& sheet, std::string& name, bool nameLocked, bool isNew);
    bool saveSheet(CdataSettingsSheetApi& sheet, const std::string& target);
    bool saveDocParam(const std::string& target);
    void reportFileError(std::string_view what, const std::string& path, int error);

    CdataStyleInfoList& styles_;
    CdataDocParam* docParam_;
    CmsgApi& msgApi_;
    int direction_;
    bool selectOnly_;
    std::vector<std::string> rows_;
    int selection_ = -1;
    std::string openingName_;
    int category_ = 0;
};
