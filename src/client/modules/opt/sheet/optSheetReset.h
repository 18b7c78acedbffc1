// What the sheet's Reset button loads before the active page shows its
// defaults: the defaults record of that page's section, from the file of
// the system style being edited or, for any other style, from the install
// defaults.
#pragma once

#include <string>
#include <string_view>

#include "client/modules/opt/sheet/optSheetPages.h"

class CdataStyleInfoList;
class CoptDataMgr;

// The system style file of the name and direction; empty for any other
// style.
std::string OptSheetResetFile(const CdataStyleInfoList& styles, std::string_view styleName,
                              int direction);

// Fills the page's defaults record; file may be empty. False when the
// defaults could not be made (the dictionary set-up needs the engine); the
// page must then keep its values.
bool OptSheetLoadDefaults(CoptDataMgr& manager, EoptSheetPage page, const std::string& file);
// What the user is told then.
std::string OptSheetResetFailedText();
