/*
 * Edits the dictionaries on a private copy, m_copy, with one list for those available and one for
 * those in use. LoadData fills the copy, ShowData brings it into the controls, the buttons change
 * it through m_lists, and SaveControls writes it to the current record. A row number is also the
 * position in m_copy.m_active or m_copy.m_available, so a change of order needs its rows redrawn,
 * after which the selection and the buttons are brought up to date. The learning settings stay in
 * their controls until SaveControls reads them.
 */
#include "client/modules/opt/wx/optDictPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/opt/dict/optDictFileRegistration.h"
#include "client/modules/opt/dict/optDictPageButtons.h"
#include "client/modules/opt/dict/optDictPageColumns.h"
#include "client/modules/opt/dict/optDictSharingState.h"
#include "client/modules/opt/dict/optLearnDictCheck.h"
#include "client/modules/opt/optDictParam.h"
#include "client/modules/opt/optInfoData.h"
#include "client/modules/opt/wx/optColorButton.h"
#include "client/modules/opt/wx/optDictList.h"
#include "client/modules/opt/wx/optDictNameHandlers.h"
#include "client/modules/opt/wx/optDictPropertySheet.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"
#include "platform/pathUtil.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Controls of the page.
enum : int {
    // The update methods find their controls by these numbers with FindWindow and use the result
    // untested, so an id has to be unique on the page and its control has to exist.
    kIdUsedList = 6231,
    kIdAvailableList = 6238,
    kIdAddToUsed = 6239,
    kIdRemoveFromUsed = 6240,
    kIdNew = 6241,
    kIdRenameUsed = 6242,
    kIdUsedColor = 6243,
    kIdUsedColorLabel = 6244,
    kIdMoveUp = 6245,
    kIdMoveDown = 6246,
    kIdWriteRead = 6247,
    kIdPropertiesUsed = 6257,
    kIdRegisterFile = 6258,
    kIdRenameAvailable = 6259,
    kIdAvailableColorLabel = 6260,
    kIdAvailableColor = 6261,
    kIdPropertiesAvailable = 6262,
    kIdOperationAvailable = 6551,
    kIdOperationUsed = 6552,
    kIdTerminology = 6624,
    kIdUseLearning = 6109,
    kIdLearn = 6110,
    kIdLearnReadOnly = 6111,
    kIdLearnPath = 6112,
    kIdLearnBrowse = 6113,
    kIdLearnPathLabel = 6116,
};

// ToggleWriteRead compares the button's text with this label to learn which way to switch, so the
// button must be given exactly this text.
constexpr const char* kWriteLabel = "書込辞書(&W)";
constexpr const char* kReadLabel = "読込辞書(&I)";
// T, not X: the sheet's リセット(&X) stands beside every page.
constexpr const char* kAssignTerminologyLabel = "用語集指定(&T)";
constexpr const char* kReleaseTerminologyLabel = "用語集解除(&T)";

// The file chooser a page starts with. It blocks in a modal dialog and gives an empty optional on
// Cancel, which the callers take as "change nothing". Without mustExist the save style is used, so
// that a name which does not exist yet can be entered.
std::optional<std::string> AskFile(wxWindow* parent, const CoptDictPage::FileQuestion& question) {
    const long style = question.mustExist ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE;
    wxFileDialog dialog(parent, question.title, plat::WxFromSjis(question.folder),
                        plat::WxFromSjis(question.name), question.filter, style);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return plat::SjisFromWx(dialog.GetPath());
}

// A static inside a function is made at the first call, so setting the default does not depend on
// the order in which other statics are initialised. While it is empty, a page built from it hides
// its two operation buttons.
CoptDictPage::OperationDialog& DefaultOperationDialog() {
    static CoptDictPage::OperationDialog dialog;
    return dialog;
}

}  // namespace

CoptDictPage::CoptDictPage()
    : m_fileChooser(AskFile), m_operationDialog(DefaultOperationDialog()) {}

void CoptDictPage::SetDefaultOperationDialog(OperationDialog dialog) {
    DefaultOperationDialog() = std::move(dialog);
}

wxString CoptDictPage::GetCaption() const {
    return plat::WxLiteral("辞書");
}

// Only the pointers are kept, so the records have to live as long as the page uses them. LoadData,
// CopyDefaultsToCopy and the saving methods do nothing when the record they need is null.
void CoptDictPage::SetRecords(CoptInfoData* info, CoptDictData* defaults, CoptDictData* current) {
    m_pInfo = info;
    m_pDefaults = defaults;
    m_pCurrent = current;
}

int CoptDictPage::direction() const {
    // 2 stands for "no direction" and matches neither 0 nor 1. Without an info record, for
    // example, BrowseLearningDictionary finds that direction() == 1 is false and offers the *.ldc
    // filter.
    return m_pInfo != nullptr ? m_pInfo->m_nDirection : 2;
}

