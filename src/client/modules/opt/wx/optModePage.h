// CoptModePage: the page "翻訳" of an English-to-Japanese translation-settings
// sheet. Thirteen switches of how the engine translates; the four
// sentence-generation methods are kept hidden, but their values still travel
// between record and controls.
#pragma once

#include <array>

#include "client/modules/opt/optModeData.h"
#include "client/modules/opt/wx/optPropertyPage.h"

class wxCheckBox;

class CoptModePage : public CoptRecordPage<CoptModeData> {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdProperNoun = 6040,
        kIdCompound = 6041,
        kIdApostropheS = 6043,
        kIdUpper = 6100,
        kIdLong = 6101,
        kIdImperative = 6102,
        kIdPolite = 6103,
        kIdKatakana = 6104,
        kIdExact = 6105,
        kIdPattern = 6106,
        kIdNear = 6107,
        kIdMachine = 6108,
        kIdUseMemory = 6487,
    };

    wxString GetCaption() const override;
    void ShowData() override;
    void SaveControls() override;
    bool OnKillActive() override;

    // The check box of field i (0-based, the order of the record).
    wxCheckBox* Box(int field) const { return boxes_[static_cast<size_t>(field)]; }

  protected:
    void CreateControls() override;

  private:
    std::array<wxCheckBox*, 13> boxes_{};
};
