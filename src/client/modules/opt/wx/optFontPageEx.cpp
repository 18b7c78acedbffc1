/*
 * Edits the fonts of one record through six slots, each a face combo, a size combo and a sample.
 * ShowData carries m_copy into the controls and SaveControls carries the controls into
 * *m_pCurrent, so the controls must exist before either runs. In between, choosing a face makes
 * the catalog list that face's sizes, refills the size combo and redraws the sample. The two
 * editor slots share one size combo, so code that loops over slots treats the Western one
 * specially.
 */
#include "client/modules/opt/wx/optFontPageEx.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <iterator>

#include "client/modules/opt/sheet/optPageNumber.h"
#include "client/modules/opt/wx/optSamplePreview.h"
#include "client/modules/util/fontCatalogFc.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kDefaultResolution = 96;
const wxSize kSampleSize(260, 44);
// The position in this list is the value stored in m_nRubiPos: 1 selects "中央". Reordering the
// entries would change the meaning of records already saved.
const char* const kPlacements[] = {"左寄せ", "中央", "右寄せ", "均等"};

int SizeOfText(const wxString& text) {
    return LeadingNumber(text.utf8_string());
}

}  // namespace

CoptFontPageEx::CoptFontPageEx() : m_ask(AskByMessageBox) {}

CoptFontPageEx::~CoptFontPageEx() = default;

wxString CoptFontPageEx::GetCaption() const {
    return plat::WxLiteral("フォント");
}

void CoptFontPageEx::CreateControls() {
    // The face names are read from the catalog once, below, while sizes are looked up again at
    // each face change. A catalog set after this point would therefore give sizes for a face list
    // taken from another one.
    if (!m_catalog) {
        m_catalog = std::make_unique<CfontCatalogFc>();
    }
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        Slot& s = m_slots[slot];
        s.names = FontNamesOfSlot(*m_catalog, slot);
        wxArrayString names;
        for (const std::string& name : s.names) {
            names.Add(plat::WxFromSjis(name));
        }
        // wxCB_SORT gives the combo its own order, so an index into s.names is not an index into
        // the combo. SelectFace goes by the text for that reason.
        s.face = new wxComboBox(this, kFaceIds[slot], wxEmptyString, wxDefaultPosition,
                                wxSize(220, -1), names, wxCB_READONLY | wxCB_SORT);
        s.sample = new CoptSamplePreview(this, kSampleIds[slot], kSampleSize);
        s.sample->SetSampleText(plat::Sjis(FontSlot(slot).sample));
        // The size combos lack wxCB_READONLY, so a size outside the list can be typed. Typed text
        // raises no wxEVT_COMBOBOX, which is why the editor size also has a focus handler and a
        // range check in OnKillActive.
        if (slot != kFontSlotEditorWestern) {
            s.size = new wxComboBox(this, kSizeIds[slot], wxEmptyString, wxDefaultPosition,
                                    wxSize(80, -1));
        }
    }
    // Both editor slots now point to the same combo. A loop that binds or fills size combos has to
    // skip the Western slot, or it would handle this control twice.
    m_slots[kFontSlotEditorWestern].size = m_slots[kFontSlotEditorJapanese].size;
    m_condense = new wxCheckBox(this, kIdCondense, plat::WxLiteral("行詰めする(&G)"));
    wxArrayString placements;
    for (const char* placement : kPlacements) {
        placements.Add(plat::WxLiteral(placement));
    }
    m_rubyPlacement = new wxComboBox(this, kIdRubyPlacement, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, placements, wxCB_READONLY);

    auto label = [this](const char* text) {
        return new wxStaticText(this, wxID_ANY, plat::WxLiteral(text));
    };
    auto row = [&](wxFlexGridSizer* grid, const char* text, int slot) {
        grid->Add(label(text), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_slots[slot].face, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_slots[slot].sample, 0, wxALIGN_CENTER_VERTICAL);
    };

    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* editor = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("エディタ"));
    auto* editorGrid = new wxFlexGridSizer(3, wxSize(8, 6));
    row(editorGrid, "和文(&J)：", kFontSlotEditorJapanese);
    row(editorGrid, "欧文(&U)：", kFontSlotEditorWestern);
    editorGrid->Add(label("サイズ(&Z)："), 0, wxALIGN_CENTER_VERTICAL);
    editorGrid->Add(m_slots[kFontSlotEditorJapanese].size, 0, wxALIGN_CENTER_VERTICAL);
    editorGrid->Add(m_condense, 0, wxALIGN_CENTER_VERTICAL);
    editor->Add(editorGrid, 0, wxALL, 6);
    page->Add(editor, 0, wxEXPAND | wxALL, 6);

    auto* memory = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("翻訳メモリ"));
    auto* memoryGrid = new wxFlexGridSizer(3, wxSize(8, 6));
    row(memoryGrid, "検索結果(&T)：", kFontSlotSearchResults);
    // The empty first cell puts the size combo under the faces, in the second of the three
    // columns.
    memoryGrid->AddSpacer(0);
    memoryGrid->Add(m_slots[kFontSlotSearchResults].size, 0, wxALIGN_CENTER_VERTICAL);
    memory->Add(memoryGrid, 0, wxALL, 6);
    page->Add(memory, 0, wxEXPAND | wxALL, 6);

    // The ruby and back-translation fonts are kept but not edited here.
    auto* hidden = new wxBoxSizer(wxVERTICAL);
    // Indexed from kFontSlotRubySource, one label for each slot from there to the end. A slot
    // added at the end needs a label here too, or the loop reads past the array.
    const char* hiddenLabels[] = {"原文(&O)：", "訳語(&Y)：", "フォント(&F)："};
    for (int slot = kFontSlotRubySource; slot < kFontSlotCount; ++slot) {
        wxStaticText* text = label(hiddenLabels[slot - kFontSlotRubySource]);
        for (wxWindow* window :
             {static_cast<wxWindow*>(text), static_cast<wxWindow*>(m_slots[slot].face),
              static_cast<wxWindow*>(m_slots[slot].size),
              static_cast<wxWindow*>(m_slots[slot].sample)}) {
            hidden->Add(window);
            window->Hide();
        }
    }
    wxStaticText* placementLabel = label("配置(&P)：");
    hidden->Add(placementLabel);
    hidden->Add(m_rubyPlacement);
    placementLabel->Hide();
    m_rubyPlacement->Hide();
    // A sizer gives hidden windows no room, so these controls take no space on the page but still
    // hold the values that SaveControls reads.
    page->Add(hidden);

    SetSizerAndFit(page);
    // Comes last, because the handlers are bound to controls that must already have been created.
    BindHandlers();
}

