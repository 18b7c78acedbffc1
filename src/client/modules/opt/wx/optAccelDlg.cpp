/*
 * Runs the dialog that assigns shortcut keys to menu commands. The lists form a chain: a category
 * fills the commands, a command fills its description and keys, and the keys set the state of the
 * buttons, each step calling the next. Edits work on m_keys, a copy that SetAccelDataMgr takes
 * from the manager, and the rows of the key list must keep the order of the entry's keys. The
 * manager supplies menus, default keys and file access; without one the lists stay empty.
 */
#include "client/modules/opt/wx/optAccelDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/opt/wx/optAccelKeyEdit.h"
#include "client/modules/opt/wx/optAccelListDlg.h"
#include "client/modules/opt/wx/optPageNumberField.h"
#include "client/modules/util/keyNames.h"
#include "platform/codePage.h"
#include "platform/saveFailureText.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr const char* kFileFilter = "アクセラレータキーファイル (*.acl)|*.acl|すべてのファイル|*";
constexpr const char* kImportTitle = "アクセラレータキーファイルのインポート";
constexpr const char* kExportTitle = "アクセラレータキーファイルのエクスポート";
constexpr const char* kExportName = "keys.acl";
constexpr const char* kExtension = ".acl";

// wx hands over a path as Unicode text, while the import and export below pass it on in Shift-JIS.
std::string DiskToSjis(const wxString& path) {
    return plat::SjisFromUtf8(path.utf8_string());
}

// The key is split first because FormatAccelText takes its parts separately, the flags before the
// code.
std::string KeyText(AccelKey key) {
    int code = 0;
    int flags = 0;
    SplitAccelKey(key, &code, &flags);
    return FormatAccelText(flags, code);
}

}  // namespace

