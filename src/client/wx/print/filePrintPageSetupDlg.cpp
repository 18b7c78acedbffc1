/*
 * Builds the dialog's controls in code, fills them from a copy of the print settings, and on OK
 * turns them back into a record for ApplyPrintPageSetup to judge. The constructor copies the
 * settings into record_ and Fill shows a record in the controls; Collect goes the other way,
 * starting from record_ again. ApplyOk passes Collect's result on with the paper from the shared
 * printer data, and its outcome decides whether the dialog closes. The printer button works
 * outside this round trip: it writes straight into the caller's wxPrintData.
 */
#include "client/wx/print/filePrintPageSetupDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/wx/print/quorinPrintout.h"
#include "components/msgdesk/msgApi.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::WxLiteral;

// LOGFONT heights are chosen for a screen of this resolution.
constexpr int kScreenDpi = 96;
// Upper end of the millimetre boxes; the lower end is 0, so they take no negative margin. Whether
// the margins fit the paper is left to ApplyOk.
constexpr int kMaxMillimetres = 9999;

// Read in step with kPlaceholderNames: picking the name at an index inserts the text at the same
// index here, so both arrays must keep the same length and order.
const char* const kPlaceholders[] = {"&T", "&f", "&F", "&p", "&P", "&d", "&D",
                                     "&m", "&M", "&u", "&U", "&v", "&V", "|"};
const char* const kPlaceholderNames[] = {
    "タイトル", "ファイル名", "フルパス", "ページ番号",   "総ページ数", "日付",        "日付(和暦)",
    "時刻",     "時刻(2)",    "更新日",   "更新日(和暦)", "更新時刻",   "更新時刻(2)", "区切り(|)"};

wxSpinCtrl* Millimetres(wxWindow* parent) {
    return new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(130, -1),
                          wxSP_ARROW_KEYS, 0, kMaxMillimetres, 0);
}

}  // namespace

// The toolkit's dialog edits its own copy of the data, so a cancel leaves *printData untouched. On
// OK only the print data is copied back; margins set in that dialog are dropped, since this
// program keeps its own.
bool RunPrinterSetup(wxWindow* parent, wxPrintData* printData) {
    wxPageSetupDialogData data(*printData);
    wxPageSetupDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *printData = dialog.GetPageSetupDialogData().GetPrintData();
    return true;
}

