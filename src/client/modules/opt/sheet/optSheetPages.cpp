/*
 * Decides which pages an options sheet has and which tab it opens on. The shown list gives the tab
 * numbers that OptSheetStartPage returns. The tab last left is kept per direction in an array
 * shared by the whole process; it is stored unchecked and compared with the list only when a sheet
 * opens.
 */
#include "client/modules/opt/sheet/optSheetPages.h"

#include <algorithm>

#include "client/modules/opt/optDataMgr.h"

namespace {

// Left page of E->J and J->E sheets; never saved.
int g_rememberedPage[2] = {0, 0};

// Must hold before g_rememberedPage is indexed, which has just these two places.
bool HasDirection(int direction) {
    return direction == 0 || direction == 1;
}

}  // namespace

std::vector<EoptSheetPage> OptSheetShownPages(int kind, int direction) {
    using enum EoptSheetPage;
    if (!HasDirection(direction)) {
        return {kSystem};
    }
    if (kind == kOptKindEnvironment) {
        return {kFontEx, kColor, kSystem};
    }
    if (kind == kOptKindTranslation) {
        return direction == 0 ? std::vector{kMode, kYakuMode, kDict} : std::vector{kModeJE, kDict};
    }
    return {};
}

std::vector<EoptSheetPage> OptSheetWiredPages(int kind, int direction) {
    using enum EoptSheetPage;
    if (kind == kOptKindTranslation && direction == 1) {
        // The dictionary page is number 2 here but number 1 among the shown pages, so indexes of
        // the two lists must not be mixed.
        return {kModeJE, kYakuMode, kDict};
    }
    return OptSheetShownPages(kind, direction);
}

int OptSheetStartPage(int direction, bool openDictPage, const std::vector<EoptSheetPage>& shown) {
    if (!HasDirection(direction)) {
        return 0;
    }
    if (openDictPage) {
        auto dict = std::find(shown.begin(), shown.end(), EoptSheetPage::kDict);
        if (dict != shown.end()) {
            return static_cast<int>(dict - shown.begin());
        }
    }
    const int page = g_rememberedPage[direction];
    // A Japanese-to-English environment sheet left on page 2 makes the translation sheet of that
    // direction, which has pages 0 and 1, open on 0.
    return page >= 0 && page < static_cast<int>(shown.size()) ? page : 0;
}

void OptSheetRememberPage(int direction, int page) {
    if (HasDirection(direction)) {
        g_rememberedPage[direction] = page;
    }
}

int OptSheetRememberedPage(int direction) {
    return HasDirection(direction) ? g_rememberedPage[direction] : 0;
}

std::string OptSheetTitle(std::string_view title, int direction) {
    std::string text(title);
    if (direction == 0) {
        text += "(EJ)";
    } else if (direction == 1) {
        text += "(JE)";
    }
    return text;
}
