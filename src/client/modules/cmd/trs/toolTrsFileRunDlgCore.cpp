/*
 * Keeps the batch dialog's choices and turns them into one checked DtoolTrsFileRunChoice. Load
 * reads the remembered settings and fits them to the lists they index; the window then edits the
 * file list and the choices through the other methods. files_ and selected_ run in parallel, so a
 * method that changes the length or order of one must change the other too. Start checks first and
 * only then fills choice_ and saves the settings, so a refused start leaves both as they were.
 */
#include "client/modules/cmd/trs/toolTrsFileRunDlgCore.h"

#include <algorithm>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

// Settings keys count the sides from 1: "FIdx" becomes "FIdx1" for kInput (0) and "FIdx2" for
// kOutput (1).
std::string SideKey(const char* key, int side) {
    return key + std::to_string(side + 1);
}

// The patterns of a file dialog filter's first entry ("desc|*.a;*.b|...").
std::vector<std::string> FirstEntryPatterns(const std::string& filter) {
    std::vector<std::string> patterns;
    const size_t start = filter.find('|');
    if (start == std::string::npos) {
        return patterns;
    }
    // Without a second '|' the find gives npos, which min cuts to the filter's size, so the
    // patterns run to the end of the text. For "Text|*.txt;*.htm|All|*" start is 4 and end is 16,
    // giving "*.txt" and "*.htm".
    const size_t end = std::min(filter.find('|', start + 1), filter.size());
    for (size_t from = start + 1; from < end;) {
        const size_t semicolon = std::min(filter.find(';', from), end);
        // Drops the empty patterns that ";;" or a leading ';' would give.
        if (semicolon > from) {
            patterns.push_back(filter.substr(from, semicolon - from));
        }
        from = semicolon + 1;
    }
    return patterns;
}

}  // namespace

CtoolTrsFileRunDlgCore::CtoolTrsFileRunDlgCore(int direction, CdataAppParam& app, CmsgApi* msg,
                                               CfileScriptListApi* scripts)
    : direction_(direction),
      app_(app),
      msg_(msg),
      choices_{CfileFilterChoices(app, false, scripts), CfileFilterChoices(app, true, scripts)} {}

// A remembered index may no longer fit its list: with 3 entries, 2 stays 2, while 3 and -1 become
// 0. An empty list gives 0 as well, so the result does not prove that an entry exists.
int CtoolTrsFileRunDlgCore::ValidChoice(int index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count ? index : 0;
}

void CtoolTrsFileRunDlgCore::Load() {
    app_.LoadDialogInt(kSection, "OutDirType", &outDirType_, 1);
    outDirType_ = outDirType_ != 0 ? 1 : 0;
    app_.LoadDialogString(kSection, "OutDir", &outputFolder_, app_.GetUserPath() + "OUT");
    int type = 1;
    app_.LoadDialogInt(kSection, "OutFileType", &type, 1);
    SetOutputTypeChoice(type);
    int stop = 0;
    app_.LoadDialogInt(kSection, "StopConf", &stop, 0);
    showConfirmations_ = stop != 0;
    const std::string& edition = app_.GetEditionCode();
    // These two editions start on the second script entry; ValidChoice below brings that back to 0
    // when the list is shorter.
    const int scriptDefault = (edition == "IPX" || edition == "Jurix") ? 1 : 0;
    for (int side : {kInput, kOutput}) {
        // The lists are loaded before the indexes are read, because ValidChoice measures each
        // index against the current list length.
        choices_[side].Load(direction_);
        int filter = 0;
        app_.LoadDialogInt(kSection, SideKey("FIdx", side), &filter, 0);
        filterChoice_[side] = ValidChoice(filter, GetFilterNames(side).size());
        int script = scriptDefault;
        app_.LoadDialogInt(kSection, SideKey("SIdx", side), &script, scriptDefault);
        scriptChoice_[side] = ValidChoice(script, GetScriptNames(side).size());
    }
}

std::string CtoolTrsFileRunDlgCore::GetTitle() const {
    return plat::Sjis("ファイル翻訳") + (direction_ == 0 ? "(EJ)" : "(JE)");
}

void CtoolTrsFileRunDlgCore::SetSelection(const std::vector<size_t>& indexes) {
    std::fill(selected_.begin(), selected_.end(), false);
    for (size_t index : indexes) {
        // Indexes beyond the list are ignored, so a selection taken before the list shrank does no
        // harm here.
        if (index < selected_.size()) {
            selected_[index] = true;
        }
    }
}

