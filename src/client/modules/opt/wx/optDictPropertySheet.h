// "辞書のプロパティ": the read-only property sheet of one dictionary of the
// dictionary page, with its general page, the details of a user dictionary
// and the sharing page of a shared one, and a single OK button.
#pragma once

#include <wx/propdlg.h>

#include "platform/wx/bookKeysWx.h"

class CoptDictParam;
class CoptDictPropData;
class CoptInfoData;

class CoptDictPropSheet : public wxPropertySheetDialog {
  public:
    explicit CoptDictPropSheet(wxWindow* parent);

    void SetData(const CoptDictPropData* data) { m_pData = data; }
    // Adds the pages the data calls for; false without data.
    bool SetupPages();

  private:
    const CoptDictPropData* m_pData = nullptr;
    platwx::BookKeys bookKeys_{*this};
};

// The page's "プロパティ(&P)..." / "プロパティ(&E)..." buttons: gathers what
// the sheet shows of entry (the counts from the options sheet) and shows it.
// Nothing without an entry or a direction.
void ShowDictProperties(wxWindow* sheet, const CoptInfoData& info, CoptDictParam* entry);
