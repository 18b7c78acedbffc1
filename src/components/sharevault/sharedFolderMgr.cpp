#include "components/sharevault/sharedFolderMgr.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "components/msgdesk/msgApi.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/networkFolder.h"
#include "components/sharevault/sharedFolderElement.h"
#include "components/sharevault/sharedFolderLock.h"
#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"
#include "platform/iniFile.h"

namespace {

constexpr const char* kRecordsFile = "shared.ini";
constexpr const char* kLogSource = "sharedFolderMgr";

std::string Extension(int type) {
    return CsharedFileMgr::GetExtArrayByType(type).front();
}

bool Accessible(const std::string& file, int mode) {
    size_t lost = 0;
    std::string disk = plat::Utf8FromSjis(file, &lost);
    return lost == 0 && access(disk.c_str(), mode) == 0;
}

}  // namespace

CsharedFolderMgr::CsharedFolderMgr(std::string ownFolder, bool sharingAvailable, CmsgApi* messages)
    : guard_(ownFolder, ownFolder + kCopiesFolder),
      envFolder_(std::move(ownFolder)),
      sharingAvailable_(sharingAvailable),
      messages_(messages) {}

CsharedFolderMgr::~CsharedFolderMgr() {
    abandon_ = true;
    WaitForLoad();
}

void CsharedFolderMgr::WaitForLoad() const {
    const std::lock_guard lock(joining_);
    if (loader_.joinable()) {
        loader_.join();
    }
}

void CsharedFolderMgr::SetDownloadRootPath(std::string_view folder) {
    WaitForLoad();
    guard_ = CsharedPathGuard(std::string(folder), std::string(folder) + kCopiesFolder);
}

bool CsharedFolderMgr::MakeCopiesFolder() {
    bool narrowed = false;
    return plat::MakePrivateFolder(guard_.CopiesFolder(), &narrowed) == 0;
}

std::string CsharedFolderMgr::FileOf(int type, std::string_view path) {
    return std::string(path) + Extension(type);
}

namespace {

// A record's time of a file: seconds and nanoseconds, none for no file.
std::pair<int, int> RecordTime(const plat::FileStatus* status) {
    if (status == nullptr) {
        return {0, 0};
    }
    return {static_cast<int>(status->modifiedNs / 1000000000),
            static_cast<int>(status->modifiedNs % 1000000000)};
}

}  // namespace

void CsharedFolderMgr::KeepTime(DsharedFileInfo* info, int slot, const std::string& file) {
    plat::FileStatus status;
    KeepTime(info, slot, plat::GetFileStatus(file, &status) == 0 ? &status : nullptr);
}

void CsharedFolderMgr::KeepTime(DsharedFileInfo* info, int slot, const plat::FileStatus* status) {
    auto [seconds, nanoseconds] = RecordTime(status);
    info->m_reserved[static_cast<size_t>(slot)] = seconds;
    info->m_reserved[static_cast<size_t>(slot) + 2] = nanoseconds;
}

bool CsharedFolderMgr::SameTime(const DsharedFileInfo& info, int slot, const std::string& file) {
    plat::FileStatus status;
    return SameTime(info, slot, plat::GetFileStatus(file, &status) == 0 ? &status : nullptr);
}

bool CsharedFolderMgr::SameTime(const DsharedFileInfo& info, int slot,
                                const plat::FileStatus* status) {
    auto [seconds, nanoseconds] = RecordTime(status);
    return info.m_reserved[static_cast<size_t>(slot)] == seconds &&
           info.m_reserved[static_cast<size_t>(slot) + 2] == nanoseconds;
}