// Questions and error messages of this dialog go through ask_, which starts as the message-box
// function; replacing it redirects them together.
CoptAccelDlg::CoptAccelDlg(wxWindow* parent)
    : platwx::Dialog(parent, plat::WxLiteral("アクセラレータキーの設定"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      ask_(AskByMessageBox) {
    BuildControls();
}

// Creates the controls, arranges them and binds their events; the lists get their rows later, from
// SetAccelDataMgr. The dialog is the parent of each control and destroys it, while the sizers only
// place it.
void CoptAccelDlg::BuildControls() {
    auto label = [this](const char* text) {
        return new wxStaticText(this, wxID_ANY, plat::WxLiteral(text));
    };
    categories_ = new wxListBox(this, kIdCategories, wxDefaultPosition, FromDIP(wxSize(200, 130)));
    commands_ = new wxListBox(this, kIdCommands, wxDefaultPosition, FromDIP(wxSize(200, 220)));
    // Two callbacks tie the field to the dialog. The first tells whether a key may be assigned and
    // says no while there is no manager; the second updates the holder text and the assign button.
    keyEdit_ = new CoptAccelKeyEdit(
        this, kIdKeyEdit,
        [this](AccelKey key) { return m_pMgr != nullptr && m_pMgr->IsAssignableKey(key); },
        [this](AccelKey key) { ShowKeyAssignment(key); });
    holderLabel_ = new wxStaticText(this, kIdHolderLabel, plat::WxLiteral("現在の割り当て:"));
    // Without wxST_NO_AUTORESIZE the control would change its size with each new command name.
    holder_ = new wxStaticText(this, kIdHolder, wxEmptyString, wxDefaultPosition,
                               FromDIP(wxSize(260, -1)), wxST_NO_AUTORESIZE);
    keyList_ = new wxListBox(this, kIdKeys, wxDefaultPosition, FromDIP(wxSize(170, 120)));
    assign_ = new wxButton(this, kIdAssign, plat::WxLiteral("割り当て(&A)"));
    remove_ = new wxButton(this, kIdRemove, plat::WxLiteral("削除(&R)"));
    moveToTop_ = new wxButton(this, kIdMoveToTop, plat::WxLiteral("先頭へ(&T)"));
    description_ = new wxStaticText(this, kIdDescription, wxEmptyString, wxDefaultPosition,
                                    FromDIP(wxSize(260, 50)), wxST_NO_AUTORESIZE);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(label("分類(&C):"));
    left->Add(categories_, 2, wxEXPAND | wxBOTTOM, Gap());
    left->Add(label("コマンド(&O):"));
    left->Add(commands_, 3, wxEXPAND);

    auto* keyButtons = new wxBoxSizer(wxVERTICAL);
    keyButtons->Add(assign_, 0, wxEXPAND | wxBOTTOM, Gap());
    keyButtons->Add(remove_, 0, wxEXPAND | wxBOTTOM, Gap());
    keyButtons->Add(moveToTop_, 0, wxEXPAND);
    auto* keys = new wxBoxSizer(wxHORIZONTAL);
    keys->Add(keyList_, 1, wxEXPAND | wxRIGHT, Gap());
    keys->Add(keyButtons);

    // The field takes every key, Alt and a button's letter too, so it says
    // how to leave it; Tab leads to the button that assigns what it holds.
    auto* keyHint = label("押したキーがそのまま入ります。Tab キーで［割り当て］へ移ります。");
    // Tab order follows the order of creation, in which the key list would come between the field
    // and this button.
    assign_->MoveAfterInTabOrder(keyEdit_);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(label("割り当てるキー(&N):"));
    right->Add(keyEdit_, 0, wxEXPAND);
    right->Add(keyHint, 0, wxBOTTOM, Gap());
    right->Add(holderLabel_);
    right->Add(holder_, 0, wxEXPAND | wxBOTTOM, Gap());
    right->Add(label("現在のキー(&U):"));
    right->Add(keys, 1, wxEXPAND | wxBOTTOM, Gap());
    right->Add(label("説明:"));
    right->Add(description_, 0, wxEXPAND);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, Margin());
    columns->Add(right, 1, wxEXPAND);

    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(new wxButton(this, kIdReset, plat::WxLiteral("リセット(&S)")), 0, wxRIGHT, Gap());
    files->Add(new wxButton(this, kIdShowList, plat::WxLiteral("一覧(&L)...")), 0, wxRIGHT, Gap());
    files->Add(new wxButton(this, kIdImport, plat::WxLiteral("インポート(&I)...")), 0, wxRIGHT,
               Gap());
    files->Add(new wxButton(this, kIdExport, plat::WxLiteral("エクスポート(&E)...")));
    files->AddStretchSpacer();
    files->Add(ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(columns, 1, wxEXPAND | wxBOTTOM, Margin());
    content->Add(
        new wxStaticText(this, wxID_ANY, plat::WxLiteral("※先頭のキーがメニューに表示されます。")));
    SetContent(content, files);

    categories_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnCategorySelChange(); });
    commands_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnCommandSelChange(); });
    keyList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateKeyButtons(); });
    // The closure copies the handler pointer, because the parameters are gone by the time a click
    // arrives.
    auto onButton = [this](int id, void (CoptAccelDlg::*handler)()) {
        platwx::BindAfterClick(*this, id, [this, handler] { (this->*handler)(); });
    };
    onButton(kIdAssign, &CoptAccelDlg::OnAssign);
    onButton(kIdRemove, &CoptAccelDlg::OnRemoveKey);
    onButton(kIdReset, &CoptAccelDlg::OnReset);
    onButton(kIdMoveToTop, &CoptAccelDlg::OnMoveToTop);
    onButton(kIdShowList, &CoptAccelDlg::OnShowList);
    onButton(kIdImport, &CoptAccelDlg::OnImportButton);
    onButton(kIdExport, &CoptAccelDlg::OnExportButton);
}

// Takes a copy of the manager's current keys, so edits do not touch them. The manager must stay
// alive while the dialog uses it, as list rows point into its menu data. Null empties the lists.
void CoptAccelDlg::SetAccelDataMgr(CoptAccelDataMgr* manager) {
    m_pMgr = manager;
    if (m_pMgr != nullptr) {
        m_keys.CopyFrom(m_pMgr->GetCurrentKeys());
    }
    RefreshLists();
    // The buttons' letters work from the lists; the key field would take
    // them as keys to assign.
    commands_->SetFocus();
}

std::string CoptAccelDlg::FormatUnlistedCommand(std::uint32_t command) {
    return plat::Sjis("メニューに属していないコマンド\nコマンドID = ") + std::to_string(command);
}

// Needed whenever m_keys is replaced as a whole: key rows carry pointers to entries of the former
// content, and refilling from the categories down replaces them.
void CoptAccelDlg::RefreshLists() {
    FillCategoryList();
    keyEdit_->ClearKey();
    // Key 0 stands for no key: it hides the holder and greys out the assign button.
    ShowKeyAssignment(0);
}