void CoptFontPageEx::BindHandlers() {
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        m_slots[slot].face->Bind(wxEVT_COMBOBOX, [this, slot](wxCommandEvent&) {
            // Relies on the two editor slots being numbered before the others. A change to either
            // editor face can alter the shared size list; the other slots stand alone.
            if (slot <= kFontSlotEditorWestern) {
                RefreshEditorSizes(slot);
            } else {
                RefreshSlotSizes(slot);
            }
        });
        if (slot == kFontSlotEditorWestern) {
            continue;
        }
        // A size picked from the editor list must reach both editor samples, since the Western
        // slot has no handler of its own.
        m_slots[slot].size->Bind(wxEVT_COMBOBOX, [this, slot](wxCommandEvent& event) {
            if (event.GetString().empty()) {
                return;
            }
            const int size = SizeOfText(event.GetString());
            UpdateSample(slot, size);
            if (slot == kFontSlotEditorJapanese) {
                UpdateSample(kFontSlotEditorWestern, size);
            }
        });
    }
    // Covers a size typed by hand, which is sampled when the user leaves the field. An empty field
    // leaves both samples as they are.
    m_slots[kFontSlotEditorJapanese].size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        const wxString text = m_slots[kFontSlotEditorJapanese].size->GetValue();
        if (!text.empty()) {
            UpdateSample(kFontSlotEditorJapanese, SizeOfText(text));
            UpdateSample(kFontSlotEditorWestern, SizeOfText(text));
        }
        // Focus events have to be passed on, or the native control does not finish its own
        // handling of the focus change.
        event.Skip();
    });
    m_condense->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The flag in m_copy is flipped and the box is then set from it, so the two stay in step.
        // Any nonzero value counts as on: a stored 2 becomes 0 at the first click, and the next
        // click gives 1.
        m_copy.m_nCondenseLines = m_copy.m_nCondenseLines == 0 ? 1 : 0;
        m_condense->SetValue(m_copy.m_nCondenseLines != 0);
    });
}

// Size lists, samples and saved fonts all take their resolution from here, so a size means the
// same in each. A height of zero or less falls back to 96.
int CoptFontPageEx::Resolution() const {
    const int dpi = GetDPI().GetHeight();
    return dpi > 0 ? dpi : kDefaultResolution;
}

