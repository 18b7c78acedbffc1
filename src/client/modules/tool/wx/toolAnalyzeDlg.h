// The modeless syntax-analysis dialog: decodes the engine's analysis data of
// one sentence and shows it in its drawing window. Without usable data (a
// decoding failure, or a Japanese-to-English analysis without a tree) it
// opens empty. The dialog deletes itself when its window is closed; owners
// keep it through a weak reference.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/tool/toolAnalyzeLayout.h"

class CtoolAnalyzeWnd;

class CtoolAnalyzeDlg : public wxDialog {
  public:
    // The window's id.
    enum ControlId : int { kIdDialog = 761 };

    // data: the sentence's analysis bytes; savedRect: where the previous
    // analysis window stood (a negative coordinate: nowhere yet); engineType
    // 0 English-to-Japanese, 1 Japanese-to-English.
    CtoolAnalyzeDlg(const std::string& data, const wxRect& savedRect, int engineType);

    // Creates the window over the view and shows it.
    bool Create(wxWindow* parentView);
    wxRect GetDialogRect() const { return GetRect(); }
    CtoolAnalyzeWnd* Drawing() const { return drawing_; }

  private:
    void OnSize(wxSizeEvent& event);

    std::vector<std::int16_t> table_;
    CtoolAnalyzeLayout layout_;
    bool hasLayout_ = false;
    int engineType_;
    wxRect savedRect_;
    CtoolAnalyzeWnd* drawing_ = nullptr;
};
