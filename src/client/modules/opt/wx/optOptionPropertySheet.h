// CoptOptionPropertySheet: the options sheet through which the user changes
// settings. An environment sheet edits fonts, colours and system values; a
// translation-settings sheet edits the mode, the renderings of function words
// and the dictionaries of one translation style. The pages edit the data
// manager's current records only; the caller saves them after OK.
//
// Callers: construct, set the values below, SetDataMgr (after
// CoptDataMgr::LoadAll), SetupPages, and DoModal only when that succeeded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/modules/opt/optSheetPagesApi.h"
#include "client/modules/opt/sheet/optSheetPages.h"
#include "platform/wx/dialogWx.h"

class CoptDataMgr;
class CoptPropertyPage;
class CoptSheetRequestEvent;
class wxBookCtrlEvent;
class wxButton;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

class CoptOptionPropertySheet : public platwx::Dialog, public CoptSheetPagesApi {
  public:
    // The sheet's control ids.
    enum ControlId : int { kIdStyleName = 7997, kIdStyleLabel = 7998, kIdReset = 7999 };

    // Shows a refusal or failure; a message box unless a test replaces it.
    using Notify = std::function<void(const wxString& text, const wxString& caption)>;

    // title is Shift-JIS; a direction of 0 or 1 is named in the window's
    // title. The start page is chosen when the sheet opens.
    CoptOptionPropertySheet(const std::string& title, int direction, wxWindow* parent,
                            int startPage = 0);
    ~CoptOptionPropertySheet() override;

    // Handed to the dictionary page: the row it selects first.
    void SetStartPageParam(int param) { m_nStartPageParam = param; }
    void SetOpenDictPage(bool open) { m_bOpenDictPage = open; }
    // The translation style being edited (Shift-JIS).
    void SetStyleName(const std::string& name) { m_strStyleName = name; }
    std::string GetStyleName() const { return m_strStyleName; }
    // A style that is not the user's own keeps its name and gets Reset.
    void SetStyleNameFixed(bool fixed) { m_bStyleNameFixed = fixed; }
    void SetDataMgr(CoptDataMgr* manager) { m_pDataMgr = manager; }
    void SetNotify(Notify notify) { notify_ = std::move(notify); }

    // Adds the pages of the data manager's kind and direction and loads
    // them; false without a data manager or without a page to show.
    bool SetupPages();
    // 1 (OK) or 2 (cancelled).
    int DoModal();

    // Store the pages' values before a settings export, show them again
    // after an import.
    void StoreControls() override;
    void ReloadControls() override;

    // The Reset button: the active page shows its section's defaults.
    void OnResetPage();

    wxNotebook* Book() const { return book_; }
    wxButton* ResetButton() const { return reset_; }
    wxTextCtrl* StyleNameEdit() const { return styleEdit_; }
    // The page of that kind, null when the sheet has none.
    CoptPropertyPage* Page(EoptSheetPage kind) const;

  private:
    struct PageSlot {
        EoptSheetPage kind;
        CoptPropertyPage* page;
        bool shown;
    };

    // The sheet's own controls beside the book, made before it opens.
    void BuildButtons();
    CoptPropertyPage* MakePage(EoptSheetPage kind);
    CoptPropertyPage* ActivePage() const;
    const PageSlot* ActiveSlot() const;
    int Kind() const;
    bool IsTranslationKind() const { return Kind() == 1; }
    // The sheet keeps one size from the start: that of its largest page.
    void FitToLargestPage();
    void ActivatePage(CoptPropertyPage* page);

    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnSheetRequest(CoptSheetRequestEvent& event);
    long CheckStyleName();
    // What the sheet does when it closes: the page to open next time and
    // the style name typed.
    void RememberOnClose();

    std::string m_strTitle;
    int m_nDirection;
    int m_nStartPageParam = 0;
    bool m_bOpenDictPage = false;
    std::string m_strStyleName;
    bool m_bStyleNameFixed = false;
    bool m_bResetEnabled = false;
    CoptDataMgr* m_pDataMgr = nullptr;

    wxNotebook* book_ = nullptr;
    wxStaticText* styleLabel_ = nullptr;
    wxTextCtrl* styleEdit_ = nullptr;
    wxButton* reset_ = nullptr;
    std::vector<PageSlot> pages_;
    bool buttonsBuilt_ = false;
    // Page changes before the sheet opens are the book's own set-up.
    bool open_ = false;
    Notify notify_;
};