namespace {

std::optional<std::string> ValueOf(const plat::IniFile::Section& section, std::string_view key) {
    for (const auto& [name, value] : section.keys) {
        if (plat::AsciiEqualNoCase(name, key)) {
            return value;
        }
    }
    return std::nullopt;
}

// A number as GetInt reads it: none when absent or empty.
std::optional<int> IntOf(const plat::IniFile::Section& section, std::string_view key) {
    std::optional<std::string> text = ValueOf(section, key);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return plat::ParseProfileInt(*text);
}

std::string RecordsText(const std::vector<DsharedFileInfo>& records) {
    std::string text;
    for (size_t i = 0; i < records.size(); ++i) {
        const DsharedFileInfo& info = records[i];
        char section[32];
        std::snprintf(section, sizeof section, "[File%03zu]\n", i + 1);
        text += section;
        text += "Type=" + std::to_string(info.m_nType) + "\n";
        text += "NetPath=" + info.m_strNetPath + "\n";
        text += "DownloadPath=" + info.m_strDownloadPath + "\n";
        text += "Title=" + info.m_strTitle + "\n";
        for (size_t t = 0; t < 4; ++t) {
            text += "Time" + std::to_string(t) + "=" + std::to_string(info.m_reserved[t]) + "\n";
        }
    }
    return text;
}

bool IsValidType(int type) {
    return type >= CsharedFileMgr::kTypeDictEJ && type <= CsharedFileMgr::kTypeTransMem;
}

// A value that an INI line can hold as it is.
bool FitsOneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

void CsharedFolderMgr::SetEnvRootPath(std::string_view folder) {
    WaitForLoad();
    envFolder_ = folder;
    read_ = false;
    knownText_.reset();
    base_.clear();
    knownTimeNs_ = -1;
}

std::string CsharedFolderMgr::RecordsFile() const {
    return envFolder_ + kRecordsFile;
}

bool CsharedFolderMgr::Initialize() {
    WaitForLoad();
    initialized_ = sharingAvailable_;
    terminated_ = false;
    return initialized_;
}

void CsharedFolderMgr::Terminate() {
    // The records a load would read are dropped here: it stops at once.
    abandon_ = true;
    WaitForLoad();
    abandon_ = false;
    initialized_ = false;
    terminated_ = true;
    records_.Assign({});
}

void CsharedFolderMgr::RememberRecordsFile(const std::vector<DsharedFileInfo>& records, bool known,
                                           const plat::FileStatus* file) {
    read_ = true;
    if (file != nullptr) {
        knownTimeNs_ = file->modifiedNs;
        knownSize_ = file->size;
    } else {
        knownTimeNs_ = -1;
        knownSize_ = 0;
    }
    base_ = records;
    knownText_ = known ? std::optional<std::string>(RecordsText(records)) : std::nullopt;
}

bool CsharedFolderMgr::ReadRecords(std::vector<DsharedFileInfo>* records, bool* setAside,
                                   const plat::HeldFolder* held, bool* stopped) {
    records->clear();
    const std::string file = RecordsFile();
    // Read inside the folder held open, and never through a link in the
    // file's place: a records folder on a share is anyone's to change.
    // Its time and size are those of the file read, whatever another
    // program saved in its place since: that save is merged at the next.
    std::string bytes;
    plat::FileStatus read;
    plat::HeldFolder opened;
    const plat::HeldFolder& env = held != nullptr ? *held : opened;
    int error = held != nullptr ? 0 : opened.Open(envFolder_);
    if (error == 0) {
        error = env.ReadWhole(kRecordsFile, kMaxRecordsFileBytes, &bytes, &read);
    }
    if (error == ENOENT) {
        RememberRecordsFile({}, true, nullptr);
        return true;
    }
    if (error != 0 && error != EFBIG) {
        // Unknown records are not replaced by none: only a change is written.
        // Nothing was read: what is there now is what a save compares with.
        plat::FileStatus there;
        RememberRecordsFile({}, true, plat::GetFileStatus(file, &there) == 0 ? &there : nullptr);
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, file, -1);
        return false;
    }
    // Past its bound the file is damaged as a whole: none of it is taken for
    // records.
    const bool tooLarge = error == EFBIG;
    const std::vector<plat::IniFile::Section> sections =
        tooLarge ? std::vector<plat::IniFile::Section>{} : plat::IniFile::ParseSections(bytes);
    bool damaged =
        tooLarge || (sections.empty() && bytes.find_first_not_of(" \t\r\n") != std::string::npos);
    // Records of an earlier layout whose copies now live elsewhere: the file
    // is written again with their new places.
    bool moved = false;
    CsharedPathGuard::FolderVerdicts folders;
    std::unordered_set<std::string> keys;
    for (const plat::IniFile::Section& section : sections) {
        // Each record may cost a folder's judgement on a slow share.
        if (stopped != nullptr && ((stop_ != nullptr && *stop_ != 0) || abandon_)) {
            *stopped = true;
            records->clear();
            return false;
        }
        DsharedFileInfo info;
        info.m_nType = IntOf(section, "Type").value_or(-1);
        info.m_strNetPath = ValueOf(section, "NetPath").value_or("");
        const std::string named = ValueOf(section, "DownloadPath").value_or("");
        info.m_strTitle = ValueOf(section, "Title").value_or("");
        for (size_t i = 0; i < 4; ++i) {
            info.m_reserved[i] = IntOf(section, "Time" + std::to_string(i)).value_or(0);
        }
        // A path no call of the system would take is no record either.
        if (!IsValidType(info.m_nType) || info.m_strNetPath.empty() || named.empty() ||
            info.m_strNetPath.size() >= PATH_MAX || named.size() >= PATH_MAX) {
            damaged = true;
            continue;
        }
        std::optional<std::string> copy =
            guard_.CopyPathOf(info.m_nType, info.m_strNetPath, named, &folders);
        if (!copy || !keys.insert(CsharedRecordList::Key(info.m_nType, *copy)).second) {
            // A path the service does not follow, or a second record of one
            // copy: refused and kept aside for the user to see.
            WriteErrorLog(kLogSource, __LINE__, kStatusIo, named, info.m_nType);
            damaged = true;
            continue;
        }
        if (*copy != named) {
            // Its copy is not where the record says: it is fetched again.
            moved = true;
            info.m_reserved = {};
        }
        info.m_strDownloadPath = std::move(*copy);
        records->push_back(std::move(info));
    }
    if (!damaged) {
        RememberRecordsFile(*records, !moved, &read);
        return true;
    }
    // Set aside for the user before a save replaces it with the good
    // records: renamed inside the folder, never copied, as it may be no
    // records file at all (a hard link to a file of the user's, or a sparse
    // file of a terabyte) and its bytes nobody's to read.
    const int kept = env.Rename(kRecordsFile, std::string(kRecordsFile) + ".damaged");
    if (kept != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, file + ".damaged " + std::to_string(kept),
                      -1);
    } else if (setAside != nullptr) {
        *setAside = true;
    }
    WriteErrorLog(kLogSource, __LINE__, kStatusIo, file, -1);
    RememberRecordsFile(*records, false, kept != 0 ? &read : nullptr);
    return false;
}

bool CsharedFolderMgr::LoadFromDBIni() {
    WaitForLoad();
    return LoadRecords();
}

