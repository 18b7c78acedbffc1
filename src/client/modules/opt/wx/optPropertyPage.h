// A page of the options sheet and the protocol by which the sheet moves
// values between the page and the data manager's records. The page keeps a
// copy of the values it edits; its controls take the copy the first time it
// is shown, so a page the user never opens still takes part through its copy:
// OK writes the controls of shown pages (OnOK) and the copies of pages that
// were reset but never shown (StoreData).
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

#include <cstdint>

class CoptInfoData;

class CoptPropertyPage : public wxPanel {
  public:
    CoptPropertyPage() = default;

    // The tab's text.
    virtual wxString GetCaption() const = 0;

    // ---- Protocol ----
    // The current record into the page copy.
    virtual void LoadData() = 0;
    // The page copy into the controls.
    virtual void ShowData() = 0;
    // The controls into the current record.
    virtual void SaveControls() = 0;
    // A page never shown whose copy changed writes the copy into the current
    // record; otherwise nothing.
    void StoreData();
    // The defaults record into the page copy, shown at once when the
    // controls exist; the copy is then pending.
    void ResetData();

    // ---- The sheet's calls ----
    // Makes the controls, once, without showing the copy: the sheet sizes
    // itself to its largest page before the user opens any.
    void MakeControls();
    // Makes the controls and shows the copy, once.
    void InitPage();
    // Enables the sheet's Reset button and makes the controls when needed;
    // false keeps the previous page.
    virtual bool OnSetActive();
    // False keeps the user on this page.
    virtual bool OnKillActive() { return true; }
    // The sheet closes with OK: a shown page writes its controls.
    virtual void OnOK();

    bool IsInitialized() const { return m_bInitialized; }
    bool IsPending() const { return m_bPending; }
    void SetPending(bool pending) { m_bPending = pending; }

  protected:
    // Builds the controls on this panel (the first display).
    virtual void CreateControls() = 0;
    virtual void CopyDefaultsToCopy() = 0;
    virtual void CopyCopyToCurrent() = 0;

    // A request to the sheet: the page's top-level window.
    long SendToSheet(int code, std::intptr_t argument);

  private:
    bool m_bControlsMade = false;
    bool m_bInitialized = false;
    bool m_bPending = false;
};

// A page that edits one record of the data manager: the copy, the defaults
// and the current record are plain values of one type.
template <class Record>
class CoptRecordPage : public CoptPropertyPage {
  public:
    void SetRecords(CoptInfoData* info, Record* defaults, Record* current) {
        m_pInfo = info;
        m_pDefaults = defaults;
        m_pCurrent = current;
    }

    void LoadData() override {
        if (m_pCurrent != nullptr) {
            m_copy = *m_pCurrent;
        }
    }

  protected:
    void CopyDefaultsToCopy() override {
        if (m_pDefaults != nullptr) {
            m_copy = *m_pDefaults;
        }
    }
    void CopyCopyToCurrent() override {
        if (m_pCurrent != nullptr) {
            *m_pCurrent = m_copy;
        }
    }

    CoptInfoData* m_pInfo = nullptr;
    Record* m_pDefaults = nullptr;
    Record* m_pCurrent = nullptr;
    Record m_copy{};
};
