/*
 * Lets the user edit a document's defined words as a list. All editing goes to core_, which also
 * decides by its States which commands are open; only OnOk copies the list and the in-use mark
 * into words_, so Cancel leaves words_ as it was. After a change, handlers rebuild the view with
 * RefreshList, then restore a selection, then call UpdateControls. Pasting parses the clipboard
 * text on a worker and merges it on the GUI thread in OnTimer, while import and extraction run
 * under the modal progress window and are taken over when they succeed.
 */
#include "client/modules/defword/wx/defwordSetupDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <utility>

#include "client/modules/defword/defwordAssignorWithFile.h"
#include "client/modules/defword/defwordExtractFlow.h"
#include "client/modules/defword/defwordLineFields.h"
#include "client/modules/defword/defwordMgr.h"
#include "client/modules/defword/defwordPaste.h"
#include "client/modules/defword/wx/defwordEditDlg.h"
#include "client/modules/defword/wx/defwordMessages.h"
#include "client/modules/defword/wx/defwordProgressDlg.h"
#include "platform/codePage.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/messageButtonsWx.h"
#include "platform/wx/showSizeWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

constexpr int kColumnWidth = 122;
constexpr int kSetupPollMilliseconds = 50;
// The context menu's commands, each the button of the same name.
enum : int {
    // Starts above wxID_HIGHEST, so the commands cannot collide with stock ids such as wxID_OK.
    kIdRegister = wxID_HIGHEST + 1,
    kIdModify,
    kIdDelete,
    kIdCopy,
    kIdPaste,
    kIdSearch,
    kIdImport,
    kIdExtract,
};

// The paste's questions, asked by the dialog.
class PasteAsk : public CdefwordPasteAsk {
  public:
    explicit PasteAsk(wxWindow* owner) : owner_(owner) {}
    // Yes gives 6, No gives 7, and any other answer, Cancel included, gives 2. No is the preset
    // button, so pressing Enter at once does not overwrite.
    int AskOverwrite() override {
        const int answer = ShowDefwordMessage(
            owner_,
            plat::Sjis(
                "同じ見出し語で内容の異なる登録がありますが、上書きで貼り付けを行いますか？"),
            wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION);
        return answer == wxID_YES ? 6 : answer == wxID_NO ? 7 : 2;
    }
    void ShowLimit() override { ShowDefwordLimitMessage(owner_); }

  private:
    wxWindow* owner_;
};

// The questions core_.EditWord may ask while it stores an edited word, shown as message boxes over
// the dialog.
class StoreAsk : public CdefwordStoreAsk {
  public:
    explicit StoreAsk(wxWindow* owner) : owner_(owner) {}
    bool AskOverwrite(const std::string& headword) override {
        return AskDefwordOverwrite(owner_, headword);
    }
    void ShowLimit() override { ShowDefwordLimitMessage(owner_); }

  private:
    wxWindow* owner_;
};

}  // namespace

