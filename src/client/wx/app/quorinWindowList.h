// The windows of the document area as the Window menu lists them: the
// document windows and the web windows together, in the area's order by kind
// (EJ, JE, web), each by its title, and the visible one. The documents the
// program keeps out of sight (the web view's) are not listed.
#pragma once

#include <string>
#include <vector>

class CexpWorkbook;

namespace quorin {

// The titles (Shift-JIS) in the area's order; empty without an area.
std::vector<std::string> WindowListTitles(const CexpWorkbook* workbook);
// The title of the visible window; empty when none.
std::string ActiveWindowTitle(const CexpWorkbook* workbook);
// The place of the visible window in the list; -1 when none.
int ActiveWindowIndex(const CexpWorkbook* workbook);
// Makes the window at the place the visible one; nothing outside the list.
void ActivateListedWindow(CexpWorkbook* workbook, int index);

}  // namespace quorin
