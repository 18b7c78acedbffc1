// The font page of the environment settings ("フォント"): the editor's
// Japanese and Western fonts with their shared size and the line spacing,
// and the font of the translation memory's search results, each with a live
// sample. The ruby and back-translation fonts are not shown; their hidden
// controls carry the values through.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/opt/optFontData.h"
#include "client/modules/opt/sheet/optFontSlots.h"
#include "client/modules/opt/wx/optPageNumberField.h"
#include "client/modules/opt/wx/optPropertyPage.h"
#include "client/modules/util/fontCatalog.h"

class CoptSamplePreview;
class wxCheckBox;
class wxComboBox;

class CoptFontPageEx : public CoptRecordPage<CoptFontDataEx> {
  public:
    // Window ids.
    enum : int {
        kIdEditorSize = 6635,
        kIdCondense = 6582,
        kIdRubyPlacement = 6645,
    };
    // The face combo, size combo and sample of each slot.
    static constexpr std::array<int, kFontSlotCount> kFaceIds = {6633, 6634, 6720,
                                                                 6638, 6639, 6640};
    static constexpr std::array<int, kFontSlotCount> kSizeIds = {6635, 6635, 6722,
                                                                 6642, 6643, 6644};
    static constexpr std::array<int, kFontSlotCount> kSampleIds = {6636, 6637, 6721,
                                                                   6723, 6724, 6725};

    CoptFontPageEx();
    ~CoptFontPageEx() override;

    wxString GetCaption() const override;

    void ShowData() override;
    void SaveControls() override;
    bool OnKillActive() override;

    // The message box the page warns through; tests answer in its place.
    void SetAsk(CoptPageAsk ask) { m_ask = std::move(ask); }
    // The fonts offered; the desktop's unless set before the page is shown.
    void SetFontCatalog(std::unique_ptr<CfontCatalog> catalog) { m_catalog = std::move(catalog); }

  protected:
    void CreateControls() override;

  private:
    struct Slot {
        wxComboBox* face = nullptr;
        wxComboBox* size = nullptr;
        CoptSamplePreview* sample = nullptr;
        std::vector<std::string> names;  // Shift-JIS
        std::vector<std::uint16_t> sizes;
    };

    void BindHandlers();
    void RefreshEditorSizes(int changed);
    void RefreshSlotSizes(int slot);
    void FillSizes(wxComboBox* combo, const std::vector<std::uint16_t>& sizes);
    void UpdateSample(int slot, int size);
    void SelectFace(int slot, const LOGFONT& font);
    void ShowSize(wxComboBox* combo, int size);
    // The face chosen in the slot's combo (Shift-JIS); empty without one.
    std::string FaceText(int slot) const;
    int Resolution() const;

    CoptPageAsk m_ask;
    std::unique_ptr<CfontCatalog> m_catalog;
    std::array<Slot, kFontSlotCount> m_slots;
    wxCheckBox* m_condense = nullptr;
    wxComboBox* m_rubyPlacement = nullptr;
};