CmsgApi& CoptDictPage::msgApi() const {
    return MsgApiOrMainFrame(m_pMsgApi);
}

OptDictRegisterRequest CoptDictPage::registerRequest() {
    // The function captures this, so it may be called only while the page exists. The request's
    // address travels as an integer and is meant for the duration of the send.
    return [this](CoptDictRequest& request) {
        return static_cast<int>(
            SendToSheet(kOptRequestCreateDict, reinterpret_cast<std::intptr_t>(&request)));
    };
}

// ---- Protocol ----

void CoptDictPage::LoadData() {
    if (m_pCurrent == nullptr) {
        return;
    }
    m_copy.CopyFrom(*m_pCurrent);
    // Needed after the copy has been replaced. FillList inserts a row for each position, and
    // ShowRow gives up on one that leads to no entry, which would leave a blank row.
    m_lists.DropDanglingPositions();
}

void CoptDictPage::CopyDefaultsToCopy() {
    if (m_pDefaults == nullptr) {
        return;
    }
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // method. Without an info record the path is empty.
    const std::string& userDict = m_pInfo != nullptr ? m_pInfo->m_strUserDicPath : std::string();
    // The defaults learn of the dictionaries made or dropped while the sheet
    // is open, then become the page's copy.
    m_pDefaults->MergeList(m_copy, userDict);
    // Copying before the merge would overwrite the very list from which MergeList takes the
    // changes.
    m_copy.CopyFromForDocument(*m_pDefaults, userDict);
    m_lists.DropDanglingPositions();
}

void CoptDictPage::CopyCopyToCurrent() {
    if (m_pCurrent != nullptr) {
        // Takes the copy as it stands. Changes to the learning controls are not in it;
        // SaveControls is the method that reads those.
        m_pCurrent->CopyFrom(m_copy);
    }
}

void CoptDictPage::ShowData() {
    // Forgets the cached sharing states, so that a new display asks for them again.
    m_sharingImages.clear();
    // Both lists need their rows before ShowRows can select one.
    FillList(false);
    FillList(true);
    // The start row on the first display, the top rows after a reset.
    ShowRows({IsInitialized() ? 0 : m_nStartRow, 0});
    m_useLearning->SetValue(m_copy.m_nUseLearnDic != 0);
    m_learn->SetValue(m_copy.m_nLearnDicReadOnly == 0);
    m_readOnly->SetValue(m_copy.m_nLearnDicReadOnly != 0);
    m_learnPath->ChangeValue(plat::WxFromSjis(m_copy.m_strLearnDicFile));
    // Setting a check box from code sends no event, so the handler bound to it does not run and
    // the controls that depend on it are switched here.
    EnableLearningControls(m_copy.m_nUseLearnDic != 0);
}

void CoptDictPage::SaveControls() {
    if (m_pCurrent == nullptr) {
        return;
    }
    m_pCurrent->Clear();
    m_pCurrent->CopyFrom(m_copy);
    // The learning settings are read after CopyFrom, which could otherwise overwrite them with the
    // values the page was opened with.
    m_pCurrent->m_nUseLearnDic = m_useLearning->GetValue() ? 1 : 0;
    m_pCurrent->m_nLearnDicReadOnly = m_readOnly->GetValue() ? 1 : 0;
    // With the box cleared the edit is not read, so a path typed before that does not reach the
    // record.
    if (m_useLearning->GetValue()) {
        m_pCurrent->m_strLearnDicFile = plat::SjisFromWx(m_learnPath->GetValue());
    }
}

bool CoptDictPage::OnKillActive() {
    // The sheet's answer comes first: a negative one keeps the page active before its own check
    // can show a message.
    if (SendToSheet(kOptRequestCheckStyleName, 0) < 0 || m_pInfo == nullptr) {
        return false;
    }
    // A page that is not initialized yet passes without the check, which reads the learning
    // controls.
    return !IsInitialized() || CheckLearningDictionary();
}

// A learning dictionary that cannot serve keeps the user on the page, with
// the reason and the name selected for correction.
bool CoptDictPage::CheckLearningDictionary() {
    if (!m_useLearning->GetValue()) {
        return true;
    }
    // m_pInfo is used untested here because OnKillActive has already turned back a null one.
    const DoptLearnDictCheck check = CheckLearnDictPath(plat::SjisFromWx(m_learnPath->GetValue()),
                                                        m_pInfo->m_strUserPath, direction());
    if (check.result != EoptLearnDictCheck::kOk) {
        msgApi().Display(kMsgStyleWarning, LearnDictCheckMessage(check.result));
        m_learnPath->SetFocus();
        m_learnPath->SelectAll();
        return false;
    }
    // The full path goes into the edit because SaveControls takes the path from there.
    if (check.replaceText) {
        m_learnPath->ChangeValue(plat::WxFromSjis(check.fullPath));
    }
    return true;
}

