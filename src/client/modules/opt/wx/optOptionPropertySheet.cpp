/*
 * Runs the tabbed options dialog: it makes the pages, wires each to its records in the data
 * manager and mediates between them while the dialog is open. SetupPages decides which pages exist
 * and loads them; DoModal adds the buttons, sizes the sheet and shows it. Controls get their
 * values only when a page is first activated, so values reach the current records by two ways,
 * OnOK for opened pages and StoreData for the others. Pages talk back through request events,
 * which OnSheetRequest answers. The flag open_ separates the user's tab changes from those of the
 * set-up.
 */
#include "client/modules/opt/wx/optOptionPropertySheet.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/opt/optDataMgr.h"
#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/sheet/optSheetReset.h"
#include "client/modules/opt/sheet/optSheetStyleName.h"
#include "client/modules/opt/wx/optColorPage.h"
#include "client/modules/opt/wx/optDictPage.h"
#include "client/modules/opt/wx/optFontPageEx.h"
#include "client/modules/opt/wx/optModeJEPage.h"
#include "client/modules/opt/wx/optModePage.h"
#include "client/modules/opt/wx/optPropertyPage.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "client/modules/opt/wx/optSystemPage.h"
#include "client/modules/opt/wx/optYakuModePage.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/wx/bookKeysWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

// CheckDictAll's report mask; with sharing, dictionaries the shared-file
// service holds are not reported.
constexpr int kCheckAllDicts = -1;
constexpr int kCheckUnsharedDicts = -97;

// A page on one record pair of the data manager.
template <class Page, class Record>
Page* MakeRecordPage(CoptInfoData* info, Record& defaults, Record& current) {
    // The page has no window yet; SetupPages picks the parent and calls Create. The records are
    // the data manager's own members, passed by address, so the manager must outlive the pages'
    // use of them.
    auto* page = new Page;
    page->SetRecords(info, &defaults, &current);
    return page;
}

int Direction(const CoptDataMgr& manager) {
    // Taken from the manager, not from m_nDirection, which serves the title, the dictionary calls
    // and the style name lookup: EJ gives 0, JE gives 1, anything else 2.
    return manager.IsEJ() ? 0 : manager.IsJE() ? 1 : 2;
}

}  // namespace

CoptOptionPropertySheet::CoptOptionPropertySheet(const std::string& title, int direction,
                                                 wxWindow* parent, int)
    : platwx::Dialog(parent, wxEmptyString, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strTitle(OptSheetTitle(title, direction)),
      m_nDirection(direction),
      notify_([this](const wxString& text, const wxString& caption) {
          wxMessageBox(text, caption, wxOK | wxICON_EXCLAMATION, this);
      }) {
    SetTitle(WxFromSjis(m_strTitle));
    book_ = new wxNotebook(this, wxID_ANY);
    book_->SetMinSize(FromDIP(wxSize(560, 420)));
    book_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CoptOptionPropertySheet::OnPageChanging, this);
    book_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CoptOptionPropertySheet::OnPageChanged, this);
    Bind(EVT_OPT_SHEET_REQUEST, &CoptOptionPropertySheet::OnSheetRequest, this);
    Bind(wxEVT_BUTTON, &CoptOptionPropertySheet::OnOK, this, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetPage(); }, kIdReset);
}

CoptOptionPropertySheet::~CoptOptionPropertySheet() = default;

int CoptOptionPropertySheet::Kind() const {
    // The -1 keeps IsTranslationKind false without a data manager, so its callers need no null
    // check of their own.
    return m_pDataMgr != nullptr ? m_pDataMgr->m_info.m_nKind : -1;
}