void CsharedFolderMgr::StartLoadFromDBIni(const std::function<void(bool read)>& done) {
    WaitForLoad();
    loading_ = true;
    try {
        loader_ = std::thread([this, done] {
            done(LoadRecords());
            loading_ = false;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the records are read here.
        loading_ = false;
        done(LoadRecords());
    }
}

bool CsharedFolderMgr::LoadRecords() {
    if (beforeLoad_) {
        beforeLoad_();
    }
    std::vector<DsharedFileInfo> records;
    bool setAside = false;
    bool stopped = false;
    const bool read = ReadRecords(&records, &setAside, nullptr, &stopped);
    records_.Assign(std::move(records));
    if (stopped) {
        // Records never read are not replaced by none.
        read_ = false;
        return false;
    }
    // The good records take the damaged file's place at once: the next
    // start, or another program, finds them there.
    if (setAside) {
        SaveRecords();
    }
    return read;
}

bool CsharedFolderMgr::ReloadFromDBIni() {
    WaitForLoad();
    std::vector<DsharedFileInfo> records;
    bool stopped = false;
    if (!ReadRecords(&records, nullptr, nullptr, &stopped)) {
        return false;
    }
    records_.Assign(std::move(records));
    return true;
}

bool CsharedFolderMgr::IsNeedReloadDB() {
    WaitForLoad();
    plat::HeldFolder env;
    return env.Open(envFolder_) != 0 ? knownTimeNs_ != -1 : ChangedIn(env);
}

bool CsharedFolderMgr::ChangedIn(const plat::HeldFolder& env) const {
    plat::FileStatus status;
    if (env.Status(kRecordsFile, &status) != 0) {
        return knownTimeNs_ != -1;
    }
    return status.modifiedNs != knownTimeNs_ || status.size != knownSize_;
}

namespace {

std::string KeyOf(const DsharedFileInfo& info) {
    return CsharedRecordList::Key(info.m_nType, info.m_strDownloadPath);
}

// Another program's records with this program's changes since base applied:
// records it removed are removed, records it added or changed replace
// theirs; the rest is theirs.
std::vector<DsharedFileInfo> MergeRecords(const std::vector<DsharedFileInfo>& base,
                                          const std::vector<DsharedFileInfo>& mine,
                                          std::vector<DsharedFileInfo> theirs) {
    std::unordered_map<std::string, const DsharedFileInfo*> mineByKey;
    for (const DsharedFileInfo& info : mine) {
        mineByKey.emplace(KeyOf(info), &info);
    }
    std::unordered_map<std::string, const DsharedFileInfo*> baseByKey;
    std::unordered_set<std::string> removed;
    for (const DsharedFileInfo& was : base) {
        baseByKey.emplace(KeyOf(was), &was);
        if (!mineByKey.contains(KeyOf(was))) {
            removed.insert(KeyOf(was));
        }
    }
    std::erase_if(theirs,
                  [&](const DsharedFileInfo& info) { return removed.contains(KeyOf(info)); });
    std::unordered_map<std::string, size_t> theirsByKey;
    for (size_t i = 0; i < theirs.size(); ++i) {
        theirsByKey.emplace(KeyOf(theirs[i]), i);
    }
    for (const DsharedFileInfo& info : mine) {
        const std::string key = KeyOf(info);
        auto was = baseByKey.find(key);
        if (was != baseByKey.end() && *was->second == info) {
            continue;
        }
        auto found = theirsByKey.find(key);
        if (found != theirsByKey.end()) {
            theirs[found->second] = info;
        } else {
            theirsByKey.emplace(key, theirs.size());
            theirs.push_back(info);
        }
    }
    return theirs;
}

// How long a save waits for another program's save of the records, and
// how old a lock of the user's own is that a program stopped before
// removing it (a save holds it for a moment).
constexpr auto kRecordsLockWait = std::chrono::seconds(3);
constexpr auto kRecordsLockHeldAtMost = std::chrono::seconds(60);

}  // namespace

bool CsharedFolderMgr::SaveToDBIni() {
    WaitForLoad();
    return SaveRecords();
}

bool CsharedFolderMgr::SaveRecords() {
    if (terminated_) {
        return false;
    }
    // Every judgement of the records file is made in the folder held here,
    // the one written: a folder swapped in at its name meanwhile can neither
    // hide another program's save nor take the write.
    plat::HeldFolder env;
    int opened = env.Open(envFolder_);
    if (opened == ENOENT && plat::MakeFolderChain(envFolder_) == 0) {
        opened = env.Open(envFolder_);
    }
    if (opened != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, envFolder_, -1);
        return false;
    }
    if (plat::FileStatus there; !read_ && env.Status(kRecordsFile, &there) == 0) {
        return false;
    }
    // Programs on other computers share the file: under its lock, records
    // another one wrote since this one read them are taken in, so that
    // neither program's records are lost.
    const auto end = std::chrono::steady_clock::now() + kRecordsLockWait;
    std::unique_ptr<CsharedFolderLock> hold;
    // Another user's lock is never taken over.
    while ((hold = CsharedFolderLock::TakeIn(env, std::string(kRecordsFile) + ".lock", nullptr,
                                             kRecordsLockHeldAtMost)) == nullptr) {
        if (std::chrono::steady_clock::now() >= end) {
            WriteErrorLog(kLogSource, __LINE__, kStatusInUse, RecordsFile(), -1);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ChangedIn(env)) {
        // Changed into a link or anything but a file: what it holds is
        // unknown, so nothing is merged into it or written in its place.
        if (plat::FileStatus status;
            env.Status(kRecordsFile, &status) == 0 && !status.isRegularFile) {
            WriteErrorLog(kLogSource, __LINE__, kStatusIo, RecordsFile(), -1);
            return false;
        }
        const std::vector<DsharedFileInfo> base = base_;
        std::vector<DsharedFileInfo> theirs;
        ReadRecords(&theirs, nullptr, &env);
        records_.Assign(MergeRecords(base, records_.All(), std::move(theirs)));
    }
    std::string text = RecordsText(records_.All());
    if (knownText_ == text) {
        return true;
    }
    // Never more than a reader takes in: past the bound it would be damaged.
    if (text.size() > kMaxRecordsFileBytes) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, RecordsFile() + " too large", -1);
        return false;
    }
    // Written whole through a temporary file made, written and renamed
    // inside the held folder: a failure keeps the old records, and a link
    // in the records file's place is refused, never written through.
    if (const int error = env.Replace(kRecordsFile, text); error != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, RecordsFile() + " " + std::to_string(error),
                      -1);
        return false;
    }
    // Still under the lock: the file there is the one just written.
    plat::FileStatus written;
    RememberRecordsFile(records_.All(), true,
                        env.Status(kRecordsFile, &written) == 0 ? &written : nullptr);
    return true;
}