// ---- Controls ----

void CoptDictPage::CreateControls() {
    // Settled once for the life of the controls. The lists get their columns by this value and
    // ShowRow places its cells by it, so asking again later could put a cell into the wrong
    // column.
    m_bSharing = AvailableDictSharing() != nullptr;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);

    auto addButton = [this](wxSizer* sizer, int id, const char* label) {
        auto* button = new wxButton(this, id, plat::WxLiteral(label));
        sizer->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
        return button;
    };
    // Gives back the row for the sizer and hands out the button through the reference. The label
    // has an id of its own because the update methods enable and disable it together with the
    // button.
    auto colourRow = [this](int labelId, const char* label, int buttonId,
                            CoptColorButton*& button) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, labelId, plat::WxLiteral(label)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        button = new CoptColorButton(this, buttonId);
        row->Add(button, 0);
        return row;
    };

    // Available dictionaries, with their housekeeping below.
    auto* left = new wxBoxSizer(wxVERTICAL);
    // On Windows the mnemonic of a label moves the focus to the control that follows it, so the
    // label is created before its list.
    left->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("利用できる辞書(&V):")), 0, wxBOTTOM,
              2);
    m_availableList = new CoptDictList(this, kIdAvailableList, wxSize(260, 220));
    SetupList(m_availableList, false);
    left->Add(m_availableList, 1, wxEXPAND);
    left->Add(colourRow(kIdAvailableColorLabel, "色(&L):", kIdAvailableColor, m_availableColor), 0,
              wxTOP | wxBOTTOM, 6);
    auto* leftButtons = new wxGridSizer(2, 4, 4);
    for (const auto& [id, label] : {std::pair{kIdNew, "新規(&N)..."},
                                    {kIdRegisterFile, "ファイル(&F)..."},
                                    {kIdRenameAvailable, "名称変更(&O)..."},
                                    {kIdPropertiesAvailable, "プロパティ(&E)..."},
                                    {kIdOperationAvailable, "辞書操作(&K)..."}}) {
        leftButtons->Add(new wxButton(this, id, plat::WxLiteral(label)), 0, wxEXPAND);
    }
    left->Add(leftButtons, 0, wxEXPAND);
    lists->Add(left, 1, wxEXPAND | wxRIGHT, 8);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    // Equal stretch above and below keeps the two buttons at mid-height between the lists.
    middle->AddStretchSpacer();
    addButton(middle, kIdAddToUsed, "追加(&A) ->");
    addButton(middle, kIdRemoveFromUsed, "<- 解除(&R)");
    middle->AddStretchSpacer();
    lists->Add(middle, 0, wxEXPAND | wxRIGHT, 8);

    // Dictionaries in use, in the order the engine gets them.
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("使用中の辞書(&S):")), 0, wxBOTTOM,
               2);
    auto* usedRow = new wxBoxSizer(wxHORIZONTAL);
    m_usedList = new CoptDictList(this, kIdUsedList, wxSize(300, 220));
    SetupList(m_usedList, true);
    usedRow->Add(m_usedList, 1, wxEXPAND | wxRIGHT, 6);
    auto* usedSide = new wxBoxSizer(wxVERTICAL);
    addButton(usedSide, kIdMoveUp, "上へ(&U)");
    addButton(usedSide, kIdMoveDown, "下へ(&D)");
    addButton(usedSide, kIdWriteRead, kReadLabel);
    addButton(usedSide, kIdTerminology, kAssignTerminologyLabel);
    usedRow->Add(usedSide, 0);
    right->Add(usedRow, 1, wxEXPAND);
    right->Add(colourRow(kIdUsedColorLabel, "色(&C):", kIdUsedColor, m_usedColor), 0,
               wxTOP | wxBOTTOM, 6);
    auto* rightButtons = new wxGridSizer(2, 4, 4);
    for (const auto& [id, label] : {std::pair{kIdRenameUsed, "名称変更(&M)..."},
                                    {kIdPropertiesUsed, "プロパティ(&P)..."},
                                    {kIdOperationUsed, "辞書操作(&Q)..."}}) {
        rightButtons->Add(new wxButton(this, id, plat::WxLiteral(label)), 0, wxEXPAND);
    }
    right->Add(rightButtons, 0, wxEXPAND);
    lists->Add(right, 1, wxEXPAND);
    top->Add(lists, 1, wxEXPAND | wxALL, 8);

    // The learning dictionary.
    auto* learning = new wxStaticBoxSizer(wxVERTICAL, this);
    m_useLearning = new wxCheckBox(this, kIdUseLearning, plat::WxLiteral("学習辞書を使用する(&J)"));
    learning->Add(m_useLearning, 0, wxBOTTOM, 4);
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens a new group, and the next radio button joins it by being created right
    // after without the flag. Giving the second one the flag too would let both be on.
    m_learn = new wxRadioButton(this, kIdLearn, plat::WxLiteral("学習する(&G)"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
    m_readOnly =
        new wxRadioButton(this, kIdLearnReadOnly, plat::WxLiteral("学習しない（読込専用）(&H)"));
    modes->Add(m_learn, 0, wxRIGHT, 12);
    modes->Add(m_readOnly, 0);
    learning->Add(modes, 0, wxLEFT | wxBOTTOM, 4);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    // Created just before its edit, for the sake of the mnemonic, as with the lists above.
    m_learnLabel = new wxStaticText(this, kIdLearnPathLabel, plat::WxLiteral("学習辞書(&Y):"));
    pathRow->Add(m_learnLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_learnPath = new wxTextCtrl(this, kIdLearnPath);
    pathRow->Add(m_learnPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_learnBrowse = new wxButton(this, kIdLearnBrowse, plat::WxLiteral("参照(&B)..."));
    pathRow->Add(m_learnBrowse, 0);
    learning->Add(pathRow, 0, wxEXPAND | wxLEFT, 4);
    top->Add(learning, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);

    // The operation buttons need both the sharing manager and a dialog to run. They are hidden
    // rather than left out, because the update methods look them up by id and enable them in
    // either case.
    const bool operations = m_bSharing && m_operationDialog != nullptr;
    FindWindow(kIdOperationAvailable)->Show(operations);
    FindWindow(kIdOperationUsed)->Show(operations);
    // Hidden buttons take no room, so the layout runs after the hiding, and the columns are fitted
    // once the lists have their width.
    Layout();
    FitColumns();

    // Deselection is bound as well: a click beside the rows can clear the selection without
    // choosing another row, and the buttons then have to be evaluated for no entry.
    m_usedList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateUsedButtons(); });
    m_usedList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateUsedButtons(); });
    m_availableList->Bind(wxEVT_LIST_ITEM_SELECTED,
                          [this](wxListEvent&) { UpdateAvailableButtons(); });
    m_availableList->Bind(wxEVT_LIST_ITEM_DESELECTED,
                          [this](wxListEvent&) { UpdateAvailableButtons(); });
    // One size handler serves both lists, since FitColumns goes through both and they grow with
    // equal proportion. Skip lets the list's own size handling run too.
    m_usedList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitColumns();
        event.Skip();
    });
    // Serves the handlers that take no argument. Those that need to know which list they act on
    // are bound one by one below.
    auto onButton = [this](int id, void (CoptDictPage::*handler)()) {
        platwx::BindAfterClick(*this, id, [this, handler] { (this->*handler)(); });
    };
    onButton(kIdAddToUsed, &CoptDictPage::AddToUsed);
    onButton(kIdRemoveFromUsed, &CoptDictPage::RemoveFromUsed);
    onButton(kIdMoveUp, &CoptDictPage::MoveUp);
    onButton(kIdMoveDown, &CoptDictPage::MoveDown);
    onButton(kIdWriteRead, &CoptDictPage::ToggleWriteRead);
    onButton(kIdTerminology, &CoptDictPage::ToggleTerminology);
    onButton(kIdLearnBrowse, &CoptDictPage::BrowseLearningDictionary);
    onButton(kIdRegisterFile, &CoptDictPage::RegisterDictionaryFile);
    onButton(kIdNew, &CoptDictPage::NewDictionary);
    platwx::BindAfterClick(*this, kIdRenameUsed, [this] { RenameDictionary(true); });
    platwx::BindAfterClick(*this, kIdRenameAvailable, [this] { RenameDictionary(false); });
    platwx::BindAfterClick(*this, kIdPropertiesUsed, [this] { ShowProperties(true); });
    platwx::BindAfterClick(*this, kIdPropertiesAvailable, [this] { ShowProperties(false); });
    platwx::BindAfterClick(*this, kIdOperationAvailable, [this] { RunDictionaryOperation(false); });
    platwx::BindAfterClick(*this, kIdOperationUsed, [this] { RunDictionaryOperation(true); });
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) { EnableLearningControls(event.IsChecked()); },
        kIdUseLearning);
    // A colour button reports a change as a sheet request. The page answers that code itself and
    // lets the others pass on.
    Bind(EVT_OPT_SHEET_REQUEST, &CoptDictPage::OnSheetRequest, this);
}