CfilePrintPageSetupDlg::CfilePrintPageSetupDlg(CdataAppParam& app, CmsgApi* messages,
                                               wxPrintData& printData, wxWindow* parent)
    : platwx::Dialog(parent, WxLiteral("ページ設定"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      app_(app),
      messages_(messages),
      printData_(printData),
      record_(app.Print()) {
    auto* content = new wxBoxSizer(wxVERTICAL);

    auto* kind = new wxStaticBoxSizer(wxHORIZONTAL, this, WxLiteral("印刷の種類"));
    // wxRB_GROUP on the first button starts the group that the next two join, which makes the
    // three exclude one another. The print type constants serve as indexes into types_, so they
    // must stay within 0 to 2.
    types_[kPrintTwoColumns] =
        new wxRadioButton(kind->GetStaticBox(), wxID_ANY, WxLiteral("対訳(&T)"), wxDefaultPosition,
                          wxDefaultSize, wxRB_GROUP);
    types_[kPrintSourceOnly] =
        new wxRadioButton(kind->GetStaticBox(), wxID_ANY, WxLiteral("原文のみ(&O)"));
    types_[kPrintTranslationOnly] =
        new wxRadioButton(kind->GetStaticBox(), wxID_ANY, WxLiteral("訳文のみ(&D)"));
    for (int t : {kPrintTwoColumns, kPrintSourceOnly, kPrintTranslationOnly}) {
        kind->Add(types_[t], 0, wxALL, Gap());
        // Covers the user's clicks only: SetValue sends no event, which is why Fill calls
        // UpdateNumbers itself.
        types_[t]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateNumbers(); });
    }
    content->Add(kind, 0, wxEXPAND | wxBOTTOM, Gap());

    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    sentenceNumbers_ = new wxCheckBox(this, wxID_ANY, WxLiteral("文番号を描画する(&N)"));
    borders_ = new wxCheckBox(this, wxID_ANY, WxLiteral("境界線を描画する(&E)"));
    checks->Add(sentenceNumbers_, 0, wxALL, Gap());
    checks->Add(borders_, 0, wxALL, Gap());
    content->Add(checks, 0, wxBOTTOM, Gap());

    auto* margins = new wxStaticBoxSizer(wxVERTICAL, this, WxLiteral("余白 (mm)"));
    auto* marginGrid = new wxFlexGridSizer(4, 4, Gap());
    const char* const marginNames[] = {"上(&U):", "下(&B):", "左(&L):", "右(&R):"};
    // The order top, bottom, left, right is fixed by index: Fill, Collect and the focus choice in
    // ApplyOk rely on it. Four columns hold two label and box pairs to a row.
    for (int i = 0; i < 4; ++i) {
        margins_[i] = Millimetres(margins->GetStaticBox());
        marginGrid->Add(
            new wxStaticText(margins->GetStaticBox(), wxID_ANY, WxLiteral(marginNames[i])), 0,
            wxALIGN_CENTER_VERTICAL);
        marginGrid->Add(margins_[i]);
    }
    margins->Add(marginGrid, 0, wxALL, Gap());
    content->Add(margins, 0, wxEXPAND | wxBOTTOM, Gap());

    auto* texts = new wxStaticBoxSizer(wxVERTICAL, this, WxLiteral("ヘッダーとフッター"));
    auto* textGrid = new wxFlexGridSizer(3, 4, Gap());
    textGrid->AddGrowableCol(1);
    wxWindow* box = texts->GetStaticBox();
    // Adds one row of label, edit and menu button, and stores the edit through the member's
    // address. The click handler outlives this constructor, so it captures the edit and the button
    // by value, not the local references.
    auto addText = [&](const char* label, wxTextCtrl** edit) {
        *edit = new wxTextCtrl(box, wxID_ANY);
        auto* menu = new wxButton(box, wxID_ANY, WxLiteral(">>"), wxDefaultPosition,
                                  FromDIP(wxSize(44, -1)));
        menu->SetToolTip(WxLiteral("差し込む項目"));
        wxTextCtrl* target = *edit;
        platwx::BindAfterClick(*menu, menu->GetId(),
                               [this, target, menu] { ShowPlaceholders(target, menu); });
        textGrid->Add(new wxStaticText(box, wxID_ANY, WxLiteral(label)), 0,
                      wxALIGN_CENTER_VERTICAL);
        textGrid->Add(*edit, 1, wxEXPAND);
        textGrid->Add(menu);
    };
    addText("ヘッダー(&H):", &header_);
    addText("フッター(&F):", &footer_);
    texts->Add(textGrid, 0, wxEXPAND | wxALL, Gap());
    auto* spaces = new wxBoxSizer(wxHORIZONTAL);
    headerSpace_ = Millimetres(box);
    footerSpace_ = Millimetres(box);
    spaces->Add(new wxStaticText(box, wxID_ANY, WxLiteral("ヘッダーの下 (mm):")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    spaces->Add(headerSpace_, 0, wxRIGHT, 2 * Gap());
    spaces->Add(new wxStaticText(box, wxID_ANY, WxLiteral("フッターの上 (mm):")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    spaces->Add(footerSpace_);
    texts->Add(spaces, 0, wxALL, Gap());
    auto* font = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString faces;
    for (const wxString& name : wxFontEnumerator::GetFacenames()) {
        // Windows lists the vertical-writing variants of its faces with a leading "@"; they are
        // left out of the choice.
        if (!name.StartsWith("@")) {
            faces.Add(name);
        }
    }
    faces.Sort();
    // Without wxCB_READONLY the box also takes typed text, so Collect has to check the face
    // against the list.
    face_ = new wxComboBox(box, wxID_ANY, wxEmptyString, wxDefaultPosition,
                           FromDIP(wxSize(220, -1)), faces);
    size_ =
        new wxComboBox(box, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(80, -1)));
    FillSizes();
    font->Add(new wxStaticText(box, wxID_ANY, WxLiteral("フォント(&A):")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    font->Add(face_, 1, wxRIGHT, Gap());
    font->Add(new wxStaticText(box, wxID_ANY, WxLiteral("サイズ(&Z):")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    font->Add(size_);
    texts->Add(font, 0, wxEXPAND | wxALL, Gap());
    content->Add(texts, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* printer = new wxButton(this, wxID_ANY, WxLiteral("プリンタの設定(&P)..."));
    auto* reset = new wxButton(this, wxID_ANY, WxLiteral("リセット(&X)"));
    buttons->Add(printer, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    buttons->Add(reset, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    SetContent(content, buttons);

    // The flag is set on a confirmed printer dialog and not cleared again, so ApplyOk can report a
    // printer change even when no control of this dialog was touched.
    platwx::BindAfterClick(*printer, printer->GetId(), [this] {
        if (RunPrinterSetup(this, &printData_)) {
            printerChanged_ = true;
        }
    });
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The defaults go into a copy and from there into the controls. record_ stays as it was,
        // and the values shown are gathered by Collect when OK is pressed.
        CdataPrintInfo defaults = record_;
        app_.LoadDefaultPrint(&defaults);
        Fill(defaults);
    });
    // The event is not skipped, so the toolkit's own OK handling does not close the dialog: after
    // a refused outcome it stays open for correction. An unchanged record ends as wxID_CANCEL, so
    // the caller sees wxID_OK only when something was stored.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            const EprintSetupOutcome outcome = ApplyOk();
            if (outcome == EprintSetupOutcome::kStored) {
                EndModal(wxID_OK);
            } else if (outcome == EprintSetupOutcome::kUnchanged) {
                EndModal(wxID_CANCEL);
            }
        },
        wxID_OK);
    // Must come last, because Fill writes to the controls created above.
    Fill(record_);
}

void CfilePrintPageSetupDlg::FillSizes() {
    size_->Clear();
    for (int points : kPrintFontSizes) {
        size_->Append(wxString::Format("%d", points));
    }
}

// Shows a record without altering record_, so it serves both the opening state and the reset.
void CfilePrintPageSetupDlg::Fill(const CdataPrintInfo& r) {
    // A stored type outside 0 to 2 would index past types_; a value such as 5 therefore shows as
    // two columns.
    const int type = r.m_nType >= 0 && r.m_nType <= 2 ? r.m_nType : kPrintTwoColumns;
    types_[type]->SetValue(true);
    sentenceNumbers_->SetValue(r.m_nSentNum != 0);
    borders_->SetValue(r.m_nBorder != 0);
    const int values[4] = {r.m_nMarginTop, r.m_nMarginBottom, r.m_nMarginLeft, r.m_nMarginRight};
    for (int i = 0; i < 4; ++i) {
        margins_[i]->SetValue(values[i]);
    }
    header_->ChangeValue(plat::WxFromSjis(r.m_strHeader));
    footer_->ChangeValue(plat::WxFromSjis(r.m_strFooter));
    headerSpace_->SetValue(r.m_nHeaderSpace);
    footerSpace_->SetValue(r.m_nFooterSpace);
    // A face name that fills the whole array has no terminating null, so strnlen bounds the read
    // at LF_FACESIZE.
    face_->SetValue(plat::WxFromSjis(
        std::string_view(r.m_lfFont.lfFaceName, strnlen(r.m_lfFont.lfFaceName, LF_FACESIZE))));
    size_->SetValue(wxString::Format("%d", PrintFontSizeOfHeight(r.m_lfFont.lfHeight, kScreenDpi)));
    UpdateNumbers();
}

// Sentence numbers can be chosen only for the two-column print. Disabling keeps the tick, so it is
// back when the user returns to that type, and Collect stores it either way.
void CfilePrintPageSetupDlg::UpdateNumbers() {
    sentenceNumbers_->Enable(types_[kPrintTwoColumns]->GetValue());
}

// Starts from record_ so that fields without a control here keep their values.
CdataPrintInfo CfilePrintPageSetupDlg::Collect() const {
    CdataPrintInfo r = record_;
    for (int t : {kPrintTwoColumns, kPrintSourceOnly, kPrintTranslationOnly}) {
        if (types_[t]->GetValue()) {
            r.m_nType = t;
        }
    }
    r.m_nSentNum = sentenceNumbers_->GetValue() ? 1 : 0;
    r.m_nBorder = borders_->GetValue() ? 1 : 0;
    r.m_nMarginTop = margins_[0]->GetValue();
    r.m_nMarginBottom = margins_[1]->GetValue();
    r.m_nMarginLeft = margins_[2]->GetValue();
    r.m_nMarginRight = margins_[3]->GetValue();
    r.m_strHeader = plat::SjisFromWx(header_->GetValue());
    r.m_strFooter = plat::SjisFromWx(footer_->GetValue());
    r.m_nHeaderSpace = headerSpace_->GetValue();
    r.m_nFooterSpace = footerSpace_->GetValue();
    // The face is taken when the list holds a face that begins with it.
    const wxString typed = face_->GetValue();
    // An empty text is a prefix of every name and would match the first one, so it is ruled out
    // beforehand. The record's face then stays, as it does when no listed face matches.
    if (!typed.empty()) {
        for (const wxString& name : face_->GetStrings()) {
            if (name.Lower().StartsWith(typed.Lower())) {
                SetFaceName(r.m_lfFont, plat::SjisFromWx(typed));
                break;
            }
        }
    }
    // The size is handed over as text because the box is editable and may hold something that is
    // not in its list.
    r.m_lfFont.lfHeight =
        PrintFontHeightOfSize(size_->GetValue().utf8_string(), kScreenDpi, r.m_lfFont.lfHeight);
    return r;
}

void CfilePrintPageSetupDlg::ShowPlaceholders(wxTextCtrl* edit, wxWindow* button) {
    wxMenu menu;
    for (size_t i = 0; i < std::size(kPlaceholders); ++i) {
        // Menu identifiers start just above the toolkit's reserved range, and the index is got
        // back by subtracting the same base: wxID_HIGHEST + 4 gives index 3, which inserts "&p".
        menu.Append(static_cast<int>(wxID_HIGHEST + 1 + i),
                    WxLiteral(kPlaceholderNames[i]) + "\t" + WxLiteral(kPlaceholders[i]));
    }
    const int chosen = GetPopupMenuSelectionFromUser(menu, button->GetPosition());
    const int index = chosen - (wxID_HIGHEST + 1);
    // A menu closed without a choice returns wxID_NONE, which is negative; the index falls below 0
    // and the edit is left alone.
    if (index >= 0 && index < static_cast<int>(std::size(kPlaceholders))) {
        // Replaces the selection, with undo, as typing would.
        edit->WriteText(WxLiteral(kPlaceholders[index]));
        edit->SetFocus();
    }
}

// Leaves closing the dialog to the OK handler, so it can be called by itself. Without a message
// component the outcome and the focus change are the same; only the message is missing.
EprintSetupOutcome CfilePrintPageSetupDlg::ApplyOk() {
    DdataPrinterPage page;
    page.known = printData_.IsOk();
    const wxSize paper = PrintPaperMm(printData_);
    page.widthMm = paper.GetWidth();
    page.heightMm = paper.GetHeight();
    // The page is described in the job's 300 dpi units, the ones the layout uses, not in the
    // printer's own resolution.
    page.dpiX = kPrintDpi;
    page.dpiY = kPrintDpi;
    const EprintSetupOutcome outcome =
        ApplyPrintPageSetup(app_.Print(), Collect(), printerChanged_, page);
    switch (outcome) {
        case EprintSetupOutcome::kStored:
        case EprintSetupOutcome::kUnchanged:
            break;
        case EprintSetupOutcome::kMarginsWide:
        case EprintSetupOutcome::kMarginsHigh:
            // Index 2 is the left margin and 0 the top one: the first box of the pair that is too
            // wide or too high takes the focus.
            margins_[outcome == EprintSetupOutcome::kMarginsWide ? 2 : 0]->SetFocus();
            if (messages_ != nullptr) {
                messages_->Display(kMsgStyleFailure, 40702);
            }
            break;
        case EprintSetupOutcome::kNoPrinter:
            if (messages_ != nullptr) {
                messages_->Display(kMsgStyleFailure,
                                   plat::Sjis("既定のプリンタが見つかりません。"
                                              "プリンタの設定を確認してください。"));
            }
            break;
    }
    return outcome;
}
