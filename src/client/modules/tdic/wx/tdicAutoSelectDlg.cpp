/*
 * Lays out the auto-selection dialog and carries values between its controls and core_. InitDialog
 * runs before the controls are made, as they take their first values from the core. OnAnalyse
 * hands the range and the limit to core_.Analyse, after which showRows brings the grid, the Apply
 * button and the status text into line with the core. The grid reads the rows through
 * CtdicGridTable, and a tick goes straight back to the core, so there is no second copy to keep in
 * step. OnApply closes the dialog only when the core accepts the set-up.
 */
#include "client/modules/tdic/wx/tdicAutoSelectDlg.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Grid columns after the row labels, and their widths in character units.
enum Column { kColCheck, kColName, kColPath, kColBase, kColKey, kColCount };
constexpr int kColumnUnits[kColCount] = {3, 20, 40, 10, 5};
constexpr int kRowLabelUnits = 3;

// The text goes in as the argument of "%s", so a percent sign inside it is shown as it is and not
// read as a format.
void ShowMessage(const std::string& text) {
    MsgApiOrMainFrame(nullptr).Display(kMsgStyleWarning, "%s", text);
}

}  // namespace

// The grid's view of the core's rows: it keeps no copy of them.
class CtdicGridTable : public wxGridTableBase {
  public:
    // The table holds a reference, so the core has to stay alive for as long as the grid asks for
    // cells.
    explicit CtdicGridTable(CtdicAutoSelectDlgCore& core) : core_(core) {}

    int GetNumberRows() override { return static_cast<int>(core_.Rows().size()); }
    int GetNumberCols() override { return kColCount; }
    wxString GetColLabelValue(int col) override {
        static const char* const kLabels[kColCount] = {"", "辞書名", "場所", "ベース", "キー"};
        return plat::WxLiteral(kLabels[col]);
    }
    wxString GetRowLabelValue(int) override { return wxString(); }
    // The type picks the grid's renderer and editor: a check box for the tick column, plain text
    // for the others.
    wxString GetTypeName(int, int col) override {
        return col == kColCheck ? wxGRID_VALUE_BOOL : wxGRID_VALUE_STRING;
    }
    // Only a column's own type is accepted, which steers the grid to the bool functions for ticks
    // and to GetValue for the rest.
    bool CanGetValueAs(int row, int col, const wxString& type) override {
        return type == GetTypeName(row, col);
    }
    bool CanSetValueAs(int row, int col, const wxString& type) override {
        return CanGetValueAs(row, col, type);
    }
    // The column can be ignored because kColCheck is the only one whose type is bool.
    bool GetValueAsBool(int row, int) override { return rowAt(row).checked; }
    void SetValueAsBool(int row, int, bool value) override {
        core_.SetChecked(static_cast<size_t>(row), value);
    }
    wxString GetValue(int row, int col) override {
        const DtdicGridRow& r = rowAt(row);
        switch (col) {
            case kColCheck:
                // A tick as text is "1" or empty. SetValue reads it back the same way and also
                // takes "0" as unticked.
                return r.checked ? "1" : "";
            case kColName:
                return plat::WxFromSjis(r.name);
            case kColPath:
                return plat::WxFromSjis(r.path);
            case kColBase:
                return plat::WxFromSjis(r.base);
            default:
                return wxString::Format("%d", r.key);
        }
    }
    void SetValue(int row, int col, const wxString& value) override {
        // Text for another column is dropped, since the core's rows are changed here by their tick
        // alone.
        if (col == kColCheck) {
            SetValueAsBool(row, col, !value.empty() && value != "0");
        }
    }
    // wxGrid lets long text run over into an empty neighbour. With no cell counted as empty, a
    // long name or path is cut at its own edge.
    bool IsEmptyCell(int, int) override { return false; }

    // Gives a new attribute on each call, and the reference passes to the caller, which releases
    // it. Nothing is cached, so the colours follow the core's state at the next redraw.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override {
        auto* attr = new wxGridCellAttr;
        const bool editable = core_.IsEditable();
        // The highlight is limited to the name cell and is given up while the core is not
        // editable, when the whole row is grey.
        const bool highlight = editable && col == kColName && rowAt(row).highlighted;
        attr->SetTextColour(wxSystemSettings::GetColour(
            highlight ? wxSYS_COLOUR_HIGHLIGHTTEXT
                      : (editable ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT)));
        attr->SetBackgroundColour(wxSystemSettings::GetColour(
            highlight ? wxSYS_COLOUR_HIGHLIGHT
                      : (editable ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_BTNFACE)));
        // A cell can be edited only in the tick column, and there only while the core allows it.
        attr->SetReadOnly(col != kColCheck || !editable);
        if (col == kColCheck) {
            attr->SetAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
        }
        return attr;
    }

    // Tells the grid that the number of rows changed from before.
    void Resync(int before) {
        // The new count comes from the core, while before is the count the grid still believes in.
        // Equal counts need no message, even if the rows themselves differ; repainting is left to
        // the caller.
        const int now = GetNumberRows();
        if (GetView() == nullptr || now == before) {
            return;
        }
        // From 3 rows to 5, the message says 2 were appended. From 5 to 2, it says 3 were deleted
        // starting at row 2. The grid only has to end with the right count, as it reads the
        // contents anew.
        if (now > before) {
            wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, now - before);
            GetView()->ProcessTableMessage(message);
        } else {
            wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, now, before - now);
            GetView()->ProcessTableMessage(message);
        }
    }

  private:
    const DtdicGridRow& rowAt(int row) const { return core_.Rows()[static_cast<size_t>(row)]; }

    CtdicAutoSelectDlgCore& core_;
};