void CoptDictPage::SetupList(CoptDictList* list, bool used) {
    if (m_bSharing) {
        list->SetupImageList();
        // ShowRow writes the sharing icon to this same column 2. The call has to follow
        // SetupImageList, which clears the declared image columns.
        list->AddImageColumn(2);
    }
    for (const DoptDictColumn& c : DictPageColumns(used, m_bSharing)) {
        list->AppendDictColumn(c.header, c.width,
                               c.centred ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT);
    }
}

namespace {

// The room each column needs in the list's font: its title, and for the
// kind column the longest kind a row can show, for the sharing column its
// picture.
std::vector<int> NeededColumnWidths(const wxWindow& list, bool used, bool sharing) {
    const auto textWidth = [&list](const std::string& text) {
        return list.GetTextExtent(plat::WxFromSjis(text)).x;
    };
    std::vector<int> needed;
    for (const DoptDictColumn& c : DictPageColumns(used, sharing)) {
        needed.push_back(textWidth(c.header));
    }
    // The names come from GetKindName with the same flag as in ShowRow, so the width is measured
    // on the texts the rows show.
    for (const int kind : {kDictKindBasic, kDictKindUserWrite, kDictKindUser, kDictKindOptional,
                           kDictKindRefused, kDictKindSystemUser}) {
        CoptDictParam param;
        param.m_nKind = kind;
        std::string name;
        param.GetKindName(name, false);
        needed[1] = std::max(needed[1], textWidth(name));
    }
    if (sharing) {
        // The picture needs 16 units at standard scale; with the margin added below, the sharing
        // column gets at least 32.
        needed[2] = std::max(needed[2], list.FromDIP(16));
    }
    for (int& width : needed) {
        // Margin on top of the content. At standard scale a title of 40 pixels and a longest kind
        // of 60 give the kind column 60 + 16 = 76.
        width += list.FromDIP(16);
    }
    return needed;
}

}  // namespace