std::vector<DsharedFileInfo> CsharedFolderMgr::ExtractInfoByType(int type) const {
    WaitForLoad();
    std::vector<DsharedFileInfo> out;
    for (const DsharedFileInfo& info : records_.All()) {
        if (info.m_nType == type) {
            out.push_back(info);
        }
    }
    return out;
}

DsharedFileInfo* CsharedFolderMgr::ElementInfoFromNetPath(int type, std::string_view path) {
    WaitForLoad();
    return records_.FindByNetPath(type, path);
}

DsharedFileInfo* CsharedFolderMgr::ElementInfoFromDownloadPath(int type, std::string_view path) {
    WaitForLoad();
    return records_.FindByDownloadPath(type, path);
}

bool CsharedFolderMgr::IsRegisteredFromDownloadPath(int type, std::string_view path) const {
    WaitForLoad();
    return records_.FindByDownloadPath(type, path) != nullptr;
}

bool CsharedFolderMgr::AddInfo(const DsharedFileInfo& info) {
    WaitForLoad();
    // The program's own records follow the rules of those it reads.
    if (!IsValidType(info.m_nType) || info.m_strNetPath.empty() || info.m_strDownloadPath.empty() ||
        !FitsOneLine(info.m_strNetPath) || !FitsOneLine(info.m_strDownloadPath) ||
        !FitsOneLine(info.m_strTitle) ||
        guard_.CopyPathOf(info.m_nType, info.m_strNetPath, info.m_strDownloadPath) !=
            info.m_strDownloadPath ||
        !records_.Add(info)) {
        return false;
    }
    if (!SaveToDBIni()) {
        records_.RemoveIf([&](const DsharedFileInfo& added) { return added == info; });
        return false;
    }
    return true;
}

bool CsharedFolderMgr::RemoveInfoFromNetPath(int type, std::string_view netPath) {
    WaitForLoad();
    if (records_.RemoveIf([&](const DsharedFileInfo& info) {
            return info.m_nType == type && info.m_strNetPath == netPath;
        }) == 0) {
        return false;
    }
    return SaveToDBIni();
}

bool CsharedFolderMgr::RemoveInfoFromDownloadPath(int type, std::string_view downloadPath) {
    WaitForLoad();
    if (records_.RemoveIf([&](const DsharedFileInfo& info) {
            return info.m_nType == type && info.m_strDownloadPath == downloadPath;
        }) == 0) {
        return false;
    }
    return SaveToDBIni();
}

bool CsharedFolderMgr::UpdateModTimeWithNetPath(int type, std::string_view netPath) {
    DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    if (info == nullptr) {
        return false;
    }
    KeepNetTime(info);
    return SaveToDBIni();
}

void CsharedFolderMgr::KeepNetTime(DsharedFileInfo* info, const CsharedPathGuard::NetFolder* held) {
    plat::FileStatus status;
    KeepTime(info, 0, NetFileStatus(*info, held, &status) ? &status : nullptr);
}

bool CsharedFolderMgr::NetFileStatus(const DsharedFileInfo& info,
                                     const CsharedPathGuard::NetFolder* held,
                                     plat::FileStatus* status) {
    CsharedPathGuard::NetFolder fresh;
    if (held == nullptr || !held->folder.IsOpen()) {
        held = &fresh;
        guard_.HoldNetFolder(info.m_nType, info.m_strNetPath, &fresh);
    }
    int fd = -1;
    const bool taken = held->folder.IsOpen() && held->OpenFile(&fd) == 0 &&
                       plat::DescriptorStatus(fd, status) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return taken;
}

bool CsharedFolderMgr::IsNewer(const DsharedFileInfo& info) const {
    const std::string file = FileOf(info.m_nType, info.m_strNetPath);
    return plat::FileExists(file) && !SameTime(info, 0, file);
}

bool CsharedFolderMgr::CheckModifiedWithNetPath(int type, std::string_view netPath) {
    const DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    return info != nullptr && IsNewer(*info);
}

bool CsharedFolderMgr::CheckModifiedAll() {
    WaitForLoad();
    return std::ranges::any_of(records_.All(),
                               [&](const DsharedFileInfo& info) { return IsNewer(info); });
}

bool CsharedFolderMgr::CheckModifiedWithInfoType(int type) {
    WaitForLoad();
    return std::ranges::any_of(records_.All(), [&](const DsharedFileInfo& info) {
        return info.m_nType == type && IsNewer(info);
    });
}

