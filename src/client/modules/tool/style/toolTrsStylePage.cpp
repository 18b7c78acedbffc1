/*
 * Builds the style page as one string: the bar of categories, then either the document's reports
 * or a note, spliced into a fixed HTML frame. One table supplies the bar's order, labels and link
 * ids, and the same table turns an id back into its category, so the two stay in step. Which
 * categories a direction shows is decided in one function that both the bar and the reports
 * consult. Literals are UTF-8 and are converted to Shift-JIS before they meet the report text.
 */
#include "client/modules/tool/style/toolTrsStylePage.h"

#include <array>
#include <string_view>
#include <vector>

#include "client/modules/data/docParam/dataDocParam.h"
#include "platform/codePage.h"

namespace {

struct CategoryLink {
    int category;
    const char* id;
    const char* label;  // UTF-8
};

constexpr std::array<CategoryLink, 5> kCategories{{
    {kStyleCategoryAll, "all", "すべて表示"},
    {kStyleCategoryTranslation, "trans", "翻訳"},
    {kStyleCategoryTranSpec, "part", "訳の指定"},
    {kStyleCategoryDictionaries, "dict", "辞書"},
    {kStyleCategoryCheck, "check", "英文チェック"},
}};

// The page around the body: UTF-8 is declared where the page is written.
constexpr std::string_view kTemplate =
    "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<title>スタイル</title>\n<style>\n"
    "body { font-family: sans-serif; font-size: 10pt; margin: 6px; }\n"
    ".CATEGORY { color: #0645ad; text-decoration: none; }\n"
    "b.CATEGORY { color: inherit; }\n"
    "a.CATEGORY:hover { text-decoration: underline; }\n"
    ".TABLE_TITLE { font-weight: bold; margin: 8px 0 4px 0; }\n"
    "table { border-collapse: collapse; }\n"
    "td { padding: 1px 4px; }\n"
    ".TABLE_HEADER { background: #dde4ee; font-weight: bold; }\n"
    "hr { border: 0; border-top: 1px solid #a0a0a0; }\n"
    "</style>\n</head>\n<body>\n%s</body>\n</html>\n";

std::string CategoryBar(int direction, int category) {
    std::string bar;
    for (const CategoryLink& link : kCategories) {
        if (!ToolTrsStyleHasCategory(direction, link.category)) {
            continue;
        }
        const std::string label = plat::Sjis(link.label);
        if (link.category == category) {
            bar += "<b class=CATEGORY>" + label + "</b>&nbsp;&nbsp;";
        } else {
            bar += "<a class=CATEGORY id=" + std::string(link.id) + " href=\"#\">" + label +
                   "</a>&nbsp;&nbsp;";
        }
    }
    return bar + "\n<hr>\n";
}

std::string Reports(const CdataDocParam& docParam, int direction, int category) {
    auto shows = [category](int own) { return category == kStyleCategoryAll || category == own; };
    std::vector<std::string> reports;
    if (shows(kStyleCategoryTranslation)) {
        reports.push_back(docParam.GetModeHtml());
    }
    // Tested apart from shows(), because kStyleCategoryAll would otherwise bring this report into
    // the other direction as well.
    if (ToolTrsStyleHasCategory(direction, kStyleCategoryTranSpec) &&
        shows(kStyleCategoryTranSpec)) {
        reports.push_back(docParam.GetTranSpecHtml());
    }
    if (shows(kStyleCategoryDictionaries)) {
        reports.push_back(docParam.GetDictHtml());
    }
    if (shows(kStyleCategoryCheck)) {
        reports.push_back(docParam.GetSpellHtml());
    }
    std::string body;
    for (size_t i = 0; i < reports.size(); ++i) {
        body += reports[i];
        // A rule stands only between reports: three reports get two, a single one none.
        if (i + 1 < reports.size()) {
            body += "<hr>\n";
        }
    }
    return body;
}

}  // namespace

int ToolTrsStyleCategoryOfId(const std::string& id) {
    for (const CategoryLink& link : kCategories) {
        if (id == link.id) {
            return link.category;
        }
    }
    return -1;
}

bool ToolTrsStyleHasCategory(int direction, int category) {
    if (category == kStyleCategoryTranSpec) {
        return direction == 0;
    }
    // A range test, so it relies on the categories being numbered without gaps from
    // kStyleCategoryAll to kStyleCategoryCheck.
    return category >= kStyleCategoryAll && category <= kStyleCategoryCheck;
}

std::string ToolTrsStylePage(const CdataDocParam* docParam, int direction, int category) {
    std::string body = CategoryBar(direction, category);
    if (docParam != nullptr) {
        body += Reports(*docParam, direction, category);
    } else {
        body += plat::Sjis("<p>開いている文書がないため、設定の内容は表示できません。</p>\n");
    }
    const std::string page = plat::Sjis(kTemplate);
    // The slot is found before the body goes in and the pieces are joined by position, so a "%s"
    // inside a report stays plain text.
    const size_t slot = page.find("%s");
    return page.substr(0, slot) + body + page.substr(slot + 2);
}