void CoptAccelDlg::FillCategoryList() {
    categories_->Clear();
    if (m_pMgr != nullptr) {
        const CoptAccelMenuData& menus = m_pMgr->GetMenuData();
        for (int i = 0; i < menus.GetCount(); ++i) {
            // The row carries a pointer to the menu group, which the list does not own;
            // OnCategorySelChange casts it back to that type.
            categories_->Append(plat::WxFromSjis(menus.GetAt(i)->GetName()), menus.GetAt(i));
        }
    }
    if (categories_->GetCount() > 0) {
        categories_->SetSelection(0);
    }
    // SetSelection sends no selection event, so the next step is called by hand. With no category
    // it empties the command list.
    OnCategorySelChange();
}

void CoptAccelDlg::OnCategorySelChange() {
    const int row = categories_->GetSelection();
    FillCommandList(row == wxNOT_FOUND
                        ? nullptr
                        : static_cast<const CoptAccelMenuParam*>(categories_->GetClientData(row)));
}

void CoptAccelDlg::FillCommandList(const CoptAccelMenuParam* group) {
    commands_->Clear();
    if (group != nullptr) {
        for (int i = 0; i < group->GetCount(); ++i) {
            commands_->Append(plat::WxFromSjis(group->GetAt(i)->GetName()), group->GetAt(i));
        }
    }
    if (commands_->GetCount() > 0) {
        commands_->SetSelection(0);
    }
    // Called for an empty group too, so that the former command's description and keys disappear.
    OnCommandSelChange();
}

// Null when no command is selected, as with an empty command list; callers must check.
const CoptAccelMenuElement* CoptAccelDlg::SelectedElement() const {
    const int row = commands_->GetSelection();
    return row == wxNOT_FOUND
               ? nullptr
               : static_cast<const CoptAccelMenuElement*>(commands_->GetClientData(row));
}

// Null also when the selected command has no entry in m_keys, which is normal for a command that
// was never given a key.
CoptAccelParam* CoptAccelDlg::SelectedEntry() const {
    const CoptAccelMenuElement* element = SelectedElement();
    return element != nullptr ? m_keys.FindCommand(element->GetCommand()) : nullptr;
}

void CoptAccelDlg::OnCommandSelChange() {
    const CoptAccelMenuElement* element = SelectedElement();
    ShowCommandDescription(element);
    FillKeyList(element != nullptr ? m_keys.FindCommand(element->GetCommand()) : nullptr);
}

void CoptAccelDlg::FillKeyList(CoptAccelParam* entry) {
    keyList_->Clear();
    if (entry != nullptr) {
        for (int i = 0; i < entry->GetKeyCount(); ++i) {
            // Row i shows key i of the entry. Removing and moving keys use the row as the key's
            // position, so the two must stay in step.
            keyList_->Append(plat::WxFromSjis(KeyText(entry->GetKeyAt(i))), entry);
        }
    }
    if (keyList_->GetCount() > 0) {
        keyList_->SetSelection(0);
    }
    UpdateKeyButtons();
}

void CoptAccelDlg::ShowCommandDescription(const CoptAccelMenuElement* element) {
    // Where the command stands in the menus, one place a line.
    std::string text;
    if (element != nullptr && m_pMgr != nullptr) {
        std::vector<std::string> names;
        m_pMgr->GetMenuData().GetCommandNames(element->GetCommand(), &names);
        for (const std::string& name : names) {
            // The line break goes in front of every name but the first, so two places give two
            // lines and no empty one at the end.
            text += (text.empty() ? "" : "\n") + name;
        }
    }
    description_->SetLabel(plat::WxFromSjis(text));
}

void CoptAccelDlg::UpdateKeyButtons() {
    const int row = keyList_->GetSelection();
    remove_->Enable(row != wxNOT_FOUND);
    // Row 0 is at the top already, so only later rows can move.
    moveToTop_->Enable(row != wxNOT_FOUND && row > 0);
}

// Empty when the key is 0 or free, which ShowKeyAssignment takes as the sign to hide the holder. A
// command found in several menu places is named by the first, one found in none by its number.
std::string CoptAccelDlg::HolderText(AccelKey key) const {
    const CoptAccelParam* holder = key != 0 ? m_keys.FindKey(key) : nullptr;
    if (holder == nullptr) {
        return {};
    }
    std::vector<std::string> names;
    if (m_pMgr != nullptr) {
        m_pMgr->GetMenuData().GetCommandNames(holder->GetCommand(), &names);
    }
    return names.empty() ? FormatUnlistedCommand(holder->GetCommand()) : names.front();
}