int CsharedFolderMgr::DownloadAll(const DownloadAllOptions& options,
                                  std::vector<DsharedFileInfo>* failed) {
    WaitForLoad();
    failed->clear();
    std::vector<size_t> chosen;
    for (size_t i = 0; i < records_.Size(); ++i) {
        const DsharedFileInfo& info = records_.At(i);
        // A copy that is the network file itself has nothing to fetch.
        if ((!options.memories && info.m_nType == kTypeTransMem) ||
            info.m_strNetPath == info.m_strDownloadPath) {
            continue;
        }
        if (options.force || IsNewer(info)) {
            chosen.push_back(i);
        }
    }
    int first = 0;
    CsharedPathGuard::FolderVerdicts seen;
    for (size_t n = 0; n < chosen.size(); ++n) {
        if (options.progress && !options.progress(n, chosen.size())) {
            for (size_t rest = n; rest < chosen.size(); ++rest) {
                failed->push_back(records_.At(chosen[rest]));
            }
            first = first != 0 ? first : kStatusCancelled;
            break;
        }
        // Chosen by the network file's time as its name shows it; whether it
        // is copied is judged on the file the copy reads.
        DsharedFileInfo& info = records_.At(chosen[n]);
        plat::FileStatus fetched;
        if (const int status = FetchCopy(info.m_nType, info.m_strNetPath, info.m_strDownloadPath,
                                         &seen, &fetched, options.force ? nullptr : &info);
            status != 0) {
            failed->push_back(info);
            first = first != 0 ? first : status;
            continue;
        }
        if (!options.force && SameTime(info, 0, &fetched)) {
            continue;
        }
        KeepTime(&info, 0, &fetched);
        KeepTime(&info, 1, FileOf(info.m_nType, info.m_strDownloadPath));
    }
    if (!SaveToDBIni() && first == 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, RecordsFile(), 0);
        first = kStatusIo;
    }
    return first;
}

bool CsharedFolderMgr::IsExist(int type, std::string_view path) const {
    return plat::FileExists(FileOf(type, path));
}

bool CsharedFolderMgr::IsExistIniFile(int type, std::string_view path) const {
    return plat::FileExists(IniFileOf(type, path));
}

int CsharedFolderMgr::FetchCopy(int type, const std::string& netPath, const std::string& copyPath,
                                CsharedPathGuard::FolderVerdicts* seen, plat::FileStatus* fetched,
                                const DsharedFileInfo* unlessKept) {
    if (copyPath == netPath) {
        // Nothing is read: the record follows the file as it is (no time
        // for none).
        if (fetched != nullptr && plat::GetFileStatus(FileOf(type, netPath), fetched) != 0) {
            *fetched = {};
        }
        return 0;
    }
    const std::string& folder = guard_.CopiesFolder();
    const std::string name = copyPath.substr(std::min(folder.size(), copyPath.size()));
    plat::HeldFolder copies;
    if (!copyPath.starts_with(folder) || !CsharedPathGuard::IsPlainName(name) ||
        !MakeCopiesFolder() || copies.Open(folder) != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, copyPath, type);
        return kStatusIo;
    }
    CsharedPathGuard::NetFolder net;
    int source = -1;
    int status = HoldNetFolder(type, netPath, &net, seen);
    if (status == 0) {
        status = OpenNetFile(type, netPath, net, &source);
    }
    if (status != 0) {
        return status;
    }
    // The time kept for the copy is that of the file it is copied from, not
    // of one a member saved over it meanwhile (that one is fetched next).
    plat::FileStatus opened;
    plat::FileStatus& read = fetched != nullptr ? *fetched : opened;
    if (fetched != nullptr || unlessKept != nullptr) {
        status = CopyStatus(type, netPath, plat::DescriptorStatus(source, &read));
    }
    if (status == 0 && (unlessKept == nullptr || !SameTime(*unlessKept, 0, &read))) {
        status = CopyFromShare(type, netPath, source, copies, FileOf(type, name));
    }
    close(source);
    return status;
}

int CsharedFolderMgr::HoldNetFolder(int type, const std::string& netPath,
                                    CsharedPathGuard::NetFolder* net,
                                    CsharedPathGuard::FolderVerdicts* seen) {
    const int error = guard_.HoldNetFolder(type, netPath, net, seen);
    if (error == 0) {
        return 0;
    }
    // A folder refused is refused; one not reachable is a share gone.
    const int status = error == EPERM ? kStatusIo : kStatusNetFileGone;
    WriteErrorLog(kLogSource, __LINE__, status, FileOf(type, netPath) + " " + std::to_string(error),
                  type);
    return status;
}

int CsharedFolderMgr::CopyStatus(int type, std::string_view netPath, int error) {
    const int status = error == 0        ? 0
                       : error == ENOENT ? kStatusNetFileGone
                       : error == EFBIG  ? kStatusTooLarge
                       : error == ENOSPC ? kStatusNoRoom
                                         : kStatusIo;
    if (status != 0) {
        WriteErrorLog(kLogSource, __LINE__, status,
                      FileOf(type, netPath) + " " + std::to_string(error), type);
    }
    return status;
}

int CsharedFolderMgr::OpenNetFile(int type, std::string_view netPath,
                                  const CsharedPathGuard::NetFolder& net, int* fd) {
    return CopyStatus(type, netPath, net.OpenFile(fd));
}

