// The technical-dictionary auto-selection dialog (762 "専門語辞書自動選択"):
// the sentence range and time limit, Analyse, the grid of technical
// dictionaries with their ticks, the status text, and Apply, which rebuilds
// the document's dictionary list and ends the dialog with wxID_OK. Every
// decision is the core's; the grid shows the core's rows through a table.
#pragma once

#include <memory>

#include "client/modules/tdic/tdicAutoSelectDlgCore.h"
#include "client/modules/tdic/tdicEditorSentences.h"
#include "platform/wx/dialogWx.h"

class CeditNEditBase;
class CtdicGridTable;
class wxGrid;
class wxSpinCtrl;
class wxTextCtrl;

class CtdicAutoSelectDlg : public platwx::Dialog {
  public:
    CtdicAutoSelectDlg(wxWindow* parent, CeditNEditBase& editor, DdataDocParamDictInfo& setup,
                       std::uint32_t techColor, std::string systemFolder, CdataAppParam* appParam);
    ~CtdicAutoSelectDlg() override;

    CtdicAutoSelectDlgCore& Core() { return core_; }
    // The handlers, for the buttons and for tests.
    void OnAnalyse();
    void OnApply();

  private:
    void showRows();

    CtdicEditorSentences sentences_;
    CtdicAutoSelectDlgCore core_;
    wxSpinCtrl* start_ = nullptr;
    wxSpinCtrl* end_ = nullptr;
    wxSpinCtrl* limit_ = nullptr;
    wxGrid* grid_ = nullptr;
    CtdicGridTable* table_ = nullptr;
    wxTextCtrl* status_ = nullptr;
};