void CoptAccelDlg::ShowKeyAssignment(AccelKey key) {
    assign_->Enable(key != 0);
    const std::string text = HolderText(key);
    holder_->SetLabel(plat::WxFromSjis(text));
    holder_->Show(!text.empty());
    holderLabel_->Show(!text.empty());
    // A hidden control gives up its place in the sizer, so the controls below must be arranged
    // again.
    Layout();
}

void CoptAccelDlg::OnAssign() {
    const AccelKey key = keyEdit_->GetKey();
    const CoptAccelMenuElement* element = SelectedElement();
    if (m_pMgr == nullptr || key == 0 || element == nullptr) {
        return;
    }
    const CoptAccelParam* holder = m_keys.FindKey(key);
    // A key is taken from another command only after a yes; a no returns before m_keys is changed.
    // When the selected command itself holds the key, nothing is asked and its existing row is
    // selected further down.
    if (holder != nullptr && holder->GetCommand() != element->GetCommand()) {
        const wxString text = wxString::Format(
            plat::WxLiteral("指定されたキーは、すでに次のコマンドに割り当てられています。\n\n%"
                            "s\n\n割り当てますか?"),
            plat::WxFromSjis(HolderText(key)));
        if (ask_(text, plat::WxLiteral("キー割り当て"), wxYES_NO | wxICON_EXCLAMATION) != wxYES) {
            return;
        }
        m_keys.RemoveKey(key);
    }
    CoptAccelParam* entry = m_keys.FindCommand(element->GetCommand());
    if (entry == nullptr) {
        // The entry is made only after the question, so a refusal does not leave a command without
        // keys behind.
        entry = m_keys.AddCommand(element->GetCommand());
    }
    if (const int at = entry->FindKey(key); at >= 0) {
        keyList_->SetSelection(at);
    } else {
        // AddKey must put the key last, as Append does with the row, or rows and key positions
        // would no longer agree.
        entry->AddKey(key);
        keyList_->SetSelection(
            keyList_->Append(plat::WxFromSjis(KeyText(key)), static_cast<void*>(entry)));
    }
    UpdateKeyButtons();
    keyEdit_->ClearKey();
    // The button greys out now: the keyboard goes to the new key's row
    // rather than nowhere.
    const bool fromButton = FindFocus() == assign_;
    // This disables the button, as the field was just cleared, so the focus had to be looked up
    // before it.
    ShowKeyAssignment(keyEdit_->GetKey());
    if (fromButton) {
        keyList_->SetFocus();
    }
}

void CoptAccelDlg::OnRemoveKey() {
    CoptAccelParam* entry = SelectedEntry();
    const int row = keyList_->GetSelection();
    // The comparison with the key count keeps RemoveKeyAt within the entry should list and entry
    // ever differ.
    if (entry == nullptr || row == wxNOT_FOUND || row >= entry->GetKeyCount()) {
        return;
    }
    entry->RemoveKeyAt(row);
    keyList_->Delete(row);
    const int count = static_cast<int>(keyList_->GetCount());
    if (count > 0) {
        // The selection stays at the same place or falls back to the new last row: with three
        // keys, deleting row 0 selects the new row 0, and deleting row 2 selects row 1.
        keyList_->SetSelection(row < count ? row : count - 1);
    }
    UpdateKeyButtons();
    // The removed key may be the one standing in the field, whose holder text would then be out of
    // date.
    ShowKeyAssignment(keyEdit_->GetKey());
}

void CoptAccelDlg::OnMoveToTop() {
    CoptAccelParam* entry = SelectedEntry();
    const int row = keyList_->GetSelection();
    if (entry == nullptr || row == wxNOT_FOUND || row <= 0 || row >= entry->GetKeyCount()) {
        return;
    }
    const AccelKey key = entry->GetKeyAt(row);
    // The key was read before this removal and goes back in at 0, with the list following the same
    // steps: from A, B, C, row 2 gives C, A, B.
    entry->RemoveKeyAt(row);
    entry->InsertKeyAt(0, key);
    keyList_->Delete(row);
    keyList_->Insert(plat::WxFromSjis(KeyText(key)), 0, static_cast<void*>(entry));
    keyList_->SetSelection(0);
    UpdateKeyButtons();
}