// core_ is built on sentences_, so sentences_ has to stay declared before it in the class.
CtdicAutoSelectDlg::CtdicAutoSelectDlg(wxWindow* parent, CeditNEditBase& editor,
                                       DdataDocParamDictInfo& setup, std::uint32_t techColor,
                                       std::string systemFolder, CdataAppParam* appParam)
    : platwx::Dialog(parent, plat::WxLiteral("専門語辞書自動選択"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      sentences_(editor),
      core_(sentences_, setup, techColor, std::move(systemFolder), appParam) {
    const std::string status = core_.InitDialog();

    auto spin = [this](int id, int value) {
        // A range of a few digits keeps the toolkit's field narrow; values
        // outside the document are still typed and refused by the check.
        return new wxSpinCtrl(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, -9999, 999999, value);
    };
    auto* range = new wxBoxSizer(wxHORIZONTAL);
    auto field = [this, range](const char* label, wxSpinCtrl* control, const char* unit) {
        range->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(label)), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
        range->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        range->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(unit)), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, Gap());
        range->AddSpacer(Gap());
    };
    start_ = spin(kTdicIdStart, core_.GetStart());
    end_ = spin(kTdicIdEnd, core_.GetEnd());
    limit_ = spin(kTdicIdLimit, core_.GetLimit());
    field("開始(&B)", start_, "文");
    field("終了(&E)", end_, "文");
    field("制限時間(&T)", limit_, "秒");
    range->AddStretchSpacer();
    range->Add(new wxButton(this, kTdicIdAnalyse, plat::WxLiteral("解析(&A)")), 0,
               wxALIGN_CENTER_VERTICAL);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("辞書一覧(&L)"));
    grid_ =
        new wxGrid(box->GetStaticBox(), kTdicIdGrid, wxDefaultPosition, FromDIP(wxSize(560, 200)));
    grid_->SetName("DicSelList");
    table_ = new CtdicGridTable(core_);
    // The true hands the table over to the grid, which deletes it. table_ is kept only for calling
    // Resync and must not be deleted here.
    grid_->SetTable(table_, true, wxGrid::wxGridSelectRows);
    const int unit = grid_->GetCharWidth();
    grid_->SetRowLabelSize(kRowLabelUnits * unit);
    for (int col = 0; col < kColCount; ++col) {
        // Units become pixels by the grid's character width: at 8 pixels a character, the path
        // column of 40 units is 320 wide.
        grid_->SetColSize(col, kColumnUnits[col] * unit);
    }
    // These two are hidden, not left out, so the grid's column numbers keep matching the Column
    // enum.
    grid_->HideCol(kColBase);
    grid_->HideCol(kColKey);
    grid_->DisableDragRowSize();
    grid_->EnableGridLines(true);
    box->Add(grid_, 1, wxEXPAND | wxALL, Gap());

    status_ = new wxTextCtrl(this, kTdicIdStatus, plat::WxFromSjis(status), wxDefaultPosition,
                             FromDIP(wxSize(-1, 64)), wxTE_MULTILINE | wxTE_READONLY);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* apply = new wxButton(this, kTdicIdApply, plat::WxLiteral("設定(&S)"));
    // Stays disabled until showRows asks the core whether there is something to apply.
    apply->Disable();
    buttons->Add(apply, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    buttons->Add(ButtonRow(platwx::kButtonCancel, wxString(), plat::WxLiteral("キャンセル(&C)")));

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(range, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(box, 1, wxEXPAND | wxBOTTOM, Margin());
    content->Add(status_, 0, wxEXPAND);
    SetContent(content, buttons);

    platwx::BindAfterClick(*this, kTdicIdAnalyse, [this] { OnAnalyse(); });
    platwx::BindAfterClick(*this, kTdicIdApply, [this] { OnApply(); });
}

CtdicAutoSelectDlg::~CtdicAutoSelectDlg() = default;

void CtdicAutoSelectDlg::showRows() {
    // The grid's own row count is still the old one here, which is what Resync needs. It must come
    // before the refresh, so that the grid does not ask for rows that are gone.
    table_->Resync(grid_->GetNumberRows());
    grid_->ForceRefresh();
    FindWindow(kTdicIdApply)->Enable(core_.CanApply());
    status_->SetValue(plat::WxFromSjis(core_.GetStatus()));
}

void CtdicAutoSelectDlg::OnAnalyse() {
    DtdicAnalysis result;
    {
        // The inner block ends the busy cursor before a message can appear.
        wxBusyCursor wait;
        result = core_.Analyse(start_->GetValue(), end_->GetValue(), limit_->GetValue());
    }
    // Read back so that the field shows the limit the core holds, should it differ from the one
    // typed.
    limit_->SetValue(core_.GetLimit());
    showRows();
    if (!result.message.empty()) {
        ShowMessage(result.message);
    }
    if (result.focus != 0) {
        // The focus value is a control id, with 0 for none. The cast is unchecked, so the id has
        // to be that of a spin control.
        auto* control = static_cast<wxSpinCtrl*>(FindWindow(result.focus));
        control->SetFocus();
        // -1, -1 selects the whole text, ready to be typed over.
        control->SetSelection(-1, -1);
        return;
    }
    if (result.outcome == DtdicAnalysis::kFound && grid_->GetNumberRows() > 0) {
        // The grid cursor is left on the first tick, but the keyboard focus ends on the Apply
        // button, as the last SetFocus decides.
        grid_->SetGridCursor(0, kColCheck);
        grid_->SetFocus();
        FindWindow(kTdicIdApply)->SetFocus();
    }
}

void CtdicAutoSelectDlg::OnApply() {
    std::string message;
    // A refused set-up leaves the dialog open and unchanged, so the user can correct it and apply
    // again.
    if (!core_.CheckSetup(&message)) {
        ShowMessage(message);
        return;
    }
    core_.Apply();
    EndModal(wxID_OK);
}
