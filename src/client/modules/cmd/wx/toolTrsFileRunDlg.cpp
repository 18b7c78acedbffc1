/*
 * Builds the batch translation window and keeps it in step with the core, which holds the file
 * list, the selection and the options. User changes go to the core first, and the Show methods
 * then redraw from its answers: ShowFiles rebuilds the list and ends in ShowSelectionState, while
 * ShowOutputState covers the output and filter controls. The Build methods must run before the
 * Show methods, since they create the controls these use. OK is reported only when the core's
 * Start succeeds.
 */
#include "client/modules/cmd/wx/toolTrsFileRunDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileCustomDlg.h"
#include "client/modules/file/wx/fileSelectFolderDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

wxChoice* MakeChoice(wxWindow* parent, int id, const std::vector<std::string>& names,
                     int selection) {
    auto* choice = new wxChoice(parent, id);
    for (const std::string& name : names) {
        choice->Append(plat::WxFromSjis(name));
    }
    // An index outside the names, such as -1 or 3 for three names, leaves the box without a
    // selection.
    if (selection >= 0 && selection < static_cast<int>(names.size())) {
        choice->SetSelection(selection);
    }
    return choice;
}

// A box with nothing selected answers -1, which is turned into 0 so that the core's setters never
// get a negative choice.
int Selection(const wxChoice* choice) {
    return choice->GetSelection() < 0 ? 0 : choice->GetSelection();
}

}  // namespace

CtoolTrsFileRunDlg::CtoolTrsFileRunDlg(wxWindow* parent, CtoolTrsFileRunDlgCore& core)
    : platwx::Dialog(parent, plat::WxFromSjis(core.GetTitle()),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      core_(core) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(BuildFileGroup(), 1, wxEXPAND | wxBOTTOM, Gap());
    content->Add(BuildOutputGroup(), 0, wxEXPAND | wxBOTTOM, Gap());
    content->Add(BuildFilterGroup(), 0, wxEXPAND | wxBOTTOM, Gap());
    confirm_ = new wxCheckBox(this, kIdConfirm, plat::WxLiteral("確認ダイアログを表示する(&C)"));
    confirm_->SetValue(core_.GetShowConfirmations());
    confirm_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        core_.SetShowConfirmations(event.IsChecked());
    });
    content->Add(confirm_);

    // Start runs its own handler, which keeps the dialog open when it refuses.
    wxStdDialogButtonSizer* buttons =
        ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("翻訳開始(&R)"),
                  wxString(), kIdStart);
    // The pointer is needed before ShowFiles runs, because ShowSelectionState enables or disables
    // this button.
    start_ = buttons->GetAffirmativeButton();
    start_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); });
    SetContent(content, buttons);
    // -1 means that no row has to be scrolled into view. The call also sets the count, the path
    // and the buttons for the first time.
    ShowFiles(-1);
    ShowOutputState();
}