CoptPropertyPage* CoptOptionPropertySheet::MakePage(EoptSheetPage kind) {
    CoptDataMgr& m = *m_pDataMgr;
    switch (kind) {
        case EoptSheetPage::kMode:
            return MakeRecordPage<CoptModePage>(&m.m_info, m.m_modeDefault, m.m_mode);
        case EoptSheetPage::kYakuMode:
            // The renderings page has no use for the info record.
            return MakeRecordPage<CoptYakuModePage>(nullptr, m.m_partDefault, m.m_part);
        case EoptSheetPage::kModeJE: {
            auto* page = MakeRecordPage<CoptModeJEPage>(&m.m_info, m.m_modeJEDefault, m.m_modeJE);
            // The second record pair is handed over here, ahead of the LoadData call in
            // SetupPages.
            page->SetPartRecords(&m.m_partJEDefault, &m.m_partJE);
            return page;
        }
        case EoptSheetPage::kDict:
            return MakeRecordPage<CoptDictPage>(&m.m_info, m.m_dictDefault, m.m_dict);
        case EoptSheetPage::kFontEx:
            return MakeRecordPage<CoptFontPageEx>(&m.m_info, m.m_fontExDefault, m.m_fontEx);
        case EoptSheetPage::kColor:
            return MakeRecordPage<CoptColorPage>(&m.m_info, m.m_colorDefault, m.m_color);
        case EoptSheetPage::kSystem:
            return MakeRecordPage<CoptSystemPage>(&m.m_info, m.m_systemDefault, m.m_system);
        default:
            return nullptr;
    }
}

bool CoptOptionPropertySheet::SetupPages() {
    if (m_pDataMgr == nullptr) {
        return false;
    }
    const int direction = Direction(*m_pDataMgr);
    const std::vector<EoptSheetPage> shown = OptSheetShownPages(Kind(), direction);
    // Tabs are added in the order of this list, while DoModal and RememberOnClose work with plain
    // tab numbers. Reordering the list therefore changes which page a remembered number opens.
    for (EoptSheetPage kind : OptSheetWiredPages(Kind(), direction)) {
        CoptPropertyPage* page = MakePage(kind);
        if (page == nullptr) {
            continue;
        }
        const bool isShown = std::find(shown.begin(), shown.end(), kind) != shown.end();
        if (isShown) {
            page->Create(book_);
            book_->AddPage(page, page->GetCaption());
        } else {
            // Loaded and stored with the others, never shown.
            page->Create(this);
            page->Hide();
        }
        // The controls are still missing at this point and are made by FitToLargestPage or the
        // first activation. The parent window destroys the page, so the slot holds a plain
        // pointer.
        page->LoadData();
        pages_.push_back({kind, page, isShown});
    }
    // A sheet without a page to show has nothing to offer.
    return book_->GetPageCount() > 0;
}

CoptPropertyPage* CoptOptionPropertySheet::Page(EoptSheetPage kind) const {
    for (const PageSlot& slot : pages_) {
        if (slot.kind == kind) {
            return slot.page;
        }
    }
    return nullptr;
}

const CoptOptionPropertySheet::PageSlot* CoptOptionPropertySheet::ActiveSlot() const {
    const int selection = book_->GetSelection();
    if (selection == wxNOT_FOUND) {
        return nullptr;
    }
    // Windows are compared because the selection is no index into pages_: unshown pages take a
    // slot but no tab. With slots A, hidden B and C, tab 1 is C while pages_[1] is B.
    wxWindow* active = book_->GetPage(static_cast<size_t>(selection));
    for (const PageSlot& slot : pages_) {
        if (slot.page == active) {
            return &slot;
        }
    }
    return nullptr;
}

CoptPropertyPage* CoptOptionPropertySheet::ActivePage() const {
    const PageSlot* slot = ActiveSlot();
    return slot != nullptr ? slot->page : nullptr;
}