void CoptDictPage::FitColumns() {
    for (const bool used : {false, true}) {
        // The client width leaves out the border and a visible scroll bar, so the columns are
        // fitted to the room the rows really have. The widths come back in column order.
        const std::vector<int> widths =
            FitDictPageColumns(used, m_bSharing, list(used)->GetClientSize().GetWidth(),
                               NeededColumnWidths(*list(used), used, m_bSharing));
        for (size_t i = 0; i < widths.size(); ++i) {
            list(used)->SetColumnWidth(static_cast<int>(i), widths[i]);
        }
    }
}

int CoptDictPage::SharingImage(const std::string& path) {
    CsharedFileMgr* sharing = AvailableDictSharing();
    if (sharing == nullptr) {
        return kOptDictShareNone;
    }
    // A path is looked up once and then answered from the cache until ShowData or a dictionary
    // operation drops it. The key is the path alone, so the cached states hold for one direction
    // only.
    const auto found = m_sharingImages.find(path);
    if (found != m_sharingImages.end()) {
        return found->second;
    }
    const int image = DictSharingImage(*sharing, direction(), path);
    m_sharingImages.emplace(path, image);
    return image;
}

void CoptDictPage::FillList(bool used) {
    // Emptying the list also drops its selection, so a caller that wants to keep the row has to
    // read it beforehand and select it again.
    list(used)->DeleteAllItems();
    const std::vector<std::int32_t>& order = used ? m_copy.m_active : m_copy.m_available;
    for (int row = 0; row < static_cast<int>(order.size()); ++row) {
        // The row starts with an empty name and the entry index as item data; ShowRow fills in the
        // texts. With m_active holding 4 and 1, row 0 carries 4 and row 1 carries 1.
        list(used)->InsertDictRow(row, std::string(), order[static_cast<size_t>(row)]);
        ShowRow(used, row);
    }
}

void CoptDictPage::ShowRow(bool used, int row) {
    CoptDictList* rows = list(used);
    const CoptDictParam* entry = m_lists.EntryOf({used, row});
    // The row has to exist on both sides, as a position with an entry and as a line in the
    // control.
    if (entry == nullptr || row >= rows->GetItemCount()) {
        return;
    }
    std::string kind;
    entry->GetKindName(kind, false);
    // After a move the row stands for another entry, so its index is renewed along with its texts.
    rows->SetItemData(row, (used ? m_copy.m_active : m_copy.m_available)[static_cast<size_t>(row)]);
    rows->SetCell(row, 0, entry->m_strName);
    rows->SetCell(row, 1, kind);
    if (m_bSharing) {
        const int image = SharingImage(entry->m_strPath);
        // "--" stands for no sharing state. In the other case the empty text is what lets SetCell
        // show the icon.
        rows->SetCell(row, 2, image == kOptDictShareNone ? "--" : "", image);
    }
    if (used) {
        // The column's place depends on whether the sharing column exists. The circle is converted
        // because SetCell expects Shift-JIS, while "--" has the same bytes in both encodings.
        rows->SetCell(row, DictTerminologyColumn(m_bSharing),
                      entry->m_nYougo != 0 ? plat::Sjis("○") : "--");
    }
}