CdefwordSetupDlg::CdefwordSetupDlg(wxWindow* parent, CdefwordMgr& words, DdefwordDocumentLink link)
    : platwx::Dialog(parent, WxLiteral("定義語"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      words_(words),
      link_(std::move(link)),
      core_(words.GetList(), words.GetInUse(), words.GetDirection()),
      timer_(this) {
    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(new wxStaticText(this, wxID_ANY, WxLiteral("文書名：")), 0, wxRIGHT, Gap());
    // The title is the document's: an "&" in it is shown, not taken for a
    // mnemonic.
    auto* documentTitle = new wxStaticText(this, wxID_ANY, wxString());
    documentTitle->SetLabelText(WxFromSjis(link_.title));
    title->Add(documentTitle, 1);
    use_ = new wxCheckBox(this, wxID_ANY, WxLiteral("定義語を使用する(&U)"));
    use_->SetValue(core_.GetInUse() != 0);

    list_ = new wxListView(this, wxID_ANY, wxDefaultPosition,
                           FromDIP(wxSize(3 * kColumnWidth + 24, 300)),
                           wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list_->AppendColumn(WxLiteral("見出し語"), wxLIST_FORMAT_LEFT, kColumnWidth);
    list_->AppendColumn(WxLiteral("訳語"), wxLIST_FORMAT_LEFT, kColumnWidth);
    list_->AppendColumn(WxLiteral("意味素性"), wxLIST_FORMAT_LEFT, kColumnWidth);

    extract_ = new wxButton(this, kIdExtract, WxLiteral("単語抽出(&E)"));
    // Extraction needs the document's help, so the button appears only when the link provides
    // prepareExtraction.
    extract_->Show(static_cast<bool>(link_.prepareExtraction));
    search_ = new wxButton(this, kIdSearch, WxLiteral("文書内を検索(&S)"));
    import_ = new wxButton(this, kIdImport, WxLiteral("訳語読み込み(&F)..."));
    register_ = new wxButton(this, kIdRegister, WxLiteral("登録(&R)..."));
    modify_ = new wxButton(this, kIdModify, WxLiteral("変更(&M)..."));
    delete_ = new wxButton(this, kIdDelete, WxLiteral("削除(&D)"));
    copy_ = new wxButton(this, kIdCopy, WxLiteral("コピー(&C)"));
    paste_ = new wxButton(this, kIdPaste, WxLiteral("貼り付け(&V)"));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(extract_, 0, wxEXPAND | wxBOTTOM, Gap());
    buttons->Add(search_, 0, wxEXPAND | wxBOTTOM, Gap());
    buttons->Add(import_, 0, wxEXPAND | wxBOTTOM, Gap());
    buttons->Add(new wxStaticLine(this), 0, wxEXPAND | wxBOTTOM, Gap());
    for (wxButton* button : {register_, modify_, delete_}) {
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    buttons->Add(new wxStaticLine(this), 0, wxEXPAND | wxBOTTOM, Gap());
    buttons->Add(copy_, 0, wxEXPAND | wxBOTTOM, Gap());
    buttons->Add(paste_, 0, wxEXPAND);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(list_, 1, wxEXPAND | wxRIGHT, Margin());
    middle->Add(buttons, 0);

    count_ = new wxStaticText(this, wxID_ANY, wxString());
    wxStdDialogButtonSizer* closing = ButtonRow(platwx::kButtonOk | platwx::kButtonCancel);
    ok_ = closing->GetAffirmativeButton();
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* notes = new wxBoxSizer(wxVERTICAL);
    notes->Add(count_);
    notes->Add(new wxStaticText(this, wxID_ANY, WxLiteral("この文書固有の訳語を定義します")));
    bottom->Add(notes, 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(closing, 0);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(title, 0, wxEXPAND | wxBOTTOM, Gap());
    content->Add(use_, 0, wxBOTTOM, Gap());
    content->Add(middle, 1, wxEXPAND);
    SetContent(content, bottom);
    // Each axis takes the larger of its fixed minimum and the laid-out size: a layout of 520 by
    // 400 gives a minimum of 520 by 439. This keeps long labels or large fonts from being cut off.
    SetMinSize(wxSize(std::max(500, GetSize().x), std::max(439, GetSize().y)));
    platwx::SetSizeBeforeShow(*this, GetMinSize());
    CentreOnParent();

    use_->Bind(wxEVT_CHECKBOX, &CdefwordSetupDlg::OnUse, this);
    const std::pair<int, void (CdefwordSetupDlg::*)(wxCommandEvent&)> commands[] = {
        {kIdSearch, &CdefwordSetupDlg::OnSearch},
        {kIdImport, &CdefwordSetupDlg::OnImport},
        {kIdRegister, &CdefwordSetupDlg::OnRegister},
        {kIdModify, &CdefwordSetupDlg::OnModify},
        {kIdDelete, &CdefwordSetupDlg::OnDelete},
        {kIdCopy, &CdefwordSetupDlg::OnCopy},
        {kIdPaste, &CdefwordSetupDlg::OnPasteButton},
        {kIdExtract, &CdefwordSetupDlg::OnExtractButton},
    };
    for (const auto& [id, handler] : commands) {
        // The handler is copied into the lambda, because commands is a local array that is gone
        // when the click comes. The event passed on is an empty one; none of these handlers reads
        // it.
        platwx::BindAfterClick(*this, id, [this, handler = handler] {
            wxCommandEvent event;
            (this->*handler)(event);
        });
    }
    Bind(wxEVT_BUTTON, &CdefwordSetupDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CdefwordSetupDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CdefwordSetupDlg::OnClose, this);
    Bind(wxEVT_TIMER, &CdefwordSetupDlg::OnTimer, this);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateControls(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateControls(); });
    // Activating a row does not pass through the button, so it works only because OnModify checks
    // for itself whether changing is allowed.
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        wxCommandEvent event;
        OnModify(event);
    });
    list_->Bind(wxEVT_CONTEXT_MENU, &CdefwordSetupDlg::OnContextMenu, this);

    RefreshList();
    UpdateControls();
    list_->SetFocus();
}

// The paste worker writes to members of the dialog, so it has to be joined before they are
// destroyed.
CdefwordSetupDlg::~CdefwordSetupDlg() {
    timer_.Stop();
    StopPaste();
}

// Rebuilds the view from core_. Row numbers in the view equal record indices in the list, which
// the other methods rely on when they pass selected rows to core_. Deleting the items loses the
// selection, so a caller that wants one must call SelectRows afterwards.
void CdefwordSetupDlg::RefreshList() {
    list_->Freeze();
    list_->DeleteAllItems();
    const CdataDefinedWordList& words = core_.GetList();
    for (int row = 0; row < words.GetCount(); ++row) {
        const std::vector<std::string> columns = core_.RowTexts(row);
        // The row has to be inserted with its first column before SetItem can fill the other two.
        list_->InsertItem(row, WxFromSjis(columns[0]));
        list_->SetItem(row, 1, WxFromSjis(columns[1]));
        list_->SetItem(row, 2, WxFromSjis(columns[2]));
    }
    list_->Thaw();
    count_->SetLabel(WxFromSjis(core_.CountText()));
}

// Replaces the edited list with the given words and turns their use on. SetValue raises no
// checkbox event, so core_ is told separately. As with other edits, words_ gets this only on OK.
void CdefwordSetupDlg::Offer(const CdataDefinedWordList& words) {
    core_.GetList().CopyFrom(words);
    core_.SetInUse(1);
    use_->SetValue(true);
    RefreshList();
    UpdateControls();
}

std::vector<int> CdefwordSetupDlg::SelectedRows() const {
    // Rows come out in ascending order, so front() is the topmost selected one. The list view
    // answers -1 when no further row is selected, which ends the loop.
    std::vector<int> rows;
    for (long row = list_->GetFirstSelected(); row >= 0; row = list_->GetNextSelected(row)) {
        rows.push_back(static_cast<int>(row));
    }
    return rows;
}

// Makes the given rows the whole selection, and gives the first of them the focus and scrolls to
// it. An empty vector just clears the selection.
void CdefwordSetupDlg::SelectRows(const std::vector<int>& rows) {
    for (long row = list_->GetFirstSelected(); row >= 0; row = list_->GetNextSelected(row)) {
        list_->Select(row, false);
    }
    for (int row : rows) {
        // Rows outside the list are skipped, since the callers pass indices computed elsewhere.
        if (row >= 0 && row < list_->GetItemCount()) {
            list_->Select(row);
        }
    }
    if (!rows.empty() && rows.front() < list_->GetItemCount()) {
        list_->Focus(rows.front());
        list_->EnsureVisible(rows.front());
    }
    list_->SetFocus();
}

// Has to be called after any change to the list, the selection, the in-use mark or the paste
// state, since the states are computed only here and at the start of the commands. Some buttons
// share a state: extraction goes with registering, search with modifying, copying with deleting.
void CdefwordSetupDlg::UpdateControls() {
    const DdefwordSetupStates states =
        core_.States(static_cast<int>(SelectedRows().size()), IsPasting());
    list_->Enable(states.list);
    extract_->Enable(states.registerWord);
    search_->Enable(states.modify);
    import_->Enable(states.importTranslations);
    register_->Enable(states.registerWord);
    modify_->Enable(states.modify);
    delete_->Enable(states.deleteOrCopy);
    copy_->Enable(states.deleteOrCopy);
    paste_->Enable(states.paste);
    // While a paste runs, the same button stops it.
    paste_->SetLabel(WxLiteral(IsPasting() ? "中止" : "貼り付け(&V)"));
    ok_->Enable(states.ok);
}

// Mode 0 opens the editor with an empty record, mode 1 with a copy of the first selected one. The
// copy matters: the list stays untouched until the editor closes with OK.
void CdefwordSetupDlg::EditWord(int mode) {
    const std::vector<int> selected = SelectedRows();
    // Without a selection row 0 is passed on; the null test below covers an empty list.
    const int row = selected.empty() ? 0 : selected.front();
    CdataDefinedWordRecord record;
    if (mode == 1 && core_.GetList().GetRecordAt(row) != nullptr) {
        record = *core_.GetList().GetRecordAt(row);
    }
    CdefwordEditDlg editor(this, mode, core_.GetDirection(), record);
    if (editor.ShowModal() != wxID_OK) {
        list_->SetFocus();
        return;
    }
    StoreAsk ask(this);
    // Returns the row to show, which need not be the one edited. It is selected after RefreshList,
    // because rebuilding the view drops the selection.
    const int shown = core_.EditWord(mode, row, editor.GetRecord(), ask);
    RefreshList();
    SelectRows({shown});
    UpdateControls();
}

void CdefwordSetupDlg::OnUse(wxCommandEvent&) {
    core_.SetInUse(use_->GetValue() ? 1 : 0);
    UpdateControls();
}

void CdefwordSetupDlg::OnRegister(wxCommandEvent&) {
    // Registering does not depend on the selection, so a count of 0 is enough here.
    if (core_.States(0, IsPasting()).registerWord) {
        EditWord(0);
    }
}

void CdefwordSetupDlg::OnModify(wxCommandEvent&) {
    if (core_.States(static_cast<int>(SelectedRows().size()), IsPasting()).modify) {
        EditWord(1);
    }
}

// The rows are read once, before the question, so the rows checked against the states are the same
// ones that are deleted.
void CdefwordSetupDlg::OnDelete(wxCommandEvent&) {
    const std::vector<int> rows = SelectedRows();
    if (!core_.States(static_cast<int>(rows.size()), IsPasting()).deleteOrCopy) {
        return;
    }
    wxMessageDialog ask(this, WxLiteral("選択中の定義語を削除しますが、よろしいですか？"),
                        WxLiteral("定義語の削除"), wxYES_NO | wxICON_QUESTION);
    platwx::JapaneseButtons(ask);
    if (ask.ShowModal() == wxID_YES) {
        core_.DeleteRows(rows);
        // The remaining rows have moved up, so the view must be rebuilt before row numbers are
        // used again.
        RefreshList();
        if (list_->GetItemCount() > 0) {
            list_->EnsureVisible(0);
        }
    }
    list_->SetFocus();
    UpdateControls();
}

void CdefwordSetupDlg::OnCopy(wxCommandEvent&) {
    const std::vector<int> rows = SelectedRows();
    // With nothing selected the clipboard is not even opened, so its present content stays.
    if (rows.empty() || !wxTheClipboard->Open()) {
        return;
    }
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(WxFromSjis(core_.CopyText(rows))));
    wxTheClipboard->Close();
}

void CdefwordSetupDlg::OnPasteButton(wxCommandEvent&) {
    if (core_.States(0, IsPasting()).paste) {
        OnPaste();
    }
}

// Works as a toggle: during a paste it stops the worker, otherwise it reads the clipboard here and
// starts one. The clipboard is read on the GUI thread; the worker gets only the text and the
// direction.
void CdefwordSetupDlg::OnPaste() {
    if (IsPasting()) {
        StopPaste();
        UpdateControls();
        return;
    }
    // Stays empty when the clipboard cannot be opened or holds no text. The worker then parses an
    // empty text, and the paste ends through OnTimer in the usual way.
    std::string text;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) ||
            wxTheClipboard->IsSupported(wxDF_TEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data)) {
                text = SjisFromWx(data.GetText());
            }
        }
        wxTheClipboard->Close();
    }
    pasteControl_ = std::make_unique<CdefwordRunControl>();
    // The worker keeps this plain pointer, so pasteControl_ may be reset only after the join;
    // StopPaste and OnTimer both keep to that order.
    CdefwordRunControl* control = pasteControl_.get();
    const int direction = core_.GetDirection();
    pasteWorker_ = std::thread([this, control, text = std::move(text), direction] {
        std::vector<CdataDefinedWordRecord> parsed =
            ParseDefwordPasteText(text, direction, *control);
        // Unlike the merge, delivery happens even after a cancel; OnTimer looks at the control
        // before it uses the result.
        std::lock_guard<std::mutex> lock(parsedMutex_);
        parsed_ = std::move(parsed);
        parsedReady_ = true;
    });
    UpdateControls();
    timer_.Start(kSetupPollMilliseconds);
}

