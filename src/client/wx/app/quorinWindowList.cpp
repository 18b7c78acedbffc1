#include "client/wx/app/quorinWindowList.h"

#include "client/doc/quorinDoc.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/web/quorinWebWindow.h"

namespace quorin {

namespace {

std::string TitleOf(wxWindow* sheet) {
    if (auto* document = dynamic_cast<CquorinDocWindow*>(sheet)) {
        return document->Document().GetTitle();
    }
    if (auto* web = dynamic_cast<CquorinWebWindow*>(sheet)) {
        return web->GetTitleText();
    }
    return std::string();
}

}  // namespace

std::vector<std::string> WindowListTitles(const CexpWorkbook* workbook) {
    std::vector<std::string> titles;
    for (size_t i = 0; workbook != nullptr && i < workbook->GetSheetCount(); ++i) {
        titles.push_back(TitleOf(workbook->GetSheet(i)));
    }
    return titles;
}

std::string ActiveWindowTitle(const CexpWorkbook* workbook) {
    wxWindow* active = workbook != nullptr ? workbook->GetActiveSheet() : nullptr;
    return active != nullptr ? TitleOf(active) : std::string();
}

int ActiveWindowIndex(const CexpWorkbook* workbook) {
    wxWindow* active = workbook != nullptr ? workbook->GetActiveSheet() : nullptr;
    for (size_t i = 0; active != nullptr && i < workbook->GetSheetCount(); ++i) {
        if (workbook->GetSheet(i) == active) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ActivateListedWindow(CexpWorkbook* workbook, int index) {
    if (workbook != nullptr && index >= 0 &&
        static_cast<size_t>(index) < workbook->GetSheetCount()) {
        workbook->ActivateSheet(static_cast<size_t>(index));
    }
}

}  // namespace quorin