int CsharedFolderMgr::CopyFromShare(int type, std::string_view netPath, int source,
                                    const plat::HeldFolder& own, std::string_view name) {
    const plat::HeldFolder::CopyBounds bounds{
        type == kTypeTransMem ? kMaxMemoryCopyBytes : kMaxDictionaryCopyBytes, kKeepFreeBytes};
    return CopyStatus(type, netPath, own.ReplaceWithCopyFrom(name, source, bounds));
}

int CsharedFolderMgr::Download(int type, std::string_view netPath, std::string& downloadPath, int) {
    DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    // The copy takes the network file's name, or a free one when another
    // record's copy has it.
    std::string target = guard_.CopiesFolder() + GetLastPathElement(netPath);
    for (int n = 1; ElementInfoFromDownloadPath(type, target) != nullptr &&
                    ElementInfoFromDownloadPath(type, target) != info;
         ++n) {
        target = guard_.CopiesFolder() + GetLastPathElement(netPath) + "_" + std::to_string(n);
    }
    plat::FileStatus fetched;
    if (const int status = FetchCopy(type, std::string(netPath), target, nullptr, &fetched);
        status != 0) {
        return status;
    }
    downloadPath = target;
    if (info != nullptr) {
        records_.SetDownloadPath(info, target);
        KeepTime(info, 0, &fetched);
        KeepTime(info, 1, FileOf(type, target));
        SaveToDBIni();
    }
    return 0;
}

int CsharedFolderMgr::DownSyncWithNetPath(int type, std::string_view netPath, int flag) {
    const DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    if (info == nullptr) {
        WriteErrorLog(kLogSource, __LINE__, kStatusNoRecord, netPath, type);
        return kStatusNoRecord;
    }
    const int status = CsharedFolderElement(*this, *info).DownSync(flag);
    if (status != 0) {
        WriteErrorLog(kLogSource, __LINE__, status, netPath, type);
    }
    return status;
}

bool CsharedFolderMgr::CreateDownloadDirIfNeed(int) {
    return MakeCopiesFolder();
}

bool CsharedFolderMgr::DeleteFiles(int type, std::string_view path) {
    plat::HeldFolder folder;
    std::string name;
    if (const int error = plat::HoldFolderOf(FileOf(type, path), &folder, &name); error != 0) {
        return error == ENOENT;
    }
    const int error = folder.Remove(name);
    return error == 0 || error == ENOENT;
}

bool CsharedFolderMgr::CanOpen(int type, std::string_view path, int access, int) {
    std::string file = FileOf(type, path);
    if (access == kAccessWrite) {
        return Accessible(file, W_OK) && !CsharedFolderLock::IsHeld(file);
    }
    return Accessible(file, R_OK);
}

std::unique_ptr<CsharedFileElement> CsharedFolderMgr::CreateElmObjFromDownloadPath(
    int type, std::string_view path) {
    const DsharedFileInfo* info = ElementInfoFromDownloadPath(type, path);
    if (info == nullptr) {
        return nullptr;
    }
    return std::make_unique<CsharedFolderElement>(*this, *info);
}

std::unique_ptr<CsharedFileMgr::OpenLocker> CsharedFolderMgr::CreateOpenLocker(
    int type, std::string_view path, int, int* status) {
    CsharedFolderLock::State state = CsharedFolderLock::State::kFree;
    std::unique_ptr<CsharedFolderLock> lock = CsharedFolderLock::Take(FileOf(type, path), &state);
    *status = lock != nullptr                               ? 0
              : state == CsharedFolderLock::State::kForeign ? kStatusForeignLock
                                                            : kStatusInUse;
    return lock;
}

std::string CsharedFolderMgr::RemoveExtFromPath(std::string_view path) const {
    for (int type : {kTypeDictEJ, kTypeDictJE, kTypeTransMem}) {
        const std::string extension = Extension(type);
        if (path.size() > extension.size() &&
            path.substr(path.size() - extension.size()) == extension) {
            return std::string(path.substr(0, path.size() - extension.size()));
        }
    }
    return std::string(path);
}

bool CsharedFolderMgr::Local2UNCPath(std::string_view path, std::string& netPath) const {
    if (path.empty() || path[0] != '/' || IsUNCPath(path) || !IsNetworkFolder(std::string(path))) {
        return false;
    }
    netPath = "/" + std::string(path);
    return true;
}

bool CsharedFolderMgr::UNC2LocalPath(std::string_view netPath, std::string& path) const {
    if (!IsUNCPath(netPath)) {
        return false;
    }
    std::string local(netPath.substr(1));
    if (!plat::FileExists(local)) {
        return false;
    }
    path = std::move(local);
    return true;
}

