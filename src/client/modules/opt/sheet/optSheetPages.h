// Which pages an options sheet has, in which order, and on which page it
// opens. The sheet's kind and direction come from its data manager; a sheet
// without a document direction only has the system page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class EoptSheetPage {
    kMode,
    kYakuMode,
    kModeJE,
    kDict,
    kFontEx,
    kColor,
    kSystem,
};

// The pages shown, in tab order.
std::vector<EoptSheetPage> OptSheetShownPages(int kind, int direction);
// The pages that load from and store into the data manager: the shown
// pages, and in a Japanese-to-English translation sheet also the
// renderings page, which is loaded there but never shown.
std::vector<EoptSheetPage> OptSheetWiredPages(int kind, int direction);

// The tab the sheet opens on: the dictionary page when asked for and shown,
// else the page last left in a sheet of the same direction; 0 without a
// direction or when the remembered page is beyond the sheet's last page
// (environment and translation sheets of one direction share the memory
// but not their page counts).
int OptSheetStartPage(int direction, bool openDictPage, const std::vector<EoptSheetPage>& shown);
// Remembers the page a sheet of the direction was closed on, for the
// program's run; sheets without a direction remember nothing.
void OptSheetRememberPage(int direction, int page);
int OptSheetRememberedPage(int direction);

// The caller's title with "(EJ)" or "(JE)" for a sheet of a direction.
std::string OptSheetTitle(std::string_view title, int direction);