std::string CoptFontPageEx::FaceText(int slot) const {
    return plat::SjisFromWx(m_slots[slot].face->GetValue());
}

// A refilled list keeps the entry nearest below the previous size; an empty
// list empties the text as well.
void CoptFontPageEx::FillSizes(wxComboBox* combo, const std::vector<std::uint16_t>& sizes) {
    // Read before the list is cleared, because the old size decides which entry of the new list is
    // selected.
    const int previous = SizeOfText(combo->GetValue());
    combo->Clear();
    for (std::uint16_t size : sizes) {
        combo->Append(std::to_string(size));
    }
    if (sizes.empty()) {
        combo->ChangeValue(wxEmptyString);
    } else {
        combo->SetSelection(SizeIndexFor(sizes, previous));
    }
}

// The two editor fonts share one size list: the one with fewer sizes fills
// it, so that every listed size suits both.
void CoptFontPageEx::RefreshEditorSizes(int changed) {
    const int resolution = Resolution();
    // Both lists are fetched again whichever face changed, since the choice between them compares
    // their lengths.
    for (int slot : {kFontSlotEditorJapanese, kFontSlotEditorWestern}) {
        m_slots[slot].sizes = FontSizesOfSlot(*m_catalog, slot, FaceText(slot), resolution);
    }
    const int from = EditorSizeSlot(m_slots[kFontSlotEditorJapanese].sizes.size(),
                                    m_slots[kFontSlotEditorWestern].sizes.size());
    wxComboBox* combo = m_slots[kFontSlotEditorJapanese].size;
    const int previous = SizeOfText(combo->GetValue());
    FillSizes(combo, m_slots[from].sizes);
    const int size = SizeOfText(combo->GetValue());
    // A negative slot means the whole page is being loaded, so both samples are drawn. Otherwise
    // both are redrawn only if the refill moved the size, say from 11 to 10; with the size
    // unchanged, only the slot whose face changed needs it.
    if (size != previous || changed < 0) {
        UpdateSample(kFontSlotEditorJapanese, size);
        UpdateSample(kFontSlotEditorWestern, size);
    } else {
        UpdateSample(changed, size);
    }
}

void CoptFontPageEx::RefreshSlotSizes(int slot) {
    Slot& s = m_slots[slot];
    s.sizes = FontSizesOfSlot(*m_catalog, slot, FaceText(slot), Resolution());
    // The refill may select another size, so the sample takes its size from the combo afterwards.
    FillSizes(s.size, s.sizes);
    UpdateSample(slot, SizeOfText(s.size->GetValue()));
}

// Without a usable font the sample keeps the one it had. Update paints at once instead of waiting
// for the next paint event.
void CoptFontPageEx::UpdateSample(int slot, int size) {
    const std::optional<LOGFONT> font = SampleFont(slot, FaceText(slot), size, Resolution());
    if (!font) {
        return;
    }
    m_slots[slot].sample->SetSampleFont(*font);
    m_slots[slot].sample->Refresh();
    m_slots[slot].sample->Update();
}

// The list offers only the desktop's fonts: a Windows face of the record
// shows as the installed family that draws it, which OK then records. A
// face with no such family is shown as none and kept.
void CoptFontPageEx::SelectFace(int slot, const LOGFONT& font) {
    Slot& s = m_slots[slot];
    const std::string face = ListedFaceFor(FaceOf(font), s.names);
    // With wxNOT_FOUND the combo has no text, so FaceText returns an empty string. SaveControls
    // passes that on for a face that is not listed.
    s.face->SetSelection(face.empty() ? wxNOT_FOUND
                                      : s.face->FindString(plat::WxFromSjis(face), true));
}

// Unlike FillSizes, this does not move to a listed size: a recorded 11 with only 10 and 12 in the
// list is shown as the text "11". The recorded size thus survives opening the page.
void CoptFontPageEx::ShowSize(wxComboBox* combo, int size) {
    const wxString text = std::to_string(size);
    const int index = combo->FindString(text, true);
    if (index != wxNOT_FOUND) {
        combo->SetSelection(index);
    } else {
        combo->ChangeValue(text);
    }
}