// Does no harm when no paste is running. The lock is taken only after the join, because the worker
// needs the same mutex to deliver. The timer may still be running, but its next tick finds
// parsedReady_ false and returns.
void CdefwordSetupDlg::StopPaste() {
    if (pasteControl_ != nullptr) {
        pasteControl_->Cancel();
    }
    if (pasteWorker_.joinable()) {
        pasteWorker_.join();
    }
    pasteControl_.reset();
    std::lock_guard<std::mutex> lock(parsedMutex_);
    parsedReady_ = false;
    parsed_.clear();
}

// Finishes a paste once the worker has delivered, and until then returns at once. The merge runs
// here and not in the worker, because it changes core_ and may open message boxes.
void CdefwordSetupDlg::OnTimer(wxTimerEvent&) {
    std::vector<CdataDefinedWordRecord> parsed;
    {
        // Held only for the move, so that no lock is kept while the merge waits for the user's
        // answers.
        std::lock_guard<std::mutex> lock(parsedMutex_);
        if (!parsedReady_) {
            return;
        }
        parsed = std::move(parsed_);
        parsedReady_ = false;
    }
    timer_.Stop();
    if (pasteWorker_.joinable()) {
        pasteWorker_.join();
    }
    // Read before the control is reset on the next line. A missing control counts as stopped too.
    const bool stopped = pasteControl_ == nullptr || pasteControl_->IsCancelled();
    pasteControl_.reset();
    std::vector<int> pending;
    PasteAsk ask(this);
    if (!stopped &&
        MergeDefwordPaste(core_.GetList(), parsed, core_.GetDirection(), ask, pending) &&
        !pending.empty()) {
        RefreshList();
        // Selects the rows the merge reported, after the view has been rebuilt to contain them.
        SelectRows(pending);
    }
    UpdateControls();
    list_->SetFocus();
}

