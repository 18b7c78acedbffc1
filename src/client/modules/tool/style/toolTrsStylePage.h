// The page the style manager shows for the document's settings: a bar of
// categories (the current one in bold, the others as links whose ids the
// page view reports back) and the document's reports of the categories
// shown. Program text (Shift-JIS); every value in the reports is escaped by
// the reports themselves.
#pragma once

#include <string>

class CdataDocParam;

// The categories, in the order of the bar. The page of renderings chosen by
// word class exists only from English to Japanese.
enum EtoolTrsStyleCategory : int {
    kStyleCategoryAll = 0,
    kStyleCategoryTranslation = 1,
    kStyleCategoryTranSpec = 2,
    kStyleCategoryDictionaries = 3,
    kStyleCategoryCheck = 4,
};

// The category of a link id of the bar ("all", "trans", "part", "dict",
// "check"); -1 for any other id.
int ToolTrsStyleCategoryOfId(const std::string& id);
// Whether the direction (0 E->J, 1 J->E) shows the category.
bool ToolTrsStyleHasCategory(int direction, int category);
// The whole page for the parameters, or a note in place of the reports when
// there are none (no document window).
std::string ToolTrsStylePage(const CdataDocParam* docParam, int direction, int category);