bool CsharedFolderMgr::WaitForAccess(int type, std::string_view path, int, int timeoutMs) {
    std::string file = FileOf(type, path);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    foreignLock_.clear();
    for (;;) {
        std::string owner;
        switch (CsharedFolderLock::Inspect(file, &owner)) {
            case CsharedFolderLock::State::kFree:
                return true;
            case CsharedFolderLock::State::kForeign:
                // Never taken over: its owner is told whom to ask.
                foreignLock_ = file + ".lock (" + owner + ")";
                WriteErrorLog(kLogSource, __LINE__, kStatusForeignLock, foreignLock_, type);
                return false;
            case CsharedFolderLock::State::kHeld:
                break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void CsharedFolderMgr::ShowErrorMessageForAnotherClientUsing(int, std::string_view title,
                                                             std::string_view path) {
    if (messages_ != nullptr && !foreignLock_.empty()) {
        messages_->Display(kMsgStyleWarning, "%s\n%s\n%s", GetErrorMessage(kStatusForeignLock, -1),
                           title, foreignLock_);
    } else if (messages_ != nullptr) {
        messages_->Display(kMsgStyleNotice,
                           plat::Sjis("他のユーザーが使用中のため処理できません。\n%s\n%s"), title,
                           path);
    }
}

int CsharedFolderMgr::CheckWritePermission(int type, std::string_view path) {
    // Judged on the files of one held folder, as the work that follows is.
    CsharedPathGuard::NetFolder net;
    std::string name;
    if (plat::HoldFolderOf(path, &net.folder, &name) != 0) {
        return IsExistIniFile(type, path) ? kStatusAdminInfo : kPermissionNoAdmin;
    }
    net.file = FileOf(type, name);
    net.ini = IniFileOf(type, name);
    return WritePermissionIn(type, net);
}

int CsharedFolderMgr::WritePermissionIn(int type, const CsharedPathGuard::NetFolder& net) {
    if (plat::FileStatus status; net.folder.Status(net.ini, &status) == ENOENT) {
        return kPermissionNoAdmin;
    }
    std::vector<std::string> admins;
    if (int status = AdminInfoIn(type, net.folder, net.ini, &admins); status != 0) {
        return status;
    }
    if (admins.empty()) {
        return kPermissionNoAdmin;
    }
    std::string own;
    const bool listed = CadminInfoParser::GetOwnAdminInfoStr(&own) &&
                        std::find(admins.begin(), admins.end(), own) != admins.end();
    if (listed && net.folder.MayWrite(net.ini) && net.folder.MayWrite(net.file)) {
        return 0;
    }
    return type == kTypeTransMem ? kNoRightTransMem : kNoRightDict;
}

std::string CsharedFolderMgr::IniFileOf(int type, std::string_view path) {
    return std::string(path) + GetIniExtByType(type);
}

namespace {

constexpr const char* kAdminSection = "Admin";
constexpr size_t kMaxCountDigits = 6;

std::string AdminText(const std::vector<std::string>& admins) {
    std::string text = "[Admin]\nCount=" + std::to_string(admins.size()) + "\n";
    for (size_t i = 0; i < admins.size(); ++i) {
        text += "Admin" + std::to_string(i + 1) + "=" + admins[i] + "\n";
    }
    return text;
}

}  // namespace

int CsharedFolderMgr::GetAdminInfoArray(int type, std::string_view path,
                                        std::vector<std::string>* admins) {
    admins->clear();
    plat::HeldFolder folder;
    std::string name;
    if (plat::HoldFolderOf(IniFileOf(type, path), &folder, &name) != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusAdminInfo, IniFileOf(type, path), type);
        return kStatusAdminInfo;
    }
    return AdminInfoIn(type, folder, name, admins);
}

int CsharedFolderMgr::AdminInfoIn(int type, const plat::HeldFolder& folder, const std::string& file,
                                  std::vector<std::string>* admins) {
    admins->clear();
    // Read once, within its bound, inside its folder held open: past the
    // bound it is damaged.
    std::string bytes;
    if (folder.ReadWhole(file, kMaxAdminFileBytes, &bytes) != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusAdminInfo, file, type);
        return kStatusAdminInfo;
    }
    // The section is read once and its keys looked up by name: a list of
    // thousands of keys is read in one pass.
    std::unordered_map<std::string, std::string> keys;
    for (const plat::IniFile::Section& section : plat::IniFile::ParseSections(bytes)) {
        if (plat::AsciiEqualNoCase(section.name, kAdminSection)) {
            for (const auto& [name, value] : section.keys) {
                std::string folded = name;
                std::ranges::transform(folded, folded.begin(), plat::AsciiLower);
                keys.emplace(std::move(folded), value);
            }
            break;
        }
    }
    // Only a count of plain digits is the writer's: a file without one (cut
    // short, emptied by a crash, or junk) is damaged and gives no right.
    const auto countText = keys.find("count");
    if (countText == keys.end() || countText->second.empty() ||
        countText->second.size() > kMaxCountDigits ||
        countText->second.find_first_not_of("0123456789") != std::string::npos) {
        WriteErrorLog(kLogSource, __LINE__, kStatusAdminInfo, file, type);
        return kStatusAdminInfo;
    }
    // No more keys than the section holds: a larger count has a hole.
    const size_t count = std::stoul(countText->second);
    for (size_t i = 1; i <= count; ++i) {
        const auto key = i < keys.size() ? keys.find("admin" + std::to_string(i)) : keys.end();
        // A list with a hole or a bad key is not trusted with any right.
        if (key == keys.end() || !CadminInfoParser::IsValidAdminInfo(key->second)) {
            admins->clear();
            WriteErrorLog(kLogSource, __LINE__, kStatusAdminInfo, file, type);
            return kStatusAdminInfo;
        }
        admins->push_back(key->second);
    }
    return 0;
}

int CsharedFolderMgr::CreateIniFile(int type, std::string_view path) {
    std::string own;
    if (!CadminInfoParser::GetOwnAdminInfoStr(&own)) {
        return kStatusNoOwnKey;
    }
    const std::string file = IniFileOf(type, path);
    plat::HeldFolder folder;
    std::string name;
    if (plat::HoldFolderOf(file, &folder, &name) != 0 ||
        folder.CreateExclusive(name, AdminText({own})) != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, file, type);
        return kStatusIo;
    }
    return 0;
}