int CtoolTrsFileRunDlgCore::AddFiles(const std::vector<std::string>& paths) {
    std::fill(selected_.begin(), selected_.end(), false);
    int caret = -1;
    for (const std::string& path : paths) {
        if (path.empty()) {
            continue;
        }
        // A path already listed is neither added nor selected, but it still sets the returned
        // index. With [a, b] listed, adding [c, a] appends c as selected and returns 0, the place
        // of a.
        auto found = std::find(files_.begin(), files_.end(), path);
        if (found == files_.end()) {
            files_.push_back(path);
            selected_.push_back(true);
            caret = static_cast<int>(files_.size()) - 1;
        } else {
            caret = static_cast<int>(found - files_.begin());
        }
    }
    return caret;
}

int CtoolTrsFileRunDlgCore::AddChosenPaths(const std::vector<std::string>& paths) {
    const std::vector<std::string> accepted =
        FirstEntryPatterns(app_.GetFileDialogFilter(kCmdBatchTranslate, direction_));
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        // A file given directly is taken whatever its type; the accepted patterns apply only to
        // what a folder listing yields.
        if (!plat::IsFolder(path)) {
            if (plat::FileExists(path)) {
                files.push_back(path);
            } else {
                Refuse(plat::Sjis("ファイルが見つかりません。\n%s"), path);
            }
            continue;
        }
        const std::string folder = AddBackslash(path);
        plat::FolderListing listing;
        if (plat::ListFolder(folder, "*", &listing) != 0) {
            Refuse(plat::Sjis("フォルダを読めません。\n%s"), path);
            continue;
        }
        for (const plat::FolderEntry& entry : listing.entries) {
            // Subfolders are not descended into, and an empty pattern list accepts nothing from a
            // folder.
            if (!entry.isFolder && std::ranges::any_of(accepted, [&](const std::string& pattern) {
                    return plat::MatchesFilePattern(entry.name, pattern);
                })) {
                files.push_back(folder + entry.name);
            }
        }
    }
    return AddFiles(files);
}

void CtoolTrsFileRunDlgCore::DeleteSelected() {
    std::vector<std::string> kept;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (!selected_[i]) {
            kept.push_back(files_[i]);
        }
    }
    files_ = std::move(kept);
    // The flags are rebuilt to the new length; the old ones would belong to entries that have
    // since moved.
    selected_.assign(files_.size(), false);
}

bool CtoolTrsFileRunDlgCore::CanDelete() const {
    return std::find(selected_.begin(), selected_.end(), true) != selected_.end();
}

bool CtoolTrsFileRunDlgCore::CanMoveUp() const {
    // A count of 1 proves that the list is not empty, so front() is reached only when a first
    // entry exists. The count therefore has to be tested first.
    return std::count(selected_.begin(), selected_.end(), true) == 1 && !selected_.front();
}

bool CtoolTrsFileRunDlgCore::CanMoveDown() const {
    return std::count(selected_.begin(), selected_.end(), true) == 1 && !selected_.back();
}

void CtoolTrsFileRunDlgCore::MoveUp() {
    if (CanMoveUp()) {
        MoveSelected(-1);
    }
}

void CtoolTrsFileRunDlgCore::MoveDown() {
    if (CanMoveDown()) {
        MoveSelected(1);
    }
}

void CtoolTrsFileRunDlgCore::MoveSelected(int step) {
    const size_t at = static_cast<size_t>(std::find(selected_.begin(), selected_.end(), true) -
                                          selected_.begin());
    // A step of -1 converts to the largest size_t and the sum wraps round: at 2 gives to 1. The
    // caller must have checked CanMoveUp or CanMoveDown, or the swap could reach outside the list.
    const size_t to = at + static_cast<size_t>(step);
    std::swap(files_[at], files_[to]);
    selected_[at] = false;
    selected_[to] = true;
}

std::string CtoolTrsFileRunDlgCore::GetCountText() const {
    return plat::Sjis("追加されたファイル数 = ") + std::to_string(files_.size());
}

std::string CtoolTrsFileRunDlgCore::GetSelectedPath() const {
    if (std::count(selected_.begin(), selected_.end(), true) != 1) {
        return "";
    }
    return files_[std::find(selected_.begin(), selected_.end(), true) - selected_.begin()];
}

std::vector<std::string> CtoolTrsFileRunDlgCore::GetCodePageNames() const {
    return GetReadingCodePageNames();
}

