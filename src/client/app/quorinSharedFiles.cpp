/*
 * Connects the application to the shared-file service: it starts the service, keeps its records
 * current, downloads shared dictionaries and translation memories, and saves the records at the
 * end. The methods that use the service fetch it anew on each call and do nothing when sharing is
 * unavailable. Records load in the background after the start, so the boot check and the reload
 * hold back while that goes on. The downloading_ flag keeps downloads and reloads from
 * overlapping.
 */
#include "client/app/quorinSharedFiles.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

CsharedFileMgr* ActiveService() {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    return mgr != nullptr && mgr->IsSharingAvailable() ? mgr : nullptr;
}

void Trace(const char* format, const std::string& text) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, text);
}

}  // namespace

// Gives a sortable stamp for the log's file name: month "Mar" becomes 03, a day padded as " 5"
// becomes 05, and the time "14:07:09" becomes 140709.
std::string CquorinSharedFiles::SharedLogStamp(std::string_view date, std::string_view time) {
    // __DATE__ is "Mmm dd yyyy" (day padded with a space), __TIME__ "hh:mm:ss".
    static constexpr std::array<std::string_view, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = 0;
    for (size_t i = 0; i < kMonths.size(); ++i) {
        if (date.substr(0, 3) == kMonths[i]) {
            month = static_cast<int>(i) + 1;
        }
    }
    auto digits = [](std::string_view text) {
        for (char c : text) {
            if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
                return false;
            }
        }
        return !text.empty();
    };
    // The length tests must stay ahead of the substr calls, which throw when their start lies
    // beyond the end of the text.
    if (month == 0 || date.size() != 11 || time.size() != 8 || !digits(date.substr(7, 4)) ||
        !digits(time.substr(0, 2)) || !digits(time.substr(3, 2)) || !digits(time.substr(6, 2))) {
        std::string stamp;
        // Text in another form is kept, with every character that is not a letter or digit
        // replaced by an underscore, so it still fits in a file name.
        for (char c : std::string(date) + "_" + std::string(time)) {
            stamp += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return stamp;
    }
    const char day0 = date[4] == ' ' ? '0' : date[4];
    char stamp[32];
    // The precisions bound each read, as a string_view need not end in a null. The result takes 15
    // characters plus the terminator.
    std::snprintf(stamp, sizeof stamp, "%.4s%02d%c%c_%.2s%.2s%.2s", date.data() + 7, month, day0,
                  date[5], time.data(), time.data() + 3, time.data() + 6);
    return stamp;
}

// True means that loading has begun, not that the records were read; a read failure is only traced
// later. The paths are set before the load starts.
bool CquorinSharedFiles::StartSharedFileMgr(std::string_view buildStamp) {
    CsharedFileMgr* mgr = ActiveService();
    if (mgr == nullptr || !mgr->Initialize()) {
        return false;
    }
    mgr->SetDownloadRootPath(host_.GetUserPath());
    mgr->SetEnvRootPath(host_.GetNetSharePath());
    if (host_.GetSharedFilesEnv().writeLog != 0) {
        // No separator is added here, so the share path has to bring its own at the end.
        mgr->SetLogFile(host_.GetNetSharePath() + "TOLVANE_LOG_" + std::string(buildStamp) +
                        ".txt");
    }
    // The window answers meanwhile: a team's records file may hold tens of
    // thousands of records, each judged on the share.
    mgr->StartLoadFromDBIni([](bool read) {
        if (!read) {
            // The service runs with the records it could read; a damaged
            // file was kept aside by it.
            Trace("CquorinApp::StartSharedFileMgr %s\n", "records not read");
        }
    });
    return true;
}

void CquorinSharedFiles::RefreshSharedFiles() {
    CsharedFileMgr* mgr = ActiveService();
    if (mgr == nullptr) {
        return;
    }
    host_.RegisterDownloadedDicts();
    if (host_.HasTrmBinding()) {
        host_.RegisterSharedDBs();
    }
}

// Meant to be polled: false asks for another call, true means there is nothing more to do, which
// includes the case without a service.
bool CquorinSharedFiles::CheckBootDownload() {
    CsharedFileMgr* mgr = ActiveService();
    if (mgr == nullptr) {
        return true;
    }
    // Asked again at the next tick while the records are read.
    if (!host_.IsActiveChildFrameShown() || mgr->IsLoading()) {
        return false;
    }
    // Once per run: the question below is modal and the timer goes on.
    if (bootChecked_) {
        return true;
    }
    // Set before the question is asked, so a tick arriving while the box is open returns at once
    // instead of asking twice.
    bootChecked_ = true;
    RefreshSharedFiles();
    const DdataSharedFilesEnv env = host_.GetSharedFilesEnv();
    if (env.downloadOnBoot == 0 || !mgr->CheckModifiedAll()) {
        return true;
    }
    if (env.showMessageOnBoot != 0 && !host_.AskBootDownload()) {
        return true;
    }
    DownloadSharedFiles(false);
    return true;
}