int CsharedFolderMgr::UpdateAdminInfo(int type, std::string_view path,
                                      const std::vector<std::string>& admins) {
    for (const std::string& key : admins) {
        if (!CadminInfoParser::IsValidAdminInfo(key)) {
            return kStatusAdminInfo;
        }
    }
    // The folder is held and judged once; the rights are read from it, and
    // the list written into it.
    CsharedPathGuard::NetFolder net;
    if (guard_.HoldNetFolder(type, path, &net) != 0 ||
        AdminText(admins).size() > kMaxAdminFileBytes) {
        WriteErrorLog(kLogSource, __LINE__, kStatusAdminInfo, IniFileOf(type, path), type);
        return kStatusAdminInfo;
    }
    const int permission = WritePermissionIn(type, net);
    if (permission != 0 && permission != kPermissionNoAdmin) {
        return permission;
    }
    std::unique_ptr<CsharedFolderLock> hold =
        CsharedFolderLock::TakeIn(net.folder, net.ini + ".lock");
    if (hold == nullptr) {
        return kStatusInUse;
    }
    if (net.folder.Replace(net.ini, AdminText(admins)) != 0) {
        WriteErrorLog(kLogSource, __LINE__, kStatusIo, IniFileOf(type, path), type);
        return kStatusIo;
    }
    return 0;
}

std::unique_ptr<CsharedFileMgr::OpenLocker> CsharedFolderMgr::OpenIniFile(int type,
                                                                          std::string_view path,
                                                                          int) {
    const std::string file = IniFileOf(type, path);
    if (!Accessible(file, R_OK)) {
        return nullptr;
    }
    return CsharedFolderLock::Take(file);
}

std::string CsharedFolderMgr::GetWritePermissionErrorMessage(int status) const {
    return GetErrorMessage(status, -1);
}

namespace {

// Operations of GetErrorMessage.
constexpr int kOpCopy = 0;
constexpr int kOpMove = 1;
constexpr int kOpDelete = 2;
constexpr int kOpPublish = 3;
constexpr int kOpAdmin = 5;

std::string SuccessText(int operation) {
    switch (operation) {
        case kOpCopy:
            return plat::Sjis("コピーが完了しました。");
        case kOpMove:
            return plat::Sjis("移動が完了しました。");
        case kOpDelete:
            return plat::Sjis("削除が完了しました。");
        case kOpPublish:
            return plat::Sjis("ネットワーク上への公開が完了しました。");
        case kOpAdmin:
            return plat::Sjis("管理者の変更が完了しました。");
        default:
            return plat::Sjis("共有ファイルの処理が完了しました。");
    }
}

}  // namespace

std::string CsharedFolderMgr::GetErrorMessage(int status, int operation) const {
    switch (status) {
        case 0:
            return SuccessText(operation);
        case kNoRightTransMem:
            return plat::Sjis("この翻訳メモリに書き込む権限がありません。");
        case kNoRightDict:
            return plat::Sjis("この辞書に書き込む権限がありません。");
        case kStatusInUse:
            return plat::Sjis("他のユーザーが使用中です。");
        case kStatusForeignLock:
            return plat::Sjis(
                "他のユーザーのロックファイルがあるため書き込めません。そのユーザーが使用中で"
                "なければ、ロックファイルを削除してもらってください。");
        case kStatusNoRecord:
            return plat::Sjis("共有情報が見つかりません。");
        case kStatusCancelled:
            return plat::Sjis("共有ファイルの読み込みを中止しました。");
        case kStatusNoOwnKey:
        case -7967:
            return plat::Sjis("このユーザーの管理者キーを取得できません。");
        case kStatusAdminInfo:
            return plat::Sjis("管理者情報を読み込めません。");
        case kStatusTooLarge:
            return plat::Sjis(
                "共有ファイルが大きすぎるため、コピーしません。コピーできるのは辞書は2GB、"
                "翻訳メモリは16GBまでです。");
        case kStatusNoRoom:
            return plat::Sjis("ディスクの空き容量が足りないため、共有ファイルをコピーしません。");
        case kStatusNetFileGone:
            return plat::Sjis(
                "共有ファイルが見つかりません。共有フォルダに接続できないか、ファイルが移動または"
                "削除されています。前回読み込んだコピーを引き続き使います。");
        case -7958:
            return plat::Sjis("管理者情報の書き換えに失敗しました。");
        // The file-transfer component's statuses.
        case -7910:
            return plat::Sjis("ファイルの転送を中止しました。");
        case -7911:
            return plat::Sjis("転送元のファイルが見つかりません。");
        case -7912:
            return plat::Sjis("転送先に同じ名前のファイルがあります。");
        case -7913:
            return plat::Sjis("ファイルの転送中に読み書きのエラーが発生しました。");
        // The file-operation pages' own statuses.
        case -7957:
            return plat::Sjis("他のユーザーが使用中のため処理できません。");
        case -7972:
            return plat::Sjis("転送先に空いているファイル名が見つかりません。");
        case -7975:
            return plat::Sjis("翻訳メモリの名前を設定できません。");
        case -7986:
            return plat::Sjis("ダウンロード先のフォルダを作成できません。");
        default:
            return plat::Sjis("共有ファイルの読み書きに失敗しました。");
    }
}

void CsharedFolderMgr::WriteErrorLog(std::string_view source, int line, int status,
                                     std::string_view text, int) {
    if (logFile_.empty()) {
        return;
    }
    plat::AppendToFile(logFile_, std::string(source) + ":" + std::to_string(line) + " " +
                                     std::to_string(status) + " " + std::string(text) + "\n");
}
