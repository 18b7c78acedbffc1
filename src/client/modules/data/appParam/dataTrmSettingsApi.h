// What the settings object hands the translation-memory binding: the fonts of
// its list window, the translation kind of the active editor pane and the
// moment another document becomes the active one. The
// binding implements it; calls do nothing while its engine is not bound.
#pragma once

#include "platform/winTypes.h"

class CdataTrmSettingsApi {
  public:
    virtual ~CdataTrmSettingsApi() = default;

    // Index 0 the Japanese font, 1 the European font.
    virtual void TMSetFont(int fontIndex, LOGFONT font) = 0;
    // 1 or 0, from the pane's state.
    virtual void TMSetTranKind(int kind) = 0;
    // Empties the result list: its rows are another document's.
    virtual void TMClearResults() = 0;
};
