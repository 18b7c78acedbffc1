/*
 * Turns the workbook's sheets into a numbered list of titles and a number of that list back into a
 * sheet. Titles, active index and activation all take their numbering from ListedSheets, so they
 * agree as long as the sheets stay the same between calls.
 */
#include "client/wx/app/quorinWindowList.h"

#include "client/doc/quorinDoc.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/web/quorinWebWindow.h"

namespace quorin {

namespace {

// A sheet of neither kind gets an empty title but keeps its row, so later positions do not shift.
std::string TitleOf(wxWindow* sheet) {
    if (auto* document = dynamic_cast<CquorinDocWindow*>(sheet)) {
        return document->Document().GetTitle();
    }
    if (auto* web = dynamic_cast<CquorinWebWindow*>(sheet)) {
        return web->GetTitleText();
    }
    return std::string();
}

// The places in the area's order of the windows the list shows.
std::vector<size_t> ListedSheets(const CexpWorkbook* workbook) {
    // With four sheets of which sheet 1 is unlisted this gives {0, 2, 3}: list position 1 then
    // means sheet 2.
    std::vector<size_t> places;
    for (size_t i = 0; workbook != nullptr && i < workbook->GetSheetCount(); ++i) {
        if (workbook->IsSheetListed(i)) {
            places.push_back(i);
        }
    }
    return places;
}

}  // namespace

std::vector<std::string> WindowListTitles(const CexpWorkbook* workbook) {
    std::vector<std::string> titles;
    for (size_t place : ListedSheets(workbook)) {
        titles.push_back(TitleOf(workbook->GetSheet(place)));
    }
    return titles;
}

std::string ActiveWindowTitle(const CexpWorkbook* workbook) {
    wxWindow* active = workbook != nullptr ? workbook->GetActiveSheet() : nullptr;
    return active != nullptr ? TitleOf(active) : std::string();
}

// An active sheet that is not listed gives -1 here, though ActiveWindowTitle still returns its
// title.
int ActiveWindowIndex(const CexpWorkbook* workbook) {
    wxWindow* active = workbook != nullptr ? workbook->GetActiveSheet() : nullptr;
    const std::vector<size_t> places = ListedSheets(workbook);
    for (size_t i = 0; active != nullptr && i < places.size(); ++i) {
        if (workbook->GetSheet(places[i]) == active) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ActivateListedWindow(CexpWorkbook* workbook, int index) {
    const std::vector<size_t> places = ListedSheets(workbook);
    // Without a workbook places is empty, so this test also guards the pointer used below.
    if (index >= 0 && static_cast<size_t>(index) < places.size()) {
        workbook->ActivateSheet(places[static_cast<size_t>(index)]);
    }
}

}  // namespace quorin
