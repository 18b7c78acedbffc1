// The colour page of the environment settings ("配色"): one colour button
// for each colour of the record that the user may change. Colours the page
// hides still travel between the record and their buttons; the colour with
// no button keeps its value.
#pragma once

#include <array>

#include "client/modules/opt/optColorData.h"
#include "client/modules/opt/sheet/optColorEntries.h"
#include "client/modules/opt/wx/optPropertyPage.h"

class CoptColorButton;

class CoptColorPage : public CoptRecordPage<CoptColorData> {
  public:
    wxString GetCaption() const override;

    void ShowData() override;
    void SaveControls() override;

  protected:
    void CreateControls() override;

  private:
    std::array<CoptColorButton*, kColorEntries.size()> m_buttons{};
};