wxSizer* CtoolTrsFileRunDlg::BuildFileGroup() {
    auto* group =
        new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("翻訳対象ファイルリスト(&L)"));
    // The group's controls are children of the static box, not of the dialog, as the toolkit
    // advises for controls inside such a box.
    wxWindow* box = group->GetStaticBox();
    list_ = new wxListBox(box, kIdList, wxDefaultPosition, FromDIP(wxSize(460, 160)), 0, nullptr,
                          wxLB_EXTENDED | wxLB_HSCROLL);
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnListSelect(); });
    auto* add = new wxButton(box, kIdAdd, plat::WxLiteral("追加(&A)"));
    delete_ = new wxButton(box, kIdDelete, plat::WxLiteral("削除(&D)"));
    up_ = new wxButton(box, kIdUp, plat::WxLiteral("↑"));
    down_ = new wxButton(box, kIdDown, plat::WxLiteral("↓"));
    // Add goes through BindAfterClick, as the folder button does; both handlers open a modal
    // dialog of their own.
    platwx::BindAfterClick(*add, add->GetId(), [this] { OnAdd(); });
    delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    up_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(true); });
    down_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(false); });
    auto* side = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {add, delete_, up_, down_}) {
        side->Add(button, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(list_, 1, wxEXPAND | wxRIGHT, Gap());
    row->Add(side, 0);
    group->Add(row, 1, wxEXPAND | wxALL, Gap());

    selectedPath_ = new wxTextCtrl(box, kIdSelectedPath, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_READONLY);
    group->Add(selectedPath_, 0, wxEXPAND | wxLEFT | wxRIGHT, Gap());
    count_ = new wxStaticText(box, kIdCount, wxEmptyString);
    group->Add(count_, 0, wxALL, Gap());

    auto* encoding = new wxBoxSizer(wxHORIZONTAL);
    encoding->Add(new wxStaticText(box, wxID_ANY, plat::WxLiteral("エンコード(&E):")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    codePage_ = MakeChoice(box, kIdCodePage, core_.GetCodePageNames(), core_.GetCodePageChoice());
    // The names were added in the core's order, so the index in the box is the core's choice and
    // needs no conversion. The format, filter and script boxes work the same way.
    codePage_->Bind(wxEVT_CHOICE,
                    [this](wxCommandEvent&) { core_.SetCodePageChoice(Selection(codePage_)); });
    encoding->Add(codePage_, 0);
    group->Add(encoding, 0, wxALL, Gap());
    return group;
}

wxSizer* CtoolTrsFileRunDlg::BuildOutputGroup() {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("出力先"));
    wxWindow* box = group->GetStaticBox();
    // wxRB_GROUP starts a new group and the next radio button joins it, so the order of creation
    // makes the two exclude each other.
    folderKind_ = new wxRadioButton(box, kIdFolderKind, plat::WxLiteral("フォルダを指定(&F)"),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    besideKind_ =
        new wxRadioButton(box, kIdBesideKind, plat::WxLiteral("対象となるファイルと同じ位置(&S)"));
    folderKind_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        // Type 1 stands for the given folder and 0 for the place beside each source file;
        // ShowOutputState reads the same two values back.
        core_.SetOutDirType(1);
        ShowOutputState();
    });
    besideKind_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        core_.SetOutDirType(0);
        ShowOutputState();
    });
    folder_ = new wxTextCtrl(box, kIdFolder, plat::WxFromSjis(core_.GetOutputFolder()));
    // Bound after the box got its first text, so only later changes reach the core. These include
    // a folder set by OnChooseFolder, not just typing.
    folder_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        core_.SetOutputFolder(plat::SjisFromWx(folder_->GetValue()));
    });
    // The width is twice the text box's height, so a box 24 pixels high gives a button 48 wide; -1
    // leaves the button's height at its default.
    chooseFolder_ = new wxButton(box, kIdChooseFolder, "...", wxDefaultPosition,
                                 wxSize(folder_->GetBestSize().GetHeight() * 2, -1));
    platwx::BindAfterClick(*chooseFolder_, kIdChooseFolder, [this] { OnChooseFolder(); });
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    folderRow->Add(folderKind_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    folderRow->Add(folder_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    folderRow->Add(chooseFolder_, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(folderRow, 0, wxEXPAND | wxALL, Gap());
    group->Add(besideKind_, 0, wxALL, Gap());

    auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
    formatRow->Add(new wxStaticText(box, wxID_ANY, plat::WxLiteral("出力形式(&O)")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    format_ = MakeChoice(box, kIdFormat, core_.GetOutputTypeNames(), core_.GetOutputTypeChoice());
    format_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        core_.SetOutputTypeChoice(Selection(format_));
        // The output state is read again because the core decides, after a change of format too,
        // which controls are usable.
        ShowOutputState();
    });
    formatRow->Add(format_, 0);
    group->Add(formatRow, 0, wxALL, Gap());
    return group;
}

wxSizer* CtoolTrsFileRunDlg::BuildFilterGroup() {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("操作"));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, wxSize(Gap(), Gap()));
    // Each row fills four columns: label, filter, label, script. Columns 1 and 3 hold the boxes,
    // so these take the extra width and the labels keep theirs.
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    struct Row {
        int side;
        const char* filterLabel;
        int filterId;
        const char* scriptLabel;
        int scriptId;
    };
    const Row rows[] = {
        {CtoolTrsFileRunDlgCore::kInput, "入力フィルタ(&1):", kIdInFilter,
         "入力スクリプト(&2):", kIdInScript},
        {CtoolTrsFileRunDlgCore::kOutput, "出力フィルタ(&3):", kIdOutFilter,
         "出力スクリプト(&4):", kIdOutScript},
    };
    for (const Row& row : rows) {
        // A copy for the handlers below to capture by value: they run long after this method has
        // returned, when the rows table is gone. The same number indexes filters_ and scripts_ and
        // names the side to the core.
        const int side = row.side;
        grid->Add(new wxStaticText(box, wxID_ANY, plat::WxLiteral(row.filterLabel)), 0,
                  wxALIGN_CENTER_VERTICAL);
        filters_[side] =
            MakeChoice(box, row.filterId, core_.GetFilterNames(side), core_.GetFilterChoice(side));
        filters_[side]->Bind(wxEVT_CHOICE, [this, side](wxCommandEvent&) {
            core_.SetFilterChoice(side, Selection(filters_[side]));
        });
        grid->Add(filters_[side], 1, wxEXPAND);
        grid->Add(new wxStaticText(box, wxID_ANY, plat::WxLiteral(row.scriptLabel)), 0,
                  wxALIGN_CENTER_VERTICAL);
        scripts_[side] =
            MakeChoice(box, row.scriptId, core_.GetScriptNames(side), core_.GetScriptChoice(side));
        scripts_[side]->Bind(wxEVT_CHOICE, [this, side](wxCommandEvent&) {
            core_.SetScriptChoice(side, Selection(scripts_[side]));
        });
        grid->Add(scripts_[side], 1, wxEXPAND);
    }
    group->Add(grid, 0, wxEXPAND | wxALL, Gap());
    return group;
}