std::vector<std::string> CtoolTrsFileRunDlgCore::GetOutputTypeNames() const {
    // The order is tied to the output type numbers: Start adds 1 to the position, so position 3
    // becomes kTrsFileOutputTranslation (4). The number of names must equal kOutputTypes.
    return {plat::Sjis("翻訳ファイル"), plat::Sjis("対訳ファイル"),
            plat::Sjis("対訳(カンマ区切り)ファイル"), plat::Sjis("訳文ファイル")};
}

void CtoolTrsFileRunDlgCore::SetOutputTypeChoice(int choice) {
    outputTypeChoice_ = ValidChoice(choice, kOutputTypes);
}

bool CtoolTrsFileRunDlgCore::IsSideEnabled(int side) const {
    return side == kInput;
}

std::vector<std::string> CtoolTrsFileRunDlgCore::GetFilterNames(int side) const {
    return choices_[side].FilterNames();
}

std::vector<std::string> CtoolTrsFileRunDlgCore::GetScriptNames(int side) const {
    return choices_[side].ScriptNames();
}

void CtoolTrsFileRunDlgCore::Refuse(const std::string& text, const std::string& argument) {
    if (msg_ != nullptr) {
        msg_->Display(kMsgStyleCaution, text, argument);
    }
}

std::string CtoolTrsFileRunDlgCore::PrepareOutputFolder() {
    const std::string folder = AddBackslash(outputFolder_);
    // Tested before anything is created, so a relative path cannot make folders under the
    // process's current folder.
    if (folder.empty() || folder[0] != kPathSeparator) {
        Refuse(plat::Sjis("出力先のフォルダを絶対パスで指定してください。\n%s"), outputFolder_);
        return "";
    }
    if (plat::MakeFolderChain(folder) != 0 || !plat::IsFolder(folder)) {
        Refuse(plat::Sjis("出力先のフォルダを作成できません。\n%s"), folder);
        return "";
    }
    // An existing folder may still not take new files; asking here refuses the batch before its
    // first sentence instead of at the first save.
    if (!plat::CanReplaceDiskFile(plat::Utf8FromSjis(folder) + "tolvane-output")) {
        Refuse(plat::Sjis("出力先のフォルダにファイルを書き込めません。\n%s"), folder);
        return "";
    }
    return folder;
}

bool CtoolTrsFileRunDlgCore::Start() {
    DtoolTrsFileRunChoice* choice = &choice_;
    if (files_.empty()) {
        return false;
    }
    std::string folder;
    // With type 0 the folder stays empty, and an outputFolder_ that could not be used does not
    // stop the batch.
    if (outDirType_ == 1) {
        folder = PrepareOutputFolder();
        if (folder.empty()) {
            return false;
        }
    }
    choice->files = files_;
    choice->codePage = GetReadingCodePageByIndex(codePageChoice_);
    choice->outputFolder = folder;
    choice->outputType = outputTypeChoice_ + 1;
    choice->showConfirmations = showConfirmations_;
    // Cleared first because a side that is not enabled is skipped below and would otherwise keep
    // the texts of an earlier start.
    choice->filters = {};
    app_.SaveDialogInt(kSection, "OutDirType", outDirType_);
    app_.SaveDialogString(kSection, "OutDir", outputFolder_);
    // Saved as the 0-based position that Load expects, not as the 1-based type handed to the
    // batch.
    app_.SaveDialogInt(kSection, "OutFileType", outputTypeChoice_);
    app_.SaveDialogInt(kSection, "StopConf", showConfirmations_ ? 1 : 0);
    for (int side : {kInput, kOutput}) {
        if (!IsSideEnabled(side)) {
            continue;
        }
        // Each side owns three slots in a row, for filter, runner and script: 0 to 2 for input, 3
        // to 5 for output.
        const size_t base = side == kInput ? kTrsFileInFilter : kTrsFileOutFilter;
        const CfileFilterChoices& lists = choices_[side];
        choice->filters[base] = lists.FilterPath(filterChoice_[side]);
        choice->filters[base + 1] = lists.GetFilterRunnerPath();
        choice->filters[base + 2] = lists.ScriptPath(scriptChoice_[side]);
        app_.SaveDialogInt(kSection, SideKey("FIdx", side), filterChoice_[side]);
        app_.SaveDialogInt(kSection, SideKey("SIdx", side), scriptChoice_[side]);
    }
    return true;
}
