/*
 * Keeps the rows of the style dialog for one direction and carries out its commands on them.
 * Selecting a row applies that style to the document, so the document's settings double as the
 * working copy for the settings sheet. New and Change run the sheet in a loop until the name is
 * acceptable, then write the style file; Copy and Delete work without the sheet. File work comes
 * before the change to the style list, and fillRows must be followed by a selection because it
 * clears the current one.
 */
#include "client/modules/tool/style/toolTrsStyleMgr.h"

#include <cerrno>
#include <cstring>

#include "client/modules/data/appParam/dataStyleInfoList.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/docParam/dataSettingsSheetApi.h"
#include "client/modules/tool/style/toolTrsStyleFile.h"
#include "client/modules/tool/style/toolTrsStylePage.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// Counted in bytes, not characters: 64 two-byte Shift-JIS characters fill it.
constexpr size_t kMaxNameBytes = 128;
constexpr int kAnyKind = -1;

std::string S(std::string_view utf8) {
    return plat::Sjis(utf8);
}

void Trace(int line, std::string_view text, const std::string& name, int error) {
    CtraceApi::TraceInfo(__FILE__, line, 1);
    CtraceApi::TraceFile("CtoolTrsStyleMgr %s %s Error=%d", std::string(text), name, error);
}

}  // namespace

CtoolTrsStyleMgr::CtoolTrsStyleMgr(CdataStyleInfoList& styles, CdataDocParam* docParam,
                                   CmsgApi& msgApi, int direction, bool selectOnly)
    : styles_(styles),
      docParam_(docParam),
      msgApi_(msgApi),
      direction_(direction),
      selectOnly_(selectOnly) {}

// Remembers the document's style name for Ok and Cancel before Select applies a row. If that style
// is not listed, the first row is selected and applied; with no rows the selection is -1.
void CtoolTrsStyleMgr::Open() {
    fillRows();
    openingName_ = docParam_ != nullptr ? docParam_->GetStyleName() : std::string();
    const int row = FindRow(openingName_);
    Select(row >= 0 ? row : (rows_.empty() ? -1 : 0));
}

std::string CtoolTrsStyleMgr::Title(std::string_view caption) const {
    std::string title(caption);
    if (selectOnly_) {
        title += S("選択");
    }
    if (direction_ == 0) {
        title += "(EJ)";
    } else if (direction_ == 1) {
        title += "(JE)";
    }
    return title;
}

// Rebuilds the rows from the style list. Row numbers from before the call are no longer valid, and
// selection_ is -1 until a caller selects again.
void CtoolTrsStyleMgr::fillRows() {
    rows_.clear();
    selection_ = -1;
    for (size_t i = 0; i < styles_.GetCount(); ++i) {
        const CdataStyleInfo& entry = styles_.GetAt(i);
        if (entry.m_nKey == direction_) {
            rows_.push_back(entry.m_strName);
        }
    }
}

std::string CtoolTrsStyleMgr::RowKindLabel(size_t row) const {
    return styles_.GetKindLabel(rows_[row], direction_);
}

int CtoolTrsStyleMgr::FindRow(std::string_view name) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A row out of range clears the selection and leaves the document as it is; a valid one is applied
// even when it was selected already.
void CtoolTrsStyleMgr::Select(int row) {
    selection_ = row >= 0 && static_cast<size_t>(row) < rows_.size() ? row : -1;
    if (selection_ >= 0) {
        apply(rows_[static_cast<size_t>(selection_)]);
    }
}

void CtoolTrsStyleMgr::selectByName(const std::string& name) {
    Select(FindRow(name));
}

void CtoolTrsStyleMgr::apply(const std::string& name) {
    if (docParam_ != nullptr) {
        docParam_->SelectStyle(name, false);
    }
}

bool CtoolTrsStyleMgr::isUser(const std::string& name) const {
    return styles_.ExistsKind(name, direction_, CdataStyleInfo::kUser) != 0;
}