int CoptDictPage::SelectedRow(bool used) const {
    return static_cast<int>(list(used)->GetSelectedRow());
}

void CoptDictPage::SelectRow(bool used, int row) {
    // A negative row means "select nothing". CoptDictList::SelectRow ignores such a row, so the
    // old selection is cleared here.
    if (row < 0) {
        const long selected = list(used)->GetSelectedRow();
        if (selected >= 0) {
            list(used)->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
        }
        return;
    }
    list(used)->SelectRow(row);
}

void CoptDictPage::ShowRows(const DoptDictRows& rows) {
    SelectRow(true, rows.used);
    SelectRow(false, rows.available);
    // The buttons are evaluated even if the selection did not move: selecting a row that is
    // already selected may send no event, although another entry may stand there now.
    UpdateUsedButtons();
    UpdateAvailableButtons();
}

// ---- Buttons ----

void CoptDictPage::UpdateUsedButtons() {
    const int row = SelectedRow(true);
    const CoptDictParam* entry = m_lists.UsedEntry(row);
    // DictRowFacts takes the entry by reference, so it is called only when there is one. With
    // nothing selected, default facts go in.
    const DoptDictUsedButtons b = EvaluateUsedButtons(
        entry, row, m_lists.UsedCount(),
        entry != nullptr ? DictRowFacts(*entry, direction(), AvailableDictSharing())
                         : DoptDictRowFacts{});
    FindWindow(kIdRemoveFromUsed)->Enable(b.remove);
    FindWindow(kIdRenameUsed)->Enable(b.rename);
    FindWindow(kIdMoveUp)->Enable(b.up);
    FindWindow(kIdMoveDown)->Enable(b.down);
    // One flag rules the label, the colour button and the properties button together.
    for (const int id : {kIdUsedColorLabel, kIdUsedColor, kIdPropertiesUsed}) {
        FindWindow(id)->Enable(b.colour);
    }
    m_usedColor->SetColor(b.color, true);
    wxWindow* writeRead = FindWindow(kIdWriteRead);
    // The text names what a click will do, and ToggleWriteRead reads it back, so it has to be set
    // whenever the selected entry or its kind changes.
    writeRead->SetLabel(plat::WxLiteral(b.makesWrite ? kWriteLabel : kReadLabel));
    writeRead->Enable(b.writeReadEnabled);
    FindWindow(kIdOperationUsed)->Enable(b.operation);
    wxWindow* terminology = FindWindow(kIdTerminology);
    terminology->SetLabel(
        plat::WxLiteral(b.terminologyAssigns ? kAssignTerminologyLabel : kReleaseTerminologyLabel));
    terminology->Enable(b.terminologyEnabled);
}

void CoptDictPage::UpdateAvailableButtons() {
    const CoptDictParam* entry = m_lists.AvailableEntry(SelectedRow(false));
    // The number of dictionaries in use counts here too, so this has to run after a change to the
    // used list, not just after a new selection on this side.
    const DoptDictAvailableButtons b = EvaluateAvailableButtons(
        entry, m_lists.UsedCount(),
        entry != nullptr ? DictRowFacts(*entry, direction(), AvailableDictSharing())
                         : DoptDictRowFacts{});
    FindWindow(kIdAddToUsed)->Enable(b.add);
    FindWindow(kIdRenameAvailable)->Enable(b.rename);
    for (const int id : {kIdAvailableColorLabel, kIdAvailableColor, kIdPropertiesAvailable}) {
        FindWindow(id)->Enable(b.colour);
    }
    m_availableColor->SetColor(b.color, true);
    FindWindow(kIdOperationAvailable)->Enable(b.operation);
}

void CoptDictPage::EnableLearningControls(bool enable) {
    // The check box that controls these is not among them, or clearing it would make it impossible
    // to set again.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_learn, m_readOnly, m_learnLabel,
                                                              m_learnPath, m_learnBrowse}) {
        control->Enable(enable);
    }
}

// ---- List editing ----

void CoptDictPage::AddToUsed() {
    // Both selections are read before refilling drops them, and the result says which rows to
    // select afterwards. An empty result means nothing was moved, so the lists and the focus stay
    // as they are.
    if (const auto rows = m_lists.AddToUsed(SelectedRow(false), SelectedRow(true))) {
        FillList(false);
        FillList(true);
        ShowRows(*rows);
        m_usedList->SetFocus();
    }
}

