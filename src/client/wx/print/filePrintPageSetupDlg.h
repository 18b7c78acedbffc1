// The page setup dialog (728, "ページ設定"): print type, sentence numbers,
// borders, margins, header and footer with their placeholder menus,
// spacings, the header and footer font, the printer's paper, and a reset to
// the installed defaults. OK stores the edited copy into the settings only
// when its margins fit the printer's page.
#pragma once

#include "client/modules/data/appParam/dataPrintInfo.h"
#include "client/view/print/printPageSetupCore.h"
#include "platform/wx/dialogWx.h"

class CdataAppParam;
class CmsgApi;
class wxCheckBox;
class wxComboBox;
class wxPrintData;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

// The printer and its paper ("プリンタの設定"): the desktop's page setup
// dialog over the data; true when the user confirmed a change.
bool RunPrinterSetup(wxWindow* parent, wxPrintData* printData);

class CfilePrintPageSetupDlg : public platwx::Dialog {
  public:
    // printData: the program's printer and paper, changed by the printer
    // settings button.
    CfilePrintPageSetupDlg(CdataAppParam& app, CmsgApi* messages, wxPrintData& printData,
                           wxWindow* parent);

    // The margin, type and font controls, for tests.
    wxSpinCtrl* MarginLeft() const { return margins_[2]; }
    wxTextCtrl* HeaderEdit() const { return header_; }
    wxRadioButton* TypeButton(int type) const { return types_[type]; }
    wxCheckBox* SentenceNumbers() const { return sentenceNumbers_; }
    wxComboBox* SizeBox() const { return size_; }
    // What OK does before the dialog ends: the edited copy is stored when
    // it fits, else the user is told and the offending edit takes the focus.
    EprintSetupOutcome ApplyOk();

  private:
    void Fill(const CdataPrintInfo& record);
    CdataPrintInfo Collect() const;
    void UpdateNumbers();
    void ShowPlaceholders(wxTextCtrl* edit, wxWindow* button);
    void FillSizes();

    CdataAppParam& app_;
    CmsgApi* messages_;
    wxPrintData& printData_;
    CdataPrintInfo record_;
    bool printerChanged_ = false;
    wxRadioButton* types_[3] = {};
    wxCheckBox* sentenceNumbers_ = nullptr;
    wxCheckBox* borders_ = nullptr;
    // Top, bottom, left, right.
    wxSpinCtrl* margins_[4] = {};
    wxTextCtrl* header_ = nullptr;
    wxTextCtrl* footer_ = nullptr;
    wxSpinCtrl* headerSpace_ = nullptr;
    wxSpinCtrl* footerSpace_ = nullptr;
    wxComboBox* face_ = nullptr;
    wxComboBox* size_ = nullptr;
};
