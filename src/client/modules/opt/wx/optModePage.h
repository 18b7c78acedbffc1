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
    static constexpr int kIdUpper = 6100;
    static constexpr int kIdLong = 6101;
    static constexpr int kIdImperative = 6102;
    static constexpr int kIdPolite = 6103;
    static constexpr int kIdKatakana = 6104;
    static constexpr int kIdExact = 6105;
    static constexpr int kIdPattern = 6106;
    static constexpr int kIdNear = 6107;
    static constexpr int kIdMachine = 6108;
    static constexpr int kIdProperNoun = 6040;
    static constexpr int kIdCompound = 6041;
    static constexpr int kIdApostropheS = 6043;
    static constexpr int kIdUseMemory = 6487;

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
