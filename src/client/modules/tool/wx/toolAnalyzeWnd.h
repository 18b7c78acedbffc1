// The drawing window of the syntax-analysis dialog: the analysed sentence's
// words with their translations and parts of speech, the phrases above them
// as labelled brackets, scrolled horizontally.
#pragma once

#include <wx/window.h>

#include "client/modules/tool/toolAnalyzeLayout.h"

class CtoolAnalyzeWnd : public wxWindow {
  public:
    // The layout belongs to the dialog and outlives this window; it is
    // measured here with the window's own font.
    CtoolAnalyzeWnd(wxWindow* parent, CtoolAnalyzeLayout& layout, int engineType);

    int ScrollPosition() const { return position_; }
    int ScrollMaximum() const { return maximum_; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void UpdateScrollBar();
    int TextWidth(std::string_view sjis) const;
    std::string PosName(int code) const;

    CtoolAnalyzeLayout& layout_;
    int engineType_;
    int textHeight_ = 0;
    int position_ = 0;
    int maximum_ = 1;
};