void CoptDictPage::RemoveFromUsed() {
    // Both lists are refilled, because a dictionary leaving the used list changes the rows on each
    // side.
    if (const auto rows = m_lists.RemoveFromUsed(SelectedRow(true))) {
        FillList(false);
        FillList(true);
        ShowRows(*rows);
        m_usedList->SetFocus();
    }
}

void CoptDictPage::MoveUp() {
    const int row = m_lists.MoveUp(SelectedRow(true));
    // The result is the new row, negative if nothing moved. Going up from row 3 gives 2, and only
    // the swapped rows 2 and 3 are redrawn.
    if (row >= 0) {
        ShowRow(true, row);
        ShowRow(true, row + 1);
        ShowRows({row, SelectedRow(false)});
        m_usedList->SetFocus();
    }
}

void CoptDictPage::MoveDown() {
    const int row = m_lists.MoveDown(SelectedRow(true));
    // The mirror image of MoveUp: going down from row 2 gives 3, so the other row to redraw is the
    // one above.
    if (row >= 0) {
        ShowRow(true, row - 1);
        ShowRow(true, row);
        ShowRows({row, SelectedRow(false)});
        m_usedList->SetFocus();
    }
}

// The button's text says which way it switches.
void CoptDictPage::ToggleWriteRead() {
    // The row is remembered here because FillList below drops the selection.
    const int row = SelectedRow(true);
    const bool makeWrite = FindWindow(kIdWriteRead)->GetLabel() == plat::WxLiteral(kWriteLabel);
    if (makeWrite ? m_lists.MakeWriteDictionary(row) : m_lists.MakeReadDictionary(row)) {
        // Making a write dictionary may turn another row into a read one.
        FillList(true);
        ShowRows({row, SelectedRow(false)});
        m_usedList->SetFocus();
    }
}

void CoptDictPage::ToggleTerminology() {
    const int row = SelectedRow(true);
    if (m_lists.ToggleTerminology(row)) {
        // One row changes and stays selected, so no refill is needed. No selection event comes
        // either, hence the explicit update of the buttons, which also turns the label round.
        ShowRow(true, row);
        UpdateUsedButtons();
        m_usedList->SetFocus();
    }
}

void CoptDictPage::OnSheetRequest(CoptSheetRequestEvent& event) {
    if (event.Code() != kOptRequestColorChanged) {
        // Skip passes requests with other codes on to further handlers.
        event.Skip();
        return;
    }
    // The argument is the id of the colour button that changed, and it decides which list's
    // selected row gets the colour.
    const bool used = event.Argument() == kIdUsedColor;
    if (used || event.Argument() == kIdAvailableColor) {
        const CoptColorButton* button = used ? m_usedColor : m_availableColor;
        if (m_lists.SetColor({used, SelectedRow(used)}, button->GetColor())) {
            used ? UpdateUsedButtons() : UpdateAvailableButtons();
        }
    }
    // The request counts as answered even if no row took the colour.
    event.SetResult(0);
}

// ---- Files ----

void CoptDictPage::BrowseLearningDictionary() {
    const char* extension = LearnDictExtension(direction());
    FileQuestion question;
    question.title = plat::WxLiteral("学習辞書指定");
    question.name = plat::SjisFromWx(m_learnPath->GetValue());
    question.filter =
        plat::WxLiteral(direction() == 1 ? "学習辞書 (*.jld)|*.jld|すべてのファイル|*"
                                         : "学習辞書 (*.ldc)|*.ldc|すべてのファイル|*");
    std::string folder;
    std::string name;
    SplitPathDirName(question.name, folder, name);
    // A bare name such as "a.ldc" has no folder, so the dialog opens in the user folder. An empty
    // edit turns into "*" plus the extension.
    question.folder = folder.empty() && m_pInfo != nullptr ? m_pInfo->m_strUserPath : folder;
    question.name = name.empty() ? std::string("*") + extension : name;
    if (const std::optional<std::string> chosen = m_fileChooser(this, question)) {
        // Only the edit changes here. Whether the file can serve is checked when the user leaves
        // the page.
        m_learnPath->ChangeValue(plat::WxFromSjis(*chosen));
    }
}

void CoptDictPage::NewDictionary() {
    // The leading :: reaches the free function, since the plain name would find this method. A
    // negative result means nothing was created and there is no row to add.
    if (m_pInfo == nullptr || ::NewDictionary(wxGetTopLevelParent(this), *m_pInfo, m_copy) < 0) {
        return;
    }
    FillList(false);
    // The new dictionary is the last available one, so with 5 entries it is row 4. The used list
    // was not refilled, so its selection can still be read.
    ShowRows({SelectedRow(true), m_lists.AvailableCount() - 1});
}