bool CtoolTrsStyleMgr::CanNew() const {
    return !selectOnly_ && docParam_ != nullptr;
}

// A true result also guarantees that docParam_ is not null and that selection_ is a valid index
// into rows_, which Change, Copy and Delete rely on.
bool CtoolTrsStyleMgr::CanChange() const {
    return CanNew() && selection_ >= 0;
}

bool CtoolTrsStyleMgr::CanCopy() const {
    return CanChange();
}

// Styles of another kind than the user's own can be changed or copied, but not deleted.
bool CtoolTrsStyleMgr::CanDelete() const {
    return CanChange() && isUser(rows_[static_cast<size_t>(selection_)]);
}

// A category that the direction does not have is ignored, and the current one stays.
void CtoolTrsStyleMgr::SetCategory(int category) {
    if (ToolTrsStyleHasCategory(direction_, category)) {
        category_ = category;
    }
}

std::string CtoolTrsStyleMgr::BuildPage() const {
    return ToolTrsStylePage(docParam_, direction_, category_);
}

// Shows the message itself when there is no document or no sheet, so callers just return on null.
CdataSettingsSheetApi* CtoolTrsStyleMgr::sheet() {
    CdataSettingsSheetApi* sheet = docParam_ != nullptr ? docParam_->GetSettingsSheet() : nullptr;
    if (sheet == nullptr) {
        msgApi_.Display(kMsgStyleWarning,
                        S("翻訳設定の画面を利用できないため、スタイルの設定は変更できません。"));
    }
    return sheet;
}

// Tests length first, then form, then use, and shows one message for the first test that fails.
bool CtoolTrsStyleMgr::checkNewName(const std::string& name) {
    if (name.size() > kMaxNameBytes) {
        msgApi_.Display(
            kMsgStyleWarning,
            S("次のスタイル名は長すぎるため処理を中断しました。(%d バイトまで)\r\n\r\n%s"),
            static_cast<int>(kMaxNameBytes), name);
        return false;
    }
    if (!CdataStyleInfo::IsValidName(name) || name == DefaultStyleKey) {
        msgApi_.Display(kMsgStyleWarning,
                        S("次のスタイル名は使えません。「/」「\\」「..」や制御文字を含まない"
                          "名前にしてください。\r\n\r\n%s"),
                        name);
        return false;
    }
    // The list and the folder are both asked: a file that is not listed would otherwise be
    // overwritten by the new style.
    if (styles_.ExistsKind(name, direction_, kAnyKind) != 0 ||
        styles_.FileExists(name, direction_)) {
        msgApi_.Display(
            kMsgStyleWarning,
            S("次のスタイル名はすでに使われています。別の名前にしてください。\r\n\r\n%s"), name);
        return false;
    }
    return true;
}

// Returns the sheet's answer, where 1 is a confirmation. The caller's name is replaced only by an
// accepted new name, so after a cancel it still has its old value.
int CtoolTrsStyleMgr::runSheet(CdataSettingsSheetApi& sheet, std::string& name, bool nameLocked,
                               bool isNew) {
    CdataSettingsSheetApi::CRequest request{S("翻訳設定"), direction_, docParam_, name};
    request.nameLocked = nameLocked;
    for (;;) {
        const int answer = sheet.Run(request);
        if (answer != 1 || nameLocked) {
            return answer;
        }
        // An existing style that keeps its name must skip the check, which would find the name in
        // use. A new style has no such exception: even the suggested name is checked.
        if (!isNew && request.styleName == name) {
            return 1;
        }
        if (checkNewName(request.styleName)) {
            name = request.styleName;
            return 1;
        }
        // The sheet loads the document's values when it runs again: the
        // values just confirmed go there first, so nothing typed is lost.
        const std::string scratch = styles_.GetFilePath("$$$", direction_, 0) + ".tmp";
        sheet.SaveAll(scratch);
        docParam_->Load(scratch);
        if (int error = plat::RemoveFile(scratch); error != 0) {
            Trace(__LINE__, "runSheet scratch", scratch, error);
        }
    }
}

