// What the batch translation dialog (764 "ファイル翻訳") decides, free of the
// window: the list of input files with its selection, which buttons are
// enabled, the count text, the encoding, the output folder and format, the
// filter and script choices and their memory under DIALOG\ToolTrsFile, and
// on "翻訳開始" the checked choice. The window (cmd/wx) copies these into its
// controls and turns clicks into calls.
//
// A path is a duplicate of a listed one only when the whole paths are equal.
// The output folder is checked when the batch starts (created when missing,
// absolute, writable); the process's current folder is never changed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/modules/cmd/trs/toolTrsFileRunState.h"
#include "client/modules/file/fileFilterChoices.h"

class CdataAppParam;
class CmsgApi;

// What the dialog hands the batch when it starts.
struct DtoolTrsFileRunChoice {
    std::vector<std::string> files;
    // 0 detects the encoding of each file.
    int codePage = 0;
    // Ends with "/"; empty: each output beside its input.
    std::string outputFolder;
    // 1 to 4 (kTrsFileOutput...).
    int outputType = kTrsFileOutputNative;
    bool showConfirmations = false;
    std::array<std::string, kTrsFileFilterTexts> filters;
};

class CtoolTrsFileRunDlgCore {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdAdd = 6033,
        kIdDelete = 6036,
        kIdUp = 6037,
        kIdDown = 6038,
        kIdFolder = 6296,
        kIdFormat = 6298,
        kIdList = 6300,
        kIdBesideKind = 6302,
        kIdFolderKind = 6304,
        kIdConfirm = 6306,
        kIdStart = 6308,
        kIdSelectedPath = 6311,
        kIdCount = 6313,
        kIdChooseFolder = 6341,
        kIdInFilter = 6425,
        kIdInScript = 6426,
        kIdOutFilter = 6429,
        kIdOutScript = 6430,
        kIdCodePage = 6440,
    };

    // The dialog's settings section under DIALOG\.
    static constexpr const char* kSection = "ToolTrsFile";
    static constexpr int kOutputTypes = 4;
    // Sides of the filter and script lists.
    static constexpr int kInput = 0;
    static constexpr int kOutput = 1;

    // msg: where refusals are shown; null shows nothing.
    // scripts: the script list the filter choices offer (none when null).
    CtoolTrsFileRunDlgCore(int direction, CdataAppParam& app, CmsgApi* msg,
                           CfileScriptListApi* scripts);

    // Reads the remembered values, the filter folders and the script list.
    void Load();

    int GetDirection() const { return direction_; }
    CdataAppParam& GetAppParam() const { return app_; }
    // "ファイル翻訳(EJ)" or "ファイル翻訳(JE)" (Shift-JIS).
    std::string GetTitle() const;

    // ---- The file list ----
    const std::vector<std::string>& GetFiles() const { return files_; }
    bool IsSelected(size_t index) const { return selected_[index]; }
    // The list's selection as the window has it now.
    void SetSelection(const std::vector<size_t>& indexes);
    // Deselects everything, then adds each path the list does not hold yet
    // and selects it; returns the index of the last path given (-1 for none).
    int AddFiles(const std::vector<std::string>& paths);
    // AddFiles for what a file chooser gave: a folder stands for its files
    // of the accepted input types (the first entry of the batch's file
    // types), and a path that does not exist is refused by name.
    int AddChosenPaths(const std::vector<std::string>& paths);
    void DeleteSelected();
    // Move the one selected entry; nothing without exactly one selected.
    void MoveUp();
    void MoveDown();
    bool CanStart() const { return !files_.empty(); }
    bool CanDelete() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    // "追加されたファイル数 = n".
    std::string GetCountText() const;
    // The path of the one selected entry; empty otherwise.
    std::string GetSelectedPath() const;

    // ---- Encoding: "自動判定", then the encoding choosers' pages ----
    std::vector<std::string> GetCodePageNames() const;
    int GetCodePageChoice() const { return codePageChoice_; }
    void SetCodePageChoice(int choice) { codePageChoice_ = choice; }

    // ---- Output ----
    // 1: the output folder; 0: beside each input file.
    int GetOutDirType() const { return outDirType_; }
    void SetOutDirType(int type) { outDirType_ = type != 0 ? 1 : 0; }
    bool IsFolderChooserEnabled() const { return outDirType_ == 1; }
    const std::string& GetOutputFolder() const { return outputFolder_; }
    void SetOutputFolder(const std::string& folder) { outputFolder_ = folder; }
    std::vector<std::string> GetOutputTypeNames() const;
    // 0-based position in the format list.
    int GetOutputTypeChoice() const { return outputTypeChoice_; }
    void SetOutputTypeChoice(int choice);
    bool GetShowConfirmations() const { return showConfirmations_; }
    void SetShowConfirmations(bool show) { showConfirmations_ = show; }

    // ---- Filters and scripts ----
    // The output side follows the settings' answer on post-processing of
    // the chosen format, which no output format has.
    bool IsSideEnabled(int side) const;
    std::vector<std::string> GetFilterNames(int side) const;
    std::vector<std::string> GetScriptNames(int side) const;
    int GetFilterChoice(int side) const { return filterChoice_[side]; }
    void SetFilterChoice(int side, int choice) { filterChoice_[side] = choice; }
    // -1: no selection (the list holds only "適用しない").
    int GetScriptChoice(int side) const { return scriptChoice_[side]; }
    void SetScriptChoice(int side, int choice) { scriptChoice_[side] = choice; }

    // "翻訳開始": checks the output folder, remembers the values and sets
    // the choice. False (with the reason shown) when the batch cannot start.
    bool Start();
    const DtoolTrsFileRunChoice& GetChoice() const { return choice_; }

  private:
    // Moves the one selected entry by step (-1 up, 1 down).
    void MoveSelected(int step);
    // The output folder ready for writing: made absolute-checked, created
    // when missing and tested for new files. Empty after a refusal (shown).
    std::string PrepareOutputFolder();
    void Refuse(const std::string& text, const std::string& argument);
    // The choice when index lies in a list of count entries, else 0.
    static int ValidChoice(int index, size_t count);

    int direction_;
    CdataAppParam& app_;
    CmsgApi* msg_;
    std::vector<std::string> files_;
    std::vector<bool> selected_;
    int codePageChoice_ = 0;
    int outDirType_ = 1;
    std::string outputFolder_;
    int outputTypeChoice_ = 0;
    bool showConfirmations_ = false;
    std::array<CfileFilterChoices, 2> choices_;
    std::array<int, 2> filterChoice_{};
    std::array<int, 2> scriptChoice_{};
    DtoolTrsFileRunChoice choice_;
};
