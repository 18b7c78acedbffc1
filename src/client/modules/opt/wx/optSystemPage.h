// The system page of the environment settings ("システム共通"): resetting the
// window layout at the next start and loading updated shared files at
// start-up. The backup interval and the start-up window kind travel in
// hidden controls; the shared-file switches show only while sharing is
// available and otherwise keep their values.
#pragma once

#include "client/modules/opt/optSystemData.h"
#include "client/modules/opt/wx/optPageNumberField.h"
#include "client/modules/opt/wx/optPropertyPage.h"

class wxCheckBox;
class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxStaticBox;
class wxTextCtrl;

class CoptSystemPage : public CoptRecordPage<CoptSystemData> {
  public:
    // Window ids.
    enum : int {
        kIdResetLayout = 6344,
        kIdInterval = 6346,
        kIdIntervalSpin = 6348,
        kIdNewTypeEJ = 6390,
        kIdNewTypeJE = 6391,
        kIdNewTypeBoth = 6392,
        kIdDownloadOnBoot = 6560,
        kIdSharedGroup = 6661,
        kIdDownloadAsk = 6677,
    };
    static constexpr int kIntervalMax = 60;

    CoptSystemPage();

    wxString GetCaption() const override;

    void ShowData() override;
    void SaveControls() override;
    bool OnKillActive() override;

    // The message box the page asks through; tests answer in its place.
    void SetAsk(CoptPageAsk ask) { m_ask = std::move(ask); }

  protected:
    void CreateControls() override;

  private:
    void OnResetLayout(wxCommandEvent& event);
    void OnDownloadOnBoot(wxCommandEvent& event);
    void OnIntervalSpin(wxSpinEvent& event);
    bool SharingShown() const;

    CoptPageAsk m_ask;
    int m_nInterval = 0;

    wxCheckBox* m_resetLayout = nullptr;
    wxTextCtrl* m_interval = nullptr;
    wxSpinButton* m_intervalSpin = nullptr;
    wxRadioButton* m_newType[3] = {};
    wxStaticBox* m_sharedGroup = nullptr;
    wxCheckBox* m_downloadOnBoot = nullptr;
    wxCheckBox* m_downloadAsk = nullptr;
};
