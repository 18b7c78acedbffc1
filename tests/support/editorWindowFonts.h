// The faces the editor window's render tool and benchmark draw with
// (fonts-ipafont and fonts-dejavu), and the pane laid out over the window's
// client area with `top` as its first sentence.
#pragma once

#include <cstdio>

#include "client/modules/edit/wx/editNEditWnd.h"

namespace testsupport {

inline void ShowWithStandardFonts(CeditNEditWnd& window, int top) {
    CeditNEditBase& pane = window.Pane();
    LOGFONT japanese;
    std::snprintf(japanese.lfFaceName, LF_FACESIZE, "IPAGothic");
    japanese.lfHeight = -15;
    japanese.lfCharSet = SHIFTJIS_CHARSET;
    LOGFONT european;
    std::snprintf(european.lfFaceName, LF_FACESIZE, "DejaVu Sans");
    european.lfHeight = -14;
    pane.SetFonts(japanese, european);
    const wxSize size = window.GetClientSize();
    pane.SetPaneRect(0, 0, size.GetWidth(), size.GetHeight(), 0);
    pane.GetDisplay()->ResetDigits();
    pane.ScrollToSentence(top);
}

}  // namespace testsupport
