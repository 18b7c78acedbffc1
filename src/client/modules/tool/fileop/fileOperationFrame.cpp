/*
 * Keeps the pages of one dialog and passes the window's requests to the current one. Pages are
 * attached as they are added, set up together once their windows exist, and then run one at a time
 * through Execute. Settings are saved for all pages at once, whichever page was current.
 */
#include "client/modules/tool/fileop/fileOperationFrame.h"

#include <cerrno>

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationPage.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

CfileOperationFrame::CfileOperationFrame(CfileOperationEnv& env, int fileType,
                                         std::string titleWord, std::string path,
                                         std::string displayName)
    : env_(env),
      fileType_(fileType),
      titleWord_(std::move(titleWord)),
      m_strPath(std::move(path)),
      m_strDisplayName(std::move(displayName)) {}

// The pages go first because they keep a pointer to this frame; cleared here, they are destroyed
// while the frame's other members, such as the administrator file's hold, still exist.
CfileOperationFrame::~CfileOperationFrame() {
    pages_.clear();
    m_operationResult.Clear();
}

std::string CfileOperationFrame::GetLocationText() const {
    return CsharedFileMgr::AppendExtToPath(m_strPath,
                                           CsharedFileMgr::GetExtArrayByType(fileType_).front());
}

std::string CfileOperationFrame::GetTitleText() const {
    return titleWord_ + " - " + m_strDisplayName + " ( " +
           CsharedFileMgr::GetLastPathElement(GetLocationText()) + " )";
}

void CfileOperationFrame::AddPage(std::unique_ptr<CfileOperationPage> page) {
    page->Attach(*this);
    pages_.push_back(std::move(page));
}

void CfileOperationFrame::SetCurrentPage(std::size_t index) {
    if (index < pages_.size()) {
        current_ = index;
    }
}

void CfileOperationFrame::SetupPages() {
    for (auto& page : pages_) {
        page->InitControls();
    }
}

// The range test also covers a frame without pages: current_ is 0 and 0 < 0 is false, so the
// button stays disabled.
bool CfileOperationFrame::IsExecuteEnabled() const {
    return current_ < pages_.size() && pages_[current_]->UpdateExecuteButton();
}

bool CfileOperationFrame::Execute() {
    // Run is reached only when the button is enabled. A non-zero status leaves the dialog open
    // with nothing saved yet; Close can still save later.
    if (!IsExecuteEnabled() || pages_[current_]->Run() != 0) {
        return false;
    }
    for (auto& page : pages_) {
        page->SaveSettings();
    }
    return true;
}

void CfileOperationFrame::Close() {
    for (auto& page : pages_) {
        page->SaveSettings();
    }
}

void CfileOperationFrame::DeleteAdminInfoFile() {
    if (adminInfoFile_ == nullptr) {
        return;
    }
    const std::string file = adminInfoPath_;
    // The hold is dropped before the file is removed. A file that is already gone (ENOENT) counts
    // as deleted, and a second call returns early because the hold is null.
    adminInfoFile_.reset();
    if (const int error = plat::RemoveFile(file); error != 0 && error != ENOENT) {
        env_.GetMsgApi().Display(kMsgStyleWarning, "%s",
                                 plat::Sjis("管理者情報ファイルの削除に失敗しました。"));
    }
}