// The order matters. Faces come first because the size lists depend on them; refilling the lists
// selects sizes of its own, so the recorded sizes are put in after that, and the samples are drawn
// last with those sizes.
void CoptFontPageEx::ShowData() {
    m_condense->SetValue(m_copy.m_nCondenseLines != 0);
    SelectFace(kFontSlotEditorJapanese, m_copy.m_lfJapanese);
    SelectFace(kFontSlotEditorWestern, m_copy.m_lfEuropean);
    SelectFace(kFontSlotSearchResults, m_copy.m_lfTMList);
    SelectFace(kFontSlotRubySource, m_copy.m_lfRubiOrg);
    SelectFace(kFontSlotRubyTarget, m_copy.m_lfRubi);
    SelectFace(kFontSlotBackTranslation, m_copy.m_lfVerify);
    RefreshEditorSizes(-1);
    for (int slot = kFontSlotSearchResults; slot < kFontSlotCount; ++slot) {
        RefreshSlotSizes(slot);
    }
    // In slot order. The editor size stands twice, so that the Western sample gets it although
    // that slot is skipped when the combos are set.
    const int sizes[kFontSlotCount] = {m_copy.m_nPointSizeEditor, m_copy.m_nPointSizeEditor,
                                       m_copy.m_nPointSizeTMList, m_copy.m_nRubiOrgSize,
                                       m_copy.m_nRubiSize,        m_copy.m_nVerifySize};
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        if (slot != kFontSlotEditorWestern) {
            ShowSize(m_slots[slot].size, sizes[slot]);
        }
    }
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        UpdateSample(slot, sizes[slot]);
    }
    // A value outside the list, such as 4 with its four entries, shows no selection. SaveControls
    // then writes the recorded value back.
    const bool knownPlacement =
        m_copy.m_nRubiPos >= 0 && m_copy.m_nRubiPos < static_cast<int>(std::size(kPlacements));
    m_rubyPlacement->SetSelection(knownPlacement ? m_copy.m_nRubiPos : wxNOT_FOUND);
}

// A face combo without a choice (a face this desktop lacks) keeps the
// record's face rather than erase it.
void CoptFontPageEx::SaveControls() {
    if (m_pCurrent == nullptr) {
        return;
    }
    CoptFontDataEx& r = *m_pCurrent;
    const int resolution = Resolution();
    auto sizeOf = [this](int slot) { return SizeOfText(m_slots[slot].size->GetValue()); };
    // Each font is built on the LOGFONT in m_copy, with the face and size now in the controls, and
    // the result goes to *m_pCurrent.
    auto fontOf = [&](const LOGFONT& font, int slot, int size) {
        return FontWithFace(font, FaceText(slot), size, resolution);
    };
    // Must be read before the two editor fonts below, as both are built with this size. The other
    // groups follow the same order.
    r.m_nPointSizeEditor = sizeOf(kFontSlotEditorJapanese);
    r.m_nCondenseLines = m_condense->GetValue() ? 1 : 0;
    r.m_lfJapanese = fontOf(m_copy.m_lfJapanese, kFontSlotEditorJapanese, r.m_nPointSizeEditor);
    r.m_lfEuropean = fontOf(m_copy.m_lfEuropean, kFontSlotEditorWestern, r.m_nPointSizeEditor);
    r.m_nPointSizeTMList = sizeOf(kFontSlotSearchResults);
    r.m_lfTMList = fontOf(m_copy.m_lfTMList, kFontSlotSearchResults, r.m_nPointSizeTMList);
    r.m_nRubiOrgSize = sizeOf(kFontSlotRubySource);
    r.m_nRubiSize = sizeOf(kFontSlotRubyTarget);
    r.m_lfRubiOrg = fontOf(m_copy.m_lfRubiOrg, kFontSlotRubySource, r.m_nRubiOrgSize);
    r.m_lfRubi = fontOf(m_copy.m_lfRubi, kFontSlotRubyTarget, r.m_nRubiSize);
    const int placement = m_rubyPlacement->GetSelection();
    r.m_nRubiPos = placement != wxNOT_FOUND ? placement : m_copy.m_nRubiPos;
    r.m_nVerifySize = sizeOf(kFontSlotBackTranslation);
    r.m_lfVerify = fontOf(m_copy.m_lfVerify, kFontSlotBackTranslation, r.m_nVerifySize);
}

bool CoptFontPageEx::OnKillActive() {
    int size = 0;
    // The range check applies to the shared editor size and only once the controls exist. If it
    // fails the page stays active and the base class is not called.
    if (IsInitialized() && !CheckNumberField(m_slots[kFontSlotEditorJapanese].size,
                                             m_slots[kFontSlotEditorJapanese].size, kFontSizeMin,
                                             kFontSizeMax, m_ask, &size)) {
        return false;
    }
    return CoptRecordPage<CoptFontDataEx>::OnKillActive();
}
