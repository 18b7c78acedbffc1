// The batch translation dialog (764 "ファイル翻訳") as a window: the input
// file list with its buttons, the encoding, the output folder and format,
// the filter and script lists and the confirmation box. The core decides;
// the window copies its answers into the controls and turns clicks into
// core calls. The file chooser and the folder chooser are the file module's.
#pragma once

#include <array>

#include "client/modules/cmd/trs/toolTrsFileRunDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CtoolTrsFileRunDlg : public platwx::Dialog {
  public:
    using enum CtoolTrsFileRunDlgCore::ControlId;

    // core: loaded.
    CtoolTrsFileRunDlg(wxWindow* parent, CtoolTrsFileRunDlgCore& core);

    // Adds paths as the file chooser does after OK.
    void AddPaths(const std::vector<std::string>& paths);
    // Selects the list entries as the user would and tells the core.
    void SelectEntries(const std::vector<size_t>& indexes);

  private:
    wxSizer* BuildFileGroup();
    wxSizer* BuildOutputGroup();
    wxSizer* BuildFilterGroup();
    // The list from the core, with its selection, and everything that
    // follows the selection.
    void ShowFiles(int caret);
    void ShowSelectionState();
    void ShowOutputState();
    void OnListSelect();
    void OnAdd();
    void OnDelete();
    void OnMove(bool up);
    void OnChooseFolder();
    void OnStart();

    CtoolTrsFileRunDlgCore& core_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* selectedPath_ = nullptr;
    wxStaticText* count_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* up_ = nullptr;
    wxButton* down_ = nullptr;
    wxChoice* codePage_ = nullptr;
    wxRadioButton* folderKind_ = nullptr;
    wxRadioButton* besideKind_ = nullptr;
    wxTextCtrl* folder_ = nullptr;
    wxButton* chooseFolder_ = nullptr;
    wxChoice* format_ = nullptr;
    // By side (input, output).
    std::array<wxChoice*, 2> filters_{};
    std::array<wxChoice*, 2> scripts_{};
    wxCheckBox* confirm_ = nullptr;
    wxButton* start_ = nullptr;
};