void CoptOptionPropertySheet::BuildButtons() {
    if (buttonsBuilt_) {
        return;
    }
    // DoModal calls this on every run; without the flag a second run would add another set of
    // controls with the same ids.
    buttonsBuilt_ = true;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (IsTranslationKind()) {
        // The name travels with the sheet but is not edited here: the style
        // manager names styles.
        styleLabel_ = new wxStaticText(this, kIdStyleLabel, WxLiteral("スタイル名:"));
        styleEdit_ =
            new wxTextCtrl(this, kIdStyleName, WxFromSjis(m_strStyleName), wxDefaultPosition,
                           FromDIP(wxSize(200, -1)), m_bStyleNameFixed ? wxTE_READONLY : 0);
        row->Add(styleLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
        row->Add(styleEdit_, 0, wxALIGN_CENTER_VERTICAL);
        styleLabel_->Hide();
        styleEdit_->Hide();
    }
    row->AddStretchSpacer();
    // A property sheet's row: OK, キャンセル and リセット from left to right,
    // リセット taking キャンセル's place at the right edge.
    auto* ok = new wxButton(this, wxID_OK, WxLiteral("OK"));
    ok->SetDefault();
    row->Add(ok, 0, wxLEFT, Gap());
    row->Add(new wxButton(this, wxID_CANCEL, WxLiteral("キャンセル")), 0, wxLEFT, Gap());
    // A user style's translation settings have no defaults to go back to.
    if (!IsTranslationKind() || m_bStyleNameFixed) {
        reset_ = new wxButton(this, kIdReset, WxLiteral("リセット(&X)"));
        reset_->Enable(m_bResetEnabled);
        row->Add(reset_, 0, wxLEFT, Gap());
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(book_, 1, wxEXPAND);
    SetContent(content, row);
}

void CoptOptionPropertySheet::ActivatePage(CoptPropertyPage* page) {
    if (page == nullptr) {
        return;
    }
    page->OnSetActive();
    // A page shows its copy when first opened; a page whose best size grew
    // meanwhile still gets room.
    const wxSize needed = book_->CalcSizeFromPage(page->GetBestSize());
    const wxSize have = book_->GetSize();
    if (needed.x > have.x || needed.y > have.y) {
        // Each dimension can only grow: a need of 600 x 400 in a book of 560 x 420 gives a minimum
        // of 600 x 420.
        book_->SetMinSize(wxSize(std::max(needed.x, have.x), std::max(needed.y, have.y)));
        GetSizer()->SetSizeHints(this);
    }
    // Before the sheet shows, its pages have no size yet: a layout then
    // squeezes the controls into a stub that GTK meets at the first show,
    // which sizes and lays out the page itself.
    if (IsShown()) {
        page->Layout();
    }
}

void CoptOptionPropertySheet::FitToLargestPage() {
    wxSize largest = book_->GetMinSize();
    for (const PageSlot& slot : pages_) {
        if (slot.shown) {
            // The controls must exist before GetBestSize can measure them. MakeControls leaves
            // them without the record's values, which come with the first activation. The search
            // starts from the book's present minimum, so small pages do not shrink it.
            slot.page->MakeControls();
            largest.IncTo(book_->CalcSizeFromPage(slot.page->GetBestSize()));
        }
    }
    book_->SetMinSize(largest);
    GetSizer()->SetSizeHints(this);
}

int CoptOptionPropertySheet::DoModal() {
    BuildButtons();
    if (m_pDataMgr == nullptr) {
        // SetupPages makes no pages without a manager, and RememberOnClose, which dereferences it,
        // must not be reached.
        return ShowModal() == wxID_OK ? 1 : 2;
    }
    const int direction = Direction(*m_pDataMgr);
    const int start =
        OptSheetStartPage(direction, m_bOpenDictPage, OptSheetShownPages(Kind(), direction));
    // A start out of range, such as -1, or 3 with three tabs, keeps the book's current tab.
    // ChangeSelection sends no page events, which is why ActivatePage is called by hand further
    // down.
    if (start >= 0 && start < static_cast<int>(book_->GetPageCount())) {
        book_->ChangeSelection(static_cast<size_t>(start));
    }
    // The cast relies on MakePage answering kDict with a CoptDictPage. The start row is set before
    // FitToLargestPage makes that page's controls.
    auto* dictPage = static_cast<CoptDictPage*>(Page(EoptSheetPage::kDict));
    if (dictPage != nullptr) {
        dictPage->SetStartRow(m_nStartPageParam);
    }
    CdataAppParam* appParam = m_pDataMgr->GetAppParam();
    const bool translation = IsTranslationKind();
    if (translation && appParam != nullptr) {
        // The engine lets go of the user dictionaries, and so do the other
        // programs sharing them, so that the dictionary page may change them.
        appParam->RefreshDictAll(m_nDirection);
        if (CsharedFileMgr* shared = CsharedFileMgr::GetInstance()) {
            shared->BroadcastCloseAllUserDict();
        }
    }
    open_ = true;
    FitToLargestPage();
    ActivatePage(ActivePage());
    // The keyboard starts on the sheet's first control, not on the tabs
    // GTK gives it to when the window is shown.
    CallAfter([this] {
        if (CoptPropertyPage* page = ActivePage()) {
            platwx::FocusFirstControl(*page);
        }
    });
    const int result = ShowModal() == wxID_OK ? 1 : 2;
    open_ = false;
    // Runs for OK and cancel alike, so GetStyleName returns the typed text after either.
    RememberOnClose();
    // A cancelled sheet leaves its records as they were loaded: the caller
    // saves nothing. Dictionaries made, registered or deleted meanwhile are
    // the catalogue's, which the check below gives every document.
    if (result == 1) {
        // The sheet's OnOK has already had the opened pages write their controls, and StoreData
        // returns at once for those. What remains are unopened pages marked pending, for instance
        // by ReloadControls.
        for (const PageSlot& slot : pages_) {
            slot.page->StoreData();
        }
    }
    if (translation && appParam != nullptr) {
        CsharedFileMgr* shared = CsharedFileMgr::GetInstance();
        appParam->CheckDictAll(m_nDirection, shared != nullptr && shared->IsSharingAvailable()
                                                 ? kCheckUnsharedDicts
                                                 : kCheckAllDicts);
    }
    return result;
}

void CoptOptionPropertySheet::RememberOnClose() {
    const int selection = book_->GetSelection();
    if (selection != wxNOT_FOUND) {
        OptSheetRememberPage(Direction(*m_pDataMgr), selection);
    }
    if (IsTranslationKind() && styleEdit_ != nullptr) {
        m_strStyleName = SjisFromWx(styleEdit_->GetValue());
    }
}

void CoptOptionPropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
    if (!open_ || event.GetOldSelection() == wxNOT_FOUND) {
        return;
    }
    auto* page = dynamic_cast<CoptPropertyPage*>(
        book_->GetPage(static_cast<size_t>(event.GetOldSelection())));
    if (page != nullptr && !page->OnKillActive()) {
        // The veto keeps the old tab selected, so OnPageChanged does not follow and the refusing
        // page stays active.
        event.Veto();
    }
}

void CoptOptionPropertySheet::OnPageChanged(wxBookCtrlEvent& event) {
    if (open_ && event.GetSelection() != wxNOT_FOUND) {
        ActivatePage(dynamic_cast<CoptPropertyPage*>(
            book_->GetPage(static_cast<size_t>(event.GetSelection()))));
    }
}

void CoptOptionPropertySheet::OnOK(wxCommandEvent&) {
    // Only the active page is asked, since pages left earlier passed the same check in
    // OnPageChanging. Returning without Skip also keeps the event from wxDialog's own OK handling,
    // so the sheet stays open.
    if (CoptPropertyPage* active = ActivePage(); active != nullptr && !active->OnKillActive()) {
        return;
    }
    for (const PageSlot& slot : pages_) {
        slot.page->OnOK();
    }
    EndModal(wxID_OK);
}

void CoptOptionPropertySheet::OnResetPage() {
    const PageSlot* slot = ActiveSlot();
    if (m_pDataMgr == nullptr || slot == nullptr) {
        return;
    }
    std::string file;
    if (CdataAppParam* appParam = m_pDataMgr->GetAppParam()) {
        // Without application parameters the file name stays empty, and the defaults are requested
        // all the same.
        file = OptSheetResetFile(appParam->GetStyleList(), m_strStyleName, m_nDirection);
    }
    // Has to come before ResetData, which copies the defaults record into the page. On failure the
    // page keeps what it shows. The reset itself does not touch the current record, which is
    // written when the page is stored.
    if (!OptSheetLoadDefaults(*m_pDataMgr, slot->kind, file)) {
        notify_(WxFromSjis(OptSheetResetFailedText()), GetTitle());
        return;
    }
    slot->page->ResetData();
}

void CoptOptionPropertySheet::StoreControls() {
    for (const PageSlot& slot : pages_) {
        // The two calls complement each other: an initialized page writes its controls in OnOK and
        // is passed over by StoreData, while an unopened one is passed over by OnOK and writes its
        // copy if pending.
        slot.page->OnOK();
        slot.page->StoreData();
    }
}

void CoptOptionPropertySheet::ReloadControls() {
    for (const PageSlot& slot : pages_) {
        slot.page->LoadData();
        // Pending lets a page not opened yet hand its copy back through StoreData. An initialized
        // page must show the new copy at once, or its next save would write the old control values
        // over the reloaded record.
        slot.page->SetPending(true);
        if (slot.page->IsInitialized()) {
            slot.page->ShowData();
        }
    }
}

long CoptOptionPropertySheet::CheckStyleName() {
    if (m_pDataMgr == nullptr) {
        return -1;
    }
    // Without the edit, as in an environment sheet, the stored name is checked against itself.
    const std::string typed =
        styleEdit_ != nullptr ? SjisFromWx(styleEdit_->GetValue()) : m_strStyleName;
    static const CdataStyleInfoList noStyles;
    CdataAppParam* appParam = m_pDataMgr->GetAppParam();
    const DoptStyleNameCheck check =
        OptCheckStyleName(appParam != nullptr ? appParam->GetStyleList() : noStyles, m_nDirection,
                          m_strStyleName, typed, m_bStyleNameFixed);
    if (check.restoreName && styleEdit_ != nullptr) {
        // ChangeValue, unlike SetValue, sends no text event.
        styleEdit_->ChangeValue(WxFromSjis(m_strStyleName));
    }
    if (!check.message.empty()) {
        notify_(WxFromSjis(check.message), WxFromSjis(OptStyleNameCaption()));
    }
    if (check.result < 0 && styleEdit_ != nullptr) {
        styleEdit_->SetFocus();
        styleEdit_->SelectAll();
        styleEdit_->ShowPosition(styleEdit_->GetLastPosition());
    }
    // A negative result makes CoptModePage::OnKillActive refuse, which blocks the tab change or
    // the OK that asked for the check.
    return check.result;
}

void CoptOptionPropertySheet::OnSheetRequest(CoptSheetRequestEvent& event) {
    switch (event.Code()) {
        case kOptRequestCheckStyleName:
            event.SetResult(CheckStyleName());
            return;
        case kOptRequestEnableReset:
            // The state is kept even while there is no button, so that BuildButtons can apply it
            // later.
            m_bResetEnabled = event.Argument() != 0;
            if (reset_ != nullptr) {
                reset_->Enable(m_bResetEnabled);
            }
            event.SetResult(0);
            return;
        case kOptRequestRenameDict:
        case kOptRequestCreateDict:
        case kOptRequestCreateSharedDict:
        case kOptRequestDictProperty: {
            // For these codes the argument carries a pointer. A null one, or a sheet without a
            // manager, is answered with kOptDictBadRequest.
            auto* request = event.ArgumentAs<CoptDictRequest>();
            event.SetResult(m_pDataMgr == nullptr || request == nullptr
                                ? kOptDictBadRequest
                                : m_pDataMgr->OnSheetRequest(event.Code(), *request));
            return;
        }
        case kOptRequestImportSettings:
        case kOptRequestExportSettings: {
            const auto* file = event.ArgumentAs<const char>();
            if (m_pDataMgr == nullptr || file == nullptr) {
                event.SetResult(-1);
            } else if (event.Code() == kOptRequestImportSettings) {
                event.SetResult(m_pDataMgr->ImportSettingsFile(file, this));
            } else {
                event.SetResult(m_pDataMgr->ExportSettingsFile(file, this));
            }
            return;
        }
        default:
            // Skipping an unknown code lets the event go on to other handlers.
            event.Skip();
    }
}