// Rebuilds the list from the core's files, so it must be called after a change to them. caret is
// the row to bring into view; a value outside the list, such as -1, is ignored.
void CtoolTrsFileRunDlg::ShowFiles(int caret) {
    // Freezing holds back repainting while the rows are replaced one by one, which would otherwise
    // flicker.
    list_->Freeze();
    list_->Clear();
    const std::vector<std::string>& files = core_.GetFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        list_->Append(plat::WxFromSjis(files[i]));
        if (core_.IsSelected(i)) {
            // In a list with extended selection this adds the row to those already selected, so
            // several can be marked in turn. It sends no event, so OnListSelect does not overwrite
            // the core's selection while the list is only half filled.
            list_->SetSelection(static_cast<int>(i));
        }
    }
    list_->Thaw();
    if (caret >= 0 && caret < static_cast<int>(files.size())) {
        list_->EnsureVisible(caret);
    }
    ShowSelectionState();
}

// Refreshes what depends on the selection without touching the rows, so a click in the list can
// call it without losing the user's selection or scroll position.
void CtoolTrsFileRunDlg::ShowSelectionState() {
    count_->SetLabel(plat::WxFromSjis(core_.GetCountText()));
    start_->Enable(core_.CanStart());
    delete_->Enable(core_.CanDelete());
    up_->Enable(core_.CanMoveUp());
    down_->Enable(core_.CanMoveDown());
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    selectedPath_->ChangeValue(plat::WxFromSjis(core_.GetSelectedPath()));
}

void CtoolTrsFileRunDlg::ShowOutputState() {
    // Setting radio buttons from code sends no event, so their handlers, which call this method,
    // are not started again.
    folderKind_->SetValue(core_.GetOutDirType() == 1);
    besideKind_->SetValue(core_.GetOutDirType() == 0);
    chooseFolder_->Enable(core_.IsFolderChooserEnabled());
    // The text box follows the same answer as the button, so a folder can be typed only when it
    // can also be chosen.
    folder_->Enable(core_.IsFolderChooserEnabled());
    for (int side : {CtoolTrsFileRunDlgCore::kInput, CtoolTrsFileRunDlgCore::kOutput}) {
        filters_[side]->Enable(core_.IsSideEnabled(side));
        scripts_[side]->Enable(core_.IsSideEnabled(side));
    }
}