void CoptAccelDlg::OnReset() {
    if (m_pMgr == nullptr) {
        return;
    }
    if (ask_(plat::WxLiteral(
                 "アクセラレータキーの設定を初期状態へリセットします。\nよろしいですか?"),
             plat::WxLiteral("アクセラレータキーの設定のリセット"),
             wxYES_NO | wxICON_QUESTION) != wxYES) {
        return;
    }
    // Replaces the dialog's copy with the defaults, including edits made since it opened; the
    // refill then drops any key waiting in the field.
    m_keys.CopyFrom(m_pMgr->GetDefaultKeys());
    RefreshLists();
}

bool CoptAccelDlg::ImportFrom(const std::string& path) {
    // The file is read into an object of its own, so a failed read leaves the present keys as they
    // were.
    CoptAccelData read;
    std::string tooLarge;
    if (m_pMgr == nullptr || !m_pMgr->ReadAccelFile(path, &read, &tooLarge)) {
        std::string text = plat::Sjis("アクセラレータキーファイルを読み込めません。");
        if (!tooLarge.empty()) {
            text += "\n" + path + "\n" + tooLarge;
        }
        ask_(plat::WxFromSjis(text), plat::WxLiteral(kImportTitle), wxOK | wxICON_ERROR);
        return false;
    }
    // No question is asked at this point; OnImportButton has asked before it calls.
    m_keys.CopyFrom(read);
    RefreshLists();
    return true;
}

bool CoptAccelDlg::ExportTo(const std::string& path) {
    // Stays 0 when there is no manager, since the write is then not tried.
    int error = 0;
    if (m_pMgr == nullptr || !m_pMgr->WriteAccelFile(path, &m_keys, &error)) {
        // The file and what to do: a link in a folder others may change, a
        // missing folder, a full disk each have their own advice.
        ask_(plat::WxFromSjis(plat::Sjis("アクセラレータキーファイルを書き込めません。\n") +
                              plat::SaveFailurePlace(path, error)),
             plat::WxLiteral(kExportTitle), wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

void CoptAccelDlg::OnImportButton() {
    if (m_pMgr == nullptr) {
        return;
    }
    wxFileDialog dialog(this, plat::WxLiteral(kImportTitle), wxEmptyString, wxEmptyString,
                        plat::WxLiteral(kFileFilter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (platwx::ShowFileChooser(dialog) != wxID_OK) {
        return;
    }
    // Asked after the chooser and before the file is read, so cancelling at either point changes
    // nothing.
    if (ask_(plat::WxLiteral(
                 "指定ファイルから読み込んだ内容を設定します。現在の設定内容は変更されます。\nよろ"
                 "しいですか?"),
             plat::WxLiteral(kImportTitle), wxYES_NO | wxICON_QUESTION) != wxYES) {
        return;
    }
    ImportFrom(DiskToSjis(dialog.GetPath()));
}

void CoptAccelDlg::OnExportButton() {
    if (m_pMgr == nullptr) {
        return;
    }
    wxFileDialog dialog(this, plat::WxLiteral(kExportTitle), wxEmptyString, kExportName,
                        plat::WxLiteral(kFileFilter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (platwx::ShowFileChooser(dialog) != wxID_OK) {
        return;
    }
    // The import lists key files by their extension: a name typed without
    // it gets it, and the chooser's overwrite question did not see that name.
    wxString path = dialog.GetPath();
    // The case of the extension does not matter: "KEYS.ACL" stays as typed, while "keys.txt"
    // becomes "keys.txt.acl".
    if (!path.Lower().EndsWith(kExtension)) {
        path += kExtension;
        if (wxFileExists(path) &&
            ask_(wxString::Format(wxString::FromUTF8("%s は既に存在します。\n上書きしますか?"),
                                  path.AfterLast('/')),
                 plat::WxLiteral(kExportTitle), wxYES_NO | wxICON_QUESTION) != wxYES) {
            return;
        }
    }
    ExportTo(DiskToSjis(path));
}

void CoptAccelDlg::OnShowList() {
    if (m_pMgr == nullptr) {
        return;
    }
    // The list window receives m_keys, so it starts from the edits made here and not from the
    // manager's current keys.
    CoptAccelListDlg list(this, m_keys, m_pMgr->GetMenuData(), ask_);
    list.ShowModal();
}
