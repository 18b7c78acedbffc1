/*
 * Builds one titled box per entry of kColorGroups, filled with label and colour-button pairs, and
 * moves colours between the records and those buttons. One index ties it together: m_buttons[i]
 * belongs to kColorEntries[i], whose color field is the place in m_color. CreateControls therefore
 * has to run before ShowData or SaveControls, which dereference the buttons untested.
 */
#include "client/modules/opt/wx/optColorPage.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/modules/opt/wx/optColorButton.h"

wxString CoptColorPage::GetCaption() const {
    return wxString::FromUTF8("配色");
}

void CoptColorPage::CreateControls() {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    for (const DoptColorGroup& group : kColorGroups) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(group.title));
        auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
        // A group with first 3 and count 2 builds buttons 3 and 4. An entry outside the groups
        // would keep a null button.
        for (int i = group.first; i < group.first + group.count; ++i) {
            const DoptColorEntry& entry = kColorEntries[i];
            auto* label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(entry.label));
            m_buttons[i] = new CoptColorButton(this, entry.buttonId);
            grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(m_buttons[i], 0, wxALIGN_CENTER_VERTICAL);
            // Hidden entries still get a button, because the loops below use each index.
            if (entry.hidden) {
                label->Hide();
                m_buttons[i]->Hide();
            }
        }
        box->Add(grid, 0, wxALL, 6);
        columns->Add(box, 0, wxALL | wxALIGN_TOP, 6);
    }
    SetSizerAndFit(columns);
}

void CoptColorPage::ShowData() {
    for (std::size_t i = 0; i < kColorEntries.size(); ++i) {
        m_buttons[i]->SetColor(m_copy.m_color[kColorEntries[i].color], true);
    }
}

void CoptColorPage::SaveControls() {
    if (m_pCurrent == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kColorEntries.size(); ++i) {
        m_pCurrent->m_color[kColorEntries[i].color] = m_buttons[i]->GetColor();
    }
}