// Carries the selection from the list to the core, the opposite way to ShowFiles. The whole set is
// sent each time, so rows no longer selected drop out, and an empty set is passed on as well.
void CtoolTrsFileRunDlg::OnListSelect() {
    wxArrayInt selections;
    list_->GetSelections(selections);
    std::vector<size_t> indexes;
    for (int index : selections) {
        indexes.push_back(static_cast<size_t>(index));
    }
    core_.SetSelection(indexes);
    ShowSelectionState();
}

// Selects exactly these rows as if the user had done it. The indexes must be rows of the list.
void CtoolTrsFileRunDlg::SelectEntries(const std::vector<size_t>& indexes) {
    list_->DeselectAll();
    for (size_t index : indexes) {
        list_->SetSelection(static_cast<int>(index));
    }
    // Selecting from code sends no event, so the core is told by calling the handler directly.
    OnListSelect();
}

void CtoolTrsFileRunDlg::AddPaths(const std::vector<std::string>& paths) {
    // The core takes the paths before the list is rebuilt, and the number it returns is the row
    // scrolled into view.
    ShowFiles(core_.AddFiles(paths));
}

void CtoolTrsFileRunDlg::OnAdd() {
    CdataAppParam& app = core_.GetAppParam();
    // The core checks what comes back: a folder adds its files, a missing
    // path is named; the toolkit's own check answered a folder as no file.
    CfileCustomDlg dialog(this, app, kCmdFileOpen, true, "", wxFD_MULTIPLE,
                          app.GetFileDialogFilter(kCmdBatchTranslate, core_.GetDirection()), 0);
    // A cancelled dialog leaves the core and the list untouched.
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    std::vector<std::string> paths;
    for (const wxString& path : chosen) {
        // The core works with Shift-JIS strings, so the paths are converted before they are handed
        // over.
        paths.push_back(plat::SjisFromWx(path));
    }
    ShowFiles(core_.AddChosenPaths(paths));
}

void CtoolTrsFileRunDlg::OnDelete() {
    core_.DeleteSelected();
    ShowFiles(-1);
    // Delete may have just become disabled, and a disabled button cannot keep the focus, so it
    // moves to Add, which this dialog never disables. FindWindow searches nested children too and
    // so finds Add inside the group's box.
    FindWindow(kIdAdd)->SetFocus();
}

void CtoolTrsFileRunDlg::OnMove(bool up) {
    if (up) {
        core_.MoveUp();
    } else {
        core_.MoveDown();
    }
    // The list must be redrawn before the test below, since this is what updates the enabled state
    // of both arrows.
    ShowFiles(-1);
    wxButton* pressed = up ? up_ : down_;
    // When an entry moved up can go no further, the core's answer disables the up arrow, and the
    // focus passes to the down arrow so that the keyboard user is not left without one. Moving
    // down mirrors this.
    if (!pressed->IsEnabled()) {
        (up ? down_ : up_)->SetFocus();
    }
}

void CtoolTrsFileRunDlg::OnChooseFolder() {
    CfileSelectFolderDlg dialog(plat::Sjis("出力先となるフォルダを選択して下さい"),
                                core_.GetOutputFolder(), this);
    if (dialog.DoModal() == 1) {
        // SetValue is used here because its text event runs the box's handler, which stores the
        // folder in the core. ChangeValue would show the folder without storing it.
        folder_->SetValue(plat::WxFromSjis(dialog.GetFolder()));
    }
}

void CtoolTrsFileRunDlg::OnStart() {
    // When the core refuses, the dialog stays open with its entries kept. The focus goes to the
    // folder box if that is usable and otherwise stays where it is.
    if (core_.Start()) {
        EndModal(wxID_OK);
    } else if (core_.IsFolderChooserEnabled()) {
        folder_->SetFocus();
    }
}