bool CtoolTrsStyleMgr::saveSheet(CdataSettingsSheetApi& sheet, const std::string& target) {
    // An empty path is turned into EINVAL, so it takes the same route as a failed write: traced,
    // reported and answered with false.
    int error =
        target.empty()
            ? EINVAL
            : ToolSaveStyleFile(target, [&sheet](const std::string& path) { sheet.SaveAll(path); });
    if (error != 0) {
        Trace(__LINE__, "saveSheet", target, error);
        reportFileError(S("スタイルのファイルを保存できませんでした。"
                          "元のファイルはそのまま残っています。"),
                        target, error);
        return false;
    }
    return true;
}

// Writes the document's present settings, not the sheet's. docParam_ must not be null; New and
// Copy have made sure of that through CanNew and CanCopy.
bool CtoolTrsStyleMgr::saveDocParam(const std::string& target) {
    int error =
        target.empty() ? EINVAL : ToolSaveStyleFile(target, [this](const std::string& path) {
            docParam_->Save(path, 0, nullptr);
        });
    if (error != 0) {
        Trace(__LINE__, "saveDocParam", target, error);
        reportFileError(S("スタイルのファイルを保存できませんでした。"), target, error);
        return false;
    }
    return true;
}

void CtoolTrsStyleMgr::reportFileError(std::string_view what, const std::string& path, int error) {
    // The text in what becomes part of the format string, so a percent sign in it would be read as
    // a conversion; the path and the system's error text go in as arguments.
    msgApi_.Display(kMsgStyleWarning, std::string(what) + "\r\n\r\n%s\r\n(%s)", path,
                    std::string(std::strerror(error)));
}

// Borrows the document to edit a style that starts from the defaults. Its own settings are first
// written to a backup file, which is loaded again unless the style was added, and the backup is
// removed either way.
bool CtoolTrsStyleMgr::New() {
    if (!CanNew()) {
        return false;
    }
    CdataSettingsSheetApi* settings = sheet();
    if (settings == nullptr) {
        return false;
    }
    // The document's own settings, for a cancel.
    const std::string backup = styles_.GetFilePath("$$$", direction_, 0) + ".own";
    // ToolSaveStyleFile starts from a copy of a file already present, so keys from an old backup
    // would otherwise survive into this one.
    if (plat::FileExists(backup)) {
        plat::RemoveFile(backup);
    }
    if (!saveDocParam(backup)) {
        // Without a backup the defaults must not be loaded, as a cancel could no longer bring the
        // document's settings back.
        return false;
    }
    docParam_->LoadDefault();
    std::string name = styles_.MakeUniqueName(S("新規"), direction_, true, {});
    const int answer = runSheet(*settings, name, false, true);
    bool added = false;
    // The style is listed only after its file is written; a failed save is handled like a cancel.
    if (answer == 1 && saveSheet(*settings, styles_.GetFilePath(name, direction_, 0))) {
        styles_.Add(name, direction_, CdataStyleInfo::kUser);
        fillRows();
        added = true;
    } else if (answer < 0) {
        Trace(__LINE__, "New sheet", name, answer);
    }
    if (added) {
        selectByName(name);
    } else {
        docParam_->Load(backup);
    }
    if (int error = plat::RemoveFile(backup); error != 0) {
        Trace(__LINE__, "New backup", backup, error);
    }
    return added;
}