void CquorinSharedFiles::ReloadIfChanged() {
    CsharedFileMgr* mgr = ActiveService();
    // The tests run left to right, so a reload is tried only when nothing is downloading or
    // loading and the service reports a change.
    if (mgr != nullptr && !downloading_ && !mgr->IsLoading() && mgr->IsNeedReloadDB() &&
        !mgr->ReloadFromDBIni()) {
        Trace("CquorinMainFrame::OnTimer %s\n", "shared-file records not reloaded");
    }
}

// With force the memories are closed for copying without checking whether they changed; the boot
// check passes false.
void CquorinSharedFiles::DownloadSharedFiles(bool force) {
    CsharedFileMgr* mgr = ActiveService();
    if (mgr == nullptr || downloading_) {
        return;
    }
    host_.RefreshDictAll();
    mgr->BroadcastCloseAllUserDict();

    // Memories are copied only when this program's databases are closed;
    // a copy under an open database would corrupt it.
    const bool binding = host_.HasTrmBinding();
    bool memoriesClosed = false;
    bool memoriesSkipped = false;
    // The databases are closed only if there are shared memories to copy; otherwise both flags
    // stay false and nothing is reopened later.
    if (binding && host_.IsTrmReady() &&
        !mgr->ExtractInfoByType(CsharedFileMgr::kTypeTransMem).empty() &&
        (force || mgr->CheckModifiedWithInfoType(CsharedFileMgr::kTypeTransMem))) {
        if (host_.TMCloseAllDB() == 0) {
            memoriesClosed = true;
        } else {
            // A failed close does not stop the download: the memories are left out through the
            // options below and the user is told at the end.
            memoriesSkipped = true;
        }
    }
    mgr->BroadcastCloseAllUserTMDB();

    CquorinDownloadProgress progress;
    CsharedFileMgr::DownloadAllOptions options;
    options.force = force;
    options.memories = !memoriesSkipped;
    options.progress = [&progress](std::size_t done, std::size_t total) {
        return progress.Report(done, total);
    };
    std::vector<DsharedFileInfo> failed;
    // Raised around the whole run, so a call that arrives before RunDownload returns cannot start
    // a second download or reload the records.
    downloading_ = true;
    const int status = host_.RunDownload(
        [mgr, &options, &failed] { return mgr->DownloadAll(options, &failed); }, progress);
    downloading_ = false;

    // An error takes precedence over the note on skipped memories, and each failed file is listed
    // with its title and share path.
    if (status != 0) {
        std::string text = mgr->GetErrorMessage(status, 0);
        for (const DsharedFileInfo& info : failed) {
            text += "\n" + info.m_strTitle + " (" + info.m_strNetPath + ")";
        }
        host_.ShowMessage(kMsgStyleError, text);
    } else if (memoriesSkipped) {
        host_.ShowMessage(kMsgStyleCaution,
                          plat::Sjis("共有ファイルを読み込みました。\n翻訳メモリを閉じられなかった"
                                     "ため、共有翻訳メモリは読み込んでいません。"));
    } else {
        host_.ShowMessage(kMsgStyleNotice, plat::Sjis("共有ファイルの読み込みが完了しました。"));
    }

    // Done after a failed download too, since some files may have arrived before the error.
    host_.RefreshSharedDictNamesAndCheck();
    if (binding) {
        host_.SyncSharedDBNames();
        // Reopening depends only on the earlier close, not on the download's status; otherwise an
        // error would leave the databases closed.
        if (memoriesClosed) {
            // On the status line: a box would hold the reopening until closed.
            host_.ShowMessage(
                kMsgStyleStatus,
                plat::Sjis("翻訳メモリを再設定しています。しばらくお待ちください..."));
            host_.TMReopenAllDB();
            host_.ShowMessage(kMsgStyleStatus, "");
        }
    }
}

void CquorinSharedFiles::SaveOnDestroy() {
    CsharedFileMgr* mgr = ActiveService();
    // The save is the last test, so the message appears only when a save was tried and failed.
    if (mgr == nullptr || !mgr->IsInitialized() || mgr->SaveToDBIni()) {
        return;
    }
    host_.ShowMessage(kMsgStyleError, plat::Sjis("共有ファイルの情報を保存できませんでした。") +
                                          "\n" + host_.GetNetSharePath());
}

// Makes no save call itself; SaveOnDestroy is a separate step that does nothing unless the service
// is still initialised.
void CquorinSharedFiles::Terminate() {
    if (CsharedFileMgr* mgr = ActiveService()) {
        mgr->Terminate();
    }
}
