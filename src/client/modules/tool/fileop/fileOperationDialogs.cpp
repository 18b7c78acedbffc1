/*
 * Builds the two file-operation frames, one for translation memories and one for user
 * dictionaries. Each function picks the shared-file type, creates the frame, adds the file page
 * first and then one second tab chosen by IsShared. The registration is looked up once, at
 * creation, so a file published or unshared later keeps its tab until a new frame is built.
 */
#include "client/modules/tool/fileop/fileOperationDialogs.h"

#include "client/modules/tool/fileop/fileOperationEditSharedPage.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "client/modules/tool/fileop/fileOperationStartSharedPage.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

// Without a service instance the file counts as not shared, so the frame gets the publish page.
bool IsShared(int type, const std::string& path) {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    return mgr != nullptr && mgr->IsRegisteredFromNetPath(type, path);
}

}  // namespace

std::unique_ptr<CfileOperationFrame> CreateTrmOperation(CfileOperationEnv& env, std::string path,
                                                        std::string displayName,
                                                        std::string comment, int* flag) {
    constexpr int kType = CsharedFileMgr::kTypeTransMem;
    auto frame = std::make_unique<CfileOperationFrame>(env, kType, plat::Sjis("翻訳メモリ操作"),
                                                       path, displayName);
    // The page keeps the flag pointer itself, so a non-null flag must stay valid as long as the
    // frame's page can run an operation.
    frame->AddPage(std::make_unique<CtrmOperationFilePage>(path, displayName, comment, flag));
    if (IsShared(kType, path)) {
        frame->AddPage(std::make_unique<CtrmOperationEditSharedPage>(path));
    } else {
        // The comment may be moved here because the file page above was given its own copy.
        frame->AddPage(
            std::make_unique<CtrmOperationStartSharedPage>(path, displayName, std::move(comment)));
    }
    return frame;
}

std::unique_ptr<CfileOperationFrame> CreateDictOperation(CfileOperationEnv& env, int direction,
                                                         std::string path,
                                                         std::string displayName) {
    // Direction 0 selects the JE type and every other value the EJ type, so 1 gives kTypeDictEJ.
    const int type = direction == 0 ? CsharedFileMgr::kTypeDictJE : CsharedFileMgr::kTypeDictEJ;
    auto frame =
        std::make_unique<CfileOperationFrame>(env, type, plat::Sjis("辞書操作"), path, displayName);
    frame->AddPage(std::make_unique<CdictOperationFilePage>(direction, path, displayName));
    if (IsShared(type, path)) {
        frame->AddPage(std::make_unique<CfileOperationEditSharedPage>(path));
    } else {
        frame->AddPage(std::make_unique<CfileOperationStartSharedPage>(path, displayName));
    }
    return frame;
}