// Edits the selected style and returns true only for a rename. Values saved under the same name
// give false, as do a cancel and a failed save.
bool CtoolTrsStyleMgr::Change() {
    if (!CanChange()) {
        return false;
    }
    CdataSettingsSheetApi* settings = sheet();
    if (settings == nullptr) {
        return false;
    }
    const std::string oldName = rows_[static_cast<size_t>(selection_)];
    std::string name = oldName;
    // The name is locked for a style that is not the user's own, so the rename branch below is
    // reached by user styles alone.
    const int answer = runSheet(*settings, name, !isUser(oldName), false);
    bool renamed = false;
    if (answer == 1 && name != oldName) {
        // The new file first: a failure leaves the style as it was.
        if (saveSheet(*settings, styles_.GetFilePath(name, direction_, 0))) {
            styles_.Add(name, direction_, CdataStyleInfo::kUser);
            const std::string oldPath = styles_.GetFilePath(oldName, direction_, 0);
            const int error = plat::RemoveFile(oldPath);
            // A file that is already gone counts as removed. On another error the old entry stays
            // listed beside the new one, since its file still exists.
            if (error == 0 || error == ENOENT) {
                styles_.Remove(oldName, direction_);
            } else {
                Trace(__LINE__, "Change remove", oldPath, error);
                reportFileError(S("名前を変更する前のスタイルのファイルを削除できませんでした。"
                                  "そのスタイルは一覧に残ります。"),
                                oldPath, error);
            }
            fillRows();
            renamed = true;
        }
    } else if (answer == 1) {
        saveSheet(*settings, styles_.GetFilePath(name, direction_, 0));
    } else if (answer < 0) {
        Trace(__LINE__, "Change sheet", name, answer);
    }
    // Selecting applies the style again, so the document follows what the style now holds, or
    // returns to it after a cancel.
    selectByName(renamed ? name : oldName);
    return renamed;
}

bool CtoolTrsStyleMgr::Copy() {
    if (!CanCopy()) {
        return false;
    }
    const std::string from = rows_[static_cast<size_t>(selection_)];
    const std::string base = from == NoStyleName() ? S("現在の設定のコピー") : from + S("のコピー");
    if (base.size() > kMaxNameBytes) {
        // Called for its message: the base is known to be too long, so the check reports that and
        // fails.
        checkNewName(base);
        return false;
    }
    const std::string name = styles_.MakeUniqueName(base, direction_, false, "%s(%d)");
    // The unique name is checked again because a suffix can push it over the limit: a base of 126
    // bytes with "(2)" has 129.
    if (!checkNewName(name)) {
        return false;
    }
    // The copy is written from the document, so the source style's file has to be loaded into it
    // first.
    docParam_->Load(styles_.GetFilePath(from, direction_, 0));
    if (!saveDocParam(styles_.GetFilePath(name, direction_, 0))) {
        return false;
    }
    styles_.Add(name, direction_, CdataStyleInfo::kUser);
    fillRows();
    selectByName(name);
    return true;
}

bool CtoolTrsStyleMgr::Delete() {
    if (!CanDelete()) {
        return false;
    }
    const std::string name = rows_[static_cast<size_t>(selection_)];
    msgApi_.Display(kMsgStyleQuestion, S("次のスタイルを削除してもよろしいですか？\r\n\r\n%s"),
                    name);
    if (msgApi_.GetResultCode() != kMsgAnswerYes) {
        return false;
    }
    const std::string path = styles_.GetFilePath(name, direction_, 0);
    const int error = plat::RemoveFile(path);
    // The entry leaves the list only when its file is gone, whether removed now or missing before;
    // otherwise it stays and the selection is unchanged.
    if (error != 0 && error != ENOENT) {
        Trace(__LINE__, "Delete", path, error);
        reportFileError(S("スタイルのファイルを削除できませんでした。"), path, error);
        return false;
    }
    styles_.Remove(name, direction_);
    fillRows();
    selectByName(NoStyleName());
    return true;
}

// A selected row was applied when it was selected, so there is work here only without a selection:
// the style from Open is applied again.
void CtoolTrsStyleMgr::Ok() {
    if (selection_ < 0) {
        apply(openingName_);
    }
}

void CtoolTrsStyleMgr::Cancel() {
    // The opening style may have been deleted or renamed while the dialog was open; the document
    // then gets the entry for no style.
    const bool listed = styles_.ExistsKind(openingName_, direction_, kAnyKind) != 0;
    apply(listed ? openingName_ : NoStyleName());
}
