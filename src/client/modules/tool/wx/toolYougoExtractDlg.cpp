/*
 * Runs the term extraction on the user interface thread, one sentence at a time, and shows the
 * records as they grow. OnStart resets the extractor and queues Run, which calls Step for each
 * sentence and yields between steps so that the same button can stop it. The flag running_ links
 * them: OnStart sets or clears it, Run loops on it, UpdateControls derives the state of the
 * buttons from it and OnClose refuses to close while it is set. The list, the text output and the
 * bookmarks all read the one record list that the extractor owns, so they are offered only between
 * runs.
 */
#include "client/modules/tool/wx/toolYougoExtractDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/tool/wx/toolYougoExtractBookmarkDlg.h"
#include "client/modules/tool/yougo/toolYougoTextOutput.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/saveFailureText.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Section and key under which the constructor loads the filter and the destructor saves it.
// Changing either loses the choice users have stored.
constexpr char kDialogName[] = "toolYougoExtractDlg";
constexpr char kFilterKey[] = "ExtractType";

}  // namespace

// The records as rows: row i is record i.
class CtoolYougoExtractDlg::CList : public wxListCtrl {
  public:
    // The list holds no texts of its own. It keeps a reference to the extractor's records and
    // formats a cell when the control asks for it, so Reload has to follow a change to the
    // records.
    CList(wxWindow* parent, const CyougoExtractRecordList& records)
        : wxListCtrl(parent, kIdList, wxDefaultPosition,
                     wxSize(parent->FromDIP(640), parent->FromDIP(260)),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
          records_(records) {
        for (int i = 0; i < kYougoColumns; ++i) {
            InsertColumn(i, plat::WxLiteral(YougoColumnTitlesUtf8()[i]),
                         i == 5 ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT);
        }
        // Bound after the columns exist, because OnSize reads the width of column 0.
        Bind(wxEVT_SIZE, &CList::OnSize, this);
    }
    void Reload() {
        // The repaint is asked for as well, since the records can differ while their number stays
        // the same.
        SetItemCount(records_.GetCount());
        Refresh();
    }

  private:
    wxString OnGetItemText(long item, long column) const override {
        // The control's item count lags behind the records until Reload runs, for example just
        // after Start has cleared them, so a row that no longer exists gives an empty text.
        if (item < 0 || item >= records_.GetCount() || column < 0 || column >= kYougoColumns) {
            return wxString();
        }
        return plat::WxFromSjis(YougoRowTexts(records_.GetAt(static_cast<int>(item)))[column]);
    }
    void OnSize(wxSizeEvent& event) {
        // Only a change is applied: a new width that brings or takes a
        // scroll bar sizes the list again.
        const int width = GetClientSize().GetWidth();
        // Widths are shares in 48ths of the client width: a share of 8 in 960 pixels gives 160.
        // Column 0 stands for all of them in the test, as they are set together.
        if (width > 0 && GetColumnWidth(0) != width * YougoColumnWidths()[0] / 48) {
            for (int i = 0; i < kYougoColumns; ++i) {
                SetColumnWidth(i, width * YougoColumnWidths()[i] / 48);
            }
        }
        // Passes the event on, so that the control still does its own resizing work.
        event.Skip();
    }

    const CyougoExtractRecordList& records_;
};

// The extractor takes its dictionaries from document_, not from the parameter, which has been
// moved from by then; document_ must therefore stay declared before extractor_. app may be null,
// and then the filter is neither loaded nor saved.
CtoolYougoExtractDlg::CtoolYougoExtractDlg(wxWindow* parent, DtoolYougoDocument document,
                                           CdataAppParam* app)
    : platwx::Dialog(parent, plat::WxLiteral("用語抽出"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      document_(std::move(document)),
      app_(app),
      extractor_(document_.dictionaries, document_.japaneseToEnglish, &MsgApiOrMainFrame(nullptr)) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("文書名：")), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* documentName = new wxStaticText(this, kIdDocumentName, wxEmptyString);
    // SetLabelText shows an ampersand in the title as it is, where SetLabel would take it for a
    // mnemonic.
    documentName->SetLabelText(document_.name.empty() ? plat::WxLiteral("名称未確定")
                                                      : plat::WxFromSjis(document_.name));
    head->Add(documentName, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, Gap());
    filterLabel_ = new wxStaticText(this, kIdFilterLabel, plat::WxLiteral("抽出項目(&I)："));
    head->Add(filterLabel_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2 * Gap());
    filter_ = new wxChoice(this, kIdFilter);
    // The index of the selected item is passed to the extractor as the filter, so the order here
    // must follow the values from kYougoAll to kYougoNoTranslation.
    for (const char* item : {"すべての候補", "用語に一致", "用語に不一致", "訳語なし"}) {
        filter_->Append(plat::WxLiteral(item));
    }
    head->Add(filter_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, Gap());
    content->Add(head, 0, wxEXPAND | wxBOTTOM, Margin());

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    list_ = new CList(this, extractor_.GetRecords());
    body->Add(list_, 1, wxEXPAND);
    auto* side = new wxBoxSizer(wxVERTICAL);
    start_ = new wxButton(this, wxID_OK, plat::WxLiteral("抽出(&E)"));
    output_ = new wxButton(this, kIdTextOutput, plat::WxLiteral("テキスト出力(&T)"));
    bookmark_ = new wxButton(this, kIdBookmark, plat::WxLiteral("ブックマーク(&B)"));
    close_ = new wxButton(this, wxID_CANCEL, plat::WxLiteral("閉じる"));
    for (wxButton* b : {start_, output_, bookmark_}) {
        side->Add(b, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    side->AddStretchSpacer();
    side->Add(close_, 0, wxEXPAND);
    body->Add(side, 0, wxEXPAND | wxLEFT, Margin());
    content->Add(body, 1, wxEXPAND | wxBOTTOM, Margin());

    auto* foot = new wxBoxSizer(wxHORIZONTAL);
    positionLabel_ = new wxStaticText(this, kIdPositionLabel, plat::WxLiteral("文番号："));
    position_ = new wxStaticText(this, kIdPosition, wxEmptyString, wxDefaultPosition,
                                 wxSize(FromDIP(100), -1));
    progress_ = new wxGauge(this, kIdProgress, 1);
    foot->Add(positionLabel_, 0, wxALIGN_CENTER_VERTICAL);
    foot->Add(position_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, Gap());
    foot->Add(progress_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, Gap());
    content->Add(foot, 0, wxEXPAND);
    SetContent(content, nullptr);
    CentreOnParent();

    CdataNBase* store = document_.store ? document_.store() : nullptr;
    // At least 1, so that an empty document or a missing store does not give the gauge a range of
    // zero.
    progress_->SetRange(std::max(store != nullptr ? store->GetSentCount() : 0, 1));
    progress_->SetValue(0);
    int filter = kYougoAll;
    if (app_ != nullptr) {
        app_->LoadDialogInt(kDialogName, kFilterKey, &filter, kYougoAll);
    }
    // A stored value outside the known filters falls back to all candidates, so the choice always
    // has a selection to hand to Start.
    filter_->SetSelection(filter >= kYougoAll && filter <= kYougoNoTranslation ? filter
                                                                               : kYougoAll);
    start_->SetDefault();
    start_->SetFocus();
    UpdateControls();

    // The start button carries wxID_OK to act as the default button. OnStart does not skip the
    // event, which keeps the standard OK handling from closing the dialog.
    Bind(wxEVT_BUTTON, &CtoolYougoExtractDlg::OnStart, this, wxID_OK);
    platwx::BindAfterClick(*this, kIdTextOutput, [this] { OnTextOutput(); });
    platwx::BindAfterClick(*this, kIdBookmark, [this] { OnBookmark(); });
    Bind(wxEVT_CLOSE_WINDOW, &CtoolYougoExtractDlg::OnClose, this);
}

CtoolYougoExtractDlg::~CtoolYougoExtractDlg() {
    // The choice control is a child window, destroyed only later by the base class, so its
    // selection can still be read here.
    if (app_ != nullptr) {
        app_->SaveDialogInt(kDialogName, kFilterKey, filter_->GetSelection());
    }
}

// Called after each change of running_ that starts or ends a run. A stop request alone does not
// come here: the controls stay as they are until Run has left its loop.
void CtoolYougoExtractDlg::UpdateControls() {
    start_->SetLabel(plat::WxLiteral(running_ ? "中止(&E)" : "抽出(&E)"));
    for (wxWindow* w : std::initializer_list<wxWindow*>{progress_, positionLabel_, position_}) {
        w->Show(running_);
    }
    // Output and bookmarks walk the record list, which Run is still changing during a run.
    const bool results = !running_ && !extractor_.GetRecords().IsEmpty();
    output_->Enable(results);
    bookmark_->Enable(results);
    for (wxWindow* w : std::initializer_list<wxWindow*>{close_, filter_, filterLabel_}) {
        w->Enable(!running_);
    }
    // Showing or hiding the progress row changes what the sizers have to place.
    Layout();
}

void CtoolYougoExtractDlg::ShowProgress() {
    // The step that ends a full run moves the counter one past the last sentence: with 10
    // sentences it reaches 11, and 10 is shown.
    const int counter = std::min(extractor_.GetCounter(), extractor_.GetSentenceCount());
    progress_->SetValue(std::min(counter, progress_->GetRange()));
    position_->SetLabel(wxString::Format("%d / %d", counter, progress_->GetRange()));
}

void CtoolYougoExtractDlg::OnStart(wxCommandEvent&) {
    if (running_) {
        // The run stops after the sentence it is reading.
        running_ = false;
        // Run is still on the stack at this point. A second press would set running_ again and
        // start another run inside the first, so the button stays disabled until Run has finished.
        start_->Disable();
        return;
    }
    running_ = true;
    CdataNBase* store = document_.store ? document_.store() : nullptr;
    const int count = store != nullptr ? store->GetSentCount() : 0;
    // The store is asked again, because the count taken when the dialog opened may no longer hold.
    progress_->SetRange(std::max(count, 1));
    extractor_.Start(count, filter_->GetSelection());
    // Start has emptied the records, so the rows of the previous run go before the new one begins.
    list_->Reload();
    UpdateControls();
    ShowProgress();
    // Queued rather than called, so that the click is fully handled before the long loop begins.
    CallAfter(&CtoolYougoExtractDlg::Run);
}

void CtoolYougoExtractDlg::Run() {
    bool hadStore = false;
    // Each round fetches store and engine anew, because the Yield below handles other events and a
    // pointer kept across it might no longer be valid. A press of the stop button arrives in that
    // same Yield and ends the loop at this test.
    while (running_) {
        CdataNBase* store = document_.store ? document_.store() : nullptr;
        CmtBridgeBase* engine = document_.engine ? document_.engine() : nullptr;
        hadStore = store != nullptr;
        const int before = extractor_.GetRecords().GetCount();
        const bool more = extractor_.Step(store, engine);
        ShowProgress();
        // The list is repainted only when a record was added. A further occurrence of a known term
        // leaves the count unchanged, and the last step reloads in any case.
        if (extractor_.GetRecords().GetCount() != before || !more) {
            list_->Reload();
        }
        if (!more) {
            break;
        }
        // The window stays responsive, and the stop button can be pressed.
        wxTheApp->Yield(true);
    }
    // hadStore tells whether the last step still had a document; without one the style is -1 and
    // the run ends silently.
    const auto [style, text] = extractor_.FinishMessage(hadStore);
    // The flag is cleared before UpdateControls reads it, and the controls are back in place
    // before the message is shown.
    running_ = false;
    start_->Enable();
    UpdateControls();
    list_->Reload();
    if (style >= 0) {
        MsgApiOrMainFrame(nullptr).Display(static_cast<unsigned>(style), text);
    }
}

void CtoolYougoExtractDlg::OnTextOutput() {
    const std::string proposed =
        YougoOutputName(document_.name.empty() ? plat::Sjis("名称未確定") : document_.name);
    wxFileDialog chooser(this, plat::WxLiteral("テキスト出力"), plat::WxFromSjis(document_.folder),
                         plat::WxFromSjis(proposed),
                         plat::WxLiteral("テキスト ファイル (タブ区切り)(*.TSV *.TXT)|*.tsv;*.txt"),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK) {
        return;
    }
    wxString path = chooser.GetPath();
    if (!path.Lower().EndsWith(".tsv") && !path.Lower().EndsWith(".txt")) {
        path += ".tsv";
    }
    const std::string file = plat::SjisFromUtf8(path.utf8_string());
    CmsgApi& msg = MsgApiOrMainFrame(nullptr);
    // Zero means the file was written; any other value is turned into the reason shown to the
    // user.
    const int error = WriteYougoTsv(file, extractor_.GetRecords());
    if (error != 0) {
        msg.Display(kMsgStyleWarning, plat::Sjis("テキスト出力時にエラーが発生しました。\n%s\n%s"),
                    file, plat::SaveFailureText(error));
        return;
    }
    msg.Display(kMsgStyleQuestion,
                plat::Sjis("テキスト出力が完了しました。\r\n%s をメモ帳で開きますか?"), file);
    if (msg.GetResultCode() == kMsgAnswerYes) {
        wxLaunchDefaultApplication(path);
    }
}

void CtoolYougoExtractDlg::OnBookmark() {
    CdataNBase* store = document_.store ? document_.store() : nullptr;
    // The store is checked again at the click, since the document may have gone since the
    // extraction.
    if (store == nullptr || extractor_.GetRecords().IsEmpty()) {
        return;
    }
    // The dialog works on references to the store and the records, which is enough because
    // ShowModal returns before either leaves this scope.
    CtoolYougoExtractBookmarkDlg dialog(this, *store, extractor_.GetRecords(), document_.redraw);
    dialog.ShowModal();
}

void CtoolYougoExtractDlg::OnClose(wxCloseEvent& event) {
    // While running_ is set, Run is below this call on the stack and goes on using the dialog's
    // members. A close that cannot be vetoed goes through.
    if (running_ && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