void CoptDictPage::RenameDictionary(bool used) {
    // The row is read before the modal dialog. Renaming moves no entry, so redrawing this one row
    // is enough afterwards.
    const int row = SelectedRow(used);
    CoptDictParam* entry = m_lists.EntryOf({used, row});
    if (m_pInfo == nullptr ||
        !::RenameDictionary(wxGetTopLevelParent(this), *m_pInfo, m_copy, entry)) {
        return;
    }
    ShowRow(used, row);
}

void CoptDictPage::ShowProperties(bool used) {
    if (m_pInfo != nullptr) {
        ShowDictProperties(wxGetTopLevelParent(this), *m_pInfo,
                           m_lists.EntryOf({used, SelectedRow(used)}));
    }
}

void CoptDictPage::RegisterDictionaryFile() {
    if (m_pInfo == nullptr) {
        return;
    }
    // A direction other than 1 is taken as 0, so the table is asked only for 0 or 1.
    const std::string& extension = UserDicExtensionTable(direction() == 1 ? 1 : 0);
    FileQuestion question;
    question.title = plat::WxLiteral("辞書の登録");
    question.folder = m_pInfo->m_strDirUserPath;
    // Put together in Shift-JIS, like the extension, and converted as a whole. An extension of
    // ".udc" gives "辞書ファイル (*.udc)|*.udc|すべてのファイル|*".
    question.filter = plat::WxFromSjis(plat::Sjis("辞書ファイル (*") + extension + ")|*" +
                                       extension + plat::Sjis("|すべてのファイル|*"));
    question.mustExist = true;
    const std::optional<std::string> chosen = m_fileChooser(this, question);
    if (!chosen) {
        return;
    }
    const DoptDictRegisterResult result = ::RegisterDictionaryFile(
        m_lists, direction(), *chosen, AvailableDictSharing(), registerRequest());
    // There is no default case, so a compiler can warn when a new outcome is not handled here.
    // Only kAdded changes the lists.
    switch (result.outcome) {
        case EoptDictRegister::kAdded:
            FillList(false);
            // The used list keeps its rows here, so its selection is read back and kept, while the
            // new available row is selected.
            ShowRows({SelectedRow(true), result.availableRow});
            break;
        case EoptDictRegister::kNotDictionaryFile:
            msgApi().Display(kMsgStyleWarning,
                             plat::Sjis("指定されたファイルは、辞書ファイルではありません。"));
            break;
        case EoptDictRegister::kAlreadyRegistered:
            msgApi().Display(kMsgStyleCaution, kMsgDictAlreadyRegistered);
            break;
        case EoptDictRegister::kDownloadFailed:
            msgApi().Display(kMsgStyleWarning, plat::Sjis("辞書の追加に失敗しました。"));
            break;
        case EoptDictRegister::kRefused:
            break;  // the data manager showed the engine's message
    }
}

void CoptDictPage::RunDictionaryOperation(bool used) {
    CsharedFileMgr* sharing = AvailableDictSharing();
    const CoptDictParam* entry = m_lists.EntryOf({used, SelectedRow(used)});
    if (sharing == nullptr || entry == nullptr || !m_operationDialog) {
        return;
    }
    // The texts are copied before the dialog runs, because it is handed m_copy and may change the
    // list that entry points into. From there on the code uses the copies and not entry.
    const std::string path = DictNetworkOrLocalPath(sharing, direction(), entry->m_strPath);
    const std::string name = entry->m_strName;
    const std::string localPath = entry->m_strPath;
    DfileOperationResult result;
    if (!m_operationDialog(this, direction(), path, name, m_copy, result)) {
        return;
    }
    // The selection is read again after the dialog, so the effect is applied to the row that is
    // selected now.
    const DoptDictPlace place{used, SelectedRow(used)};
    const DoptDictOperationEffect effect =
        ApplyDictOperation(m_lists, place, result, sharing, registerRequest());
    switch (effect.effect) {
        case EoptDictOperationEffect::kRows:
            // Rows may have come, gone or changed their paths, so the whole cache goes before the
            // lists are refilled.
            m_sharingImages.clear();
            FillList(false);
            FillList(true);
            if (used) {
                ShowRows({effect.select.row, SelectedRow(false)});
            } else {
                ShowRows({SelectedRow(true), effect.select.row});
            }
            break;
        case EoptDictOperationEffect::kSharingState:
            // The cache is keyed by the local path, as ShowRow passes it, and not by the network
            // path given to the dialog. Erasing has to come before ShowRow, which would otherwise
            // draw the old icon again.
            m_sharingImages.erase(localPath);
            ShowRow(used, place.row);
            used ? UpdateUsedButtons() : UpdateAvailableButtons();
            break;
        case EoptDictOperationEffect::kNone:
            break;
    }
}