void CdefwordSetupDlg::OnImport(wxCommandEvent&) {
    if (!core_.States(0, IsPasting()).importTranslations) {
        return;
    }
    wxFileDialog chooser(
        this, WxLiteral("訳振りファイル選択"), wxString(), wxString(),
        WxLiteral("テキスト ファイル (タブ区切り)(*.TSV *.TXT)|*.tsv;*.txt;*.TSV;*.TXT|"
                  "テキスト ファイル (カンマ区切り)(*.CSV *.TXT)|*.csv;*.txt;*.CSV;*.TXT"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (platwx::ShowFileChooser(chooser) != wxID_OK) {
        return;
    }
    const wxString path = chooser.GetPath();
    // The second filter means commas, and so does the .csv ending under either filter: "WORDS.CSV"
    // picked with the TAB filter gives 1, "words.txt" with the same filter gives 0.
    const bool comma = chooser.GetFilterIndex() != 0 || path.Lower().EndsWith(".csv");
    OnImportFile(plat::SjisFromUtf8(path.utf8_string()), comma ? 1 : 0);
}

// Runs the import in two phases, counting the lines and then assigning. The lambdas hold
// references to the local importer, which is sound because Run returns only after the worker has
// been joined. The list of core_ is replaced only on result 0; 1 means the user stopped it, and
// other values are errors.
void CdefwordSetupDlg::OnImportFile(const std::string& path, int separatorKind) {
    CdefwordAssignorWithFile importer(core_.GetList(), path, separatorKind, core_.GetDirection());
    CdefwordProgressDlg progress(
        this, plat::Sjis("訳振り処理"),
        {{plat::Sjis("ファイルを解析中："),
          [&importer](CdefwordRunControl& control) { return importer.CountLines(control); }},
         {plat::Sjis("訳振り処理中："),
          [&importer](CdefwordRunControl& control) { return importer.AssignLines(control); }}});
    const int result = progress.Run();
    if (result == 1) {
        ShowDefwordMessage(this, plat::Sjis("訳振り処理が中断されました。"), wxOK | wxICON_WARNING);
    } else if (result != 0) {
        std::string text = plat::Sjis("訳振り中にエラーが発生しました。");
        // This text is present only in some failures; it is then shown with the path of the file
        // below the general message.
        if (!importer.GetTooLargeText().empty()) {
            text += "\n" + path + "\n" + importer.GetTooLargeText();
        }
        ShowDefwordMessage(this, text, wxOK | wxICON_WARNING);
    } else {
        core_.GetList().CopyFrom(importer.GetList());
        const std::vector<int>& changed = importer.GetChangedIndices();
        RefreshList();
        SelectRows(changed);
        if (list_->GetItemCount() > 0) {
            // SelectRows has scrolled to the first changed row; this brings the view back to the
            // top of the list, while the selection stays.
            list_->EnsureVisible(0);
        }
        const std::string done =
            changed.empty()
                ? plat::Sjis("処理が完了しました。\n訳振りが行われた項目はありません。")
                : plat::Sjis("処理が完了しました。\n") + std::to_string(changed.size()) +
                      plat::Sjis("件の項目に訳振りが行われました。");
        ShowDefwordMessage(this, done, wxOK | wxICON_INFORMATION);
    }
    UpdateControls();
}

void CdefwordSetupDlg::OnExtractButton(wxCommandEvent&) {
    if (link_.prepareExtraction && core_.States(0, IsPasting()).registerWord) {
        OnExtract();
    }
}

// Requires link_.prepareExtraction to be set, which OnExtractButton checks before calling. The
// flow lives on this stack and is used by the worker, which has ended when Run returns.
void CdefwordSetupDlg::OnExtract() {
    CdefwordExtractFlow flow(core_.GetList(), link_.prepareExtraction(), core_.GetDirection());
    CdefwordProgressDlg progress(
        this, plat::Sjis("定義語の抽出"),
        {{plat::Sjis("定義語抽出中："),
          [&flow](CdefwordRunControl& control) { return flow.Extract(control); }}});
    // Outcome turns the worker's result into a message, an offer of a new list, or both; the two
    // are handled independently below.
    const DdefwordExtractOutcome outcome = flow.Outcome(progress.Run());
    if (!outcome.message.empty()) {
        ShowDefwordMessage(this, outcome.message,
                           wxOK | (outcome.warning ? wxICON_WARNING : wxICON_INFORMATION));
    }
    if (outcome.offer) {
        core_.GetList().CopyFrom(flow.GetList());
        RefreshList();
        if (list_->GetItemCount() > 0) {
            list_->EnsureVisible(0);
        }
        ShowDefwordMessage(this, plat::Sjis("抽出処理が完了しました。"), wxOK | wxICON_INFORMATION);
    }
    list_->SetFocus();
    UpdateControls();
}

// Searches for the headword of the topmost selected row. It does nothing without a selection, with
// an empty headword or when the link has no search function, and it shows a message only when the
// search reports no hit.
void CdefwordSetupDlg::OnSearch(wxCommandEvent&) {
    const std::vector<int> rows = SelectedRows();
    const CdataDefinedWordRecord* record =
        rows.empty() ? nullptr : core_.GetList().GetRecordAt(rows.front());
    if (record == nullptr || record->m_strHeadword.empty() || !link_.findInDocument) {
        return;
    }
    if (!link_.findInDocument(record->m_strHeadword)) {
        ShowDefwordMessage(this,
                           plat::Sjis("原文中に \"") + record->m_strHeadword +
                               plat::Sjis("\" は見つかりませんでした。"),
                           wxOK | wxICON_INFORMATION);
    }
}

// Computes the states afresh when the menu opens, by the same rules as UpdateControls, so menu and
// buttons allow the same commands.
void CdefwordSetupDlg::OnContextMenu(wxContextMenuEvent&) {
    const DdefwordSetupStates states =
        core_.States(static_cast<int>(SelectedRows().size()), IsPasting());
    wxMenu menu;
    menu.Append(kIdRegister, WxLiteral("登録(&R)"))->Enable(states.registerWord);
    menu.Append(kIdModify, WxLiteral("変更(&M)"))->Enable(states.modify);
    menu.Append(kIdDelete, WxLiteral("削除(&D)"))->Enable(states.deleteOrCopy);
    menu.Append(kIdCopy, WxLiteral("コピー(&C)"))->Enable(states.deleteOrCopy);
    menu.Append(kIdPaste, WxLiteral("貼り付け(&V)"))->Enable(states.paste);
    // Returns only after the menu has been dismissed, so the menu can live on the stack.
    PopupMenu(&menu);
}

void CdefwordSetupDlg::OnOk(wxCommandEvent&) {
    // A paste still being parsed has not reached core_ yet, and closing now would lose it.
    if (IsPasting()) {
        return;
    }
    // The list and the in-use mark are stored first, so that words_ already holds the new state
    // when the document is marked and ResendToEngine runs.
    words_.GetList().CopyFrom(core_.GetList());
    words_.SetInUse(use_->GetValue() ? 1 : 0);
    if (link_.markModified) {
        link_.markModified();
    }
    words_.ResendToEngine();
    EndModal(wxID_OK);
}

// Stops the paste worker before the loop ends. The edits in core_ are simply not copied to words_.
void CdefwordSetupDlg::OnCancel(wxCommandEvent&) {
    StopPaste();
    EndModal(wxID_CANCEL);
}

// Closing the window counts as Cancel, so the caller gets wxID_CANCEL and words_ stays unchanged.
void CdefwordSetupDlg::OnClose(wxCloseEvent&) {
    StopPaste();
    EndModal(wxID_CANCEL);
}
