#include "components/fileshuttle/vnfoFileOperation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

namespace {

CvnfoProgressFactory& progressFactory() {
    static CvnfoProgressFactory factory;
    return factory;
}

struct FilePair {
    std::string source;
    std::string target;
};

bool ToSjis(const char16_t* text, std::string* out) {
    if (text == nullptr) {
        return false;
    }
    size_t lost = 0;
    *out = plat::SjisFromUtf16(std::u16string_view(text), &lost);
    return lost == 0;
}

std::u16string Text(const char16_t* text) {
    return text != nullptr ? std::u16string(text) : std::u16string();
}

// The request's files in the program's text; false for a malformed request.
bool ReadPairs(const VNFO_INFO& info, std::vector<FilePair>* pairs) {
    if (info.nOperation < kVnfoCopy || info.nOperation > kVnfoDelete || info.nPairs < 0 ||
        (info.nPairs > 0 && info.pPairs == nullptr)) {
        return false;
    }
    for (int32_t i = 0; i < info.nPairs; ++i) {
        FilePair pair;
        if (!ToSjis(info.pPairs[i].pszSrc, &pair.source) || pair.source.empty()) {
            return false;
        }
        if (info.nOperation != kVnfoDelete &&
            (!ToSjis(info.pPairs[i].pszDst, &pair.target) || pair.target.empty())) {
            return false;
        }
        pairs->push_back(std::move(pair));
    }
    return true;
}

// A file opened in its folder held open: whatever its name holds later, the
// work is done on this file, and its name is removed only while it holds it.
struct HeldFile {
    HeldFile() = default;
    HeldFile(HeldFile&& other) noexcept
        : folder(std::move(other.folder)),
          name(std::move(other.name)),
          fd(std::exchange(other.fd, -1)),
          linkFolder(std::move(other.linkFolder)),
          link(std::move(other.link)) {}
    HeldFile& operator=(HeldFile&&) = delete;
    ~HeldFile() {
        if (fd >= 0) {
            close(fd);
        }
    }

    plat::HeldFolder folder;
    std::string name;
    int fd = -1;
    // Where the name given was the user's own link to the file (followed
    // only in a folder nobody else may change), the link: a move removes
    // it, never the file it names, which may be anywhere.
    plat::HeldFolder linkFolder;
    std::optional<std::string> link;
};

bool FolderTakesRemovals(const plat::HeldFolder& folder) {
    return faccessat(folder.HeldDescriptor(), ".", W_OK | X_OK, 0) == 0;
}

class Transfer {
  public:
    Transfer(const VNFO_INFO& info, std::vector<FilePair> pairs)
        : info_(info), pairs_(std::move(pairs)) {
        if (progressFactory()) {
            progress_ = progressFactory()(info.hOwner, Text(info.pszTitle), Text(info.pszMessage),
                                          static_cast<int>(pairs_.size()));
        }
    }

    int Run() { return info_.nOperation == kVnfoDelete ? Delete() : CopyOrMove(); }

    // The end of a move whose copies are made and accepted: a source that
    // still cannot be removed stays as an extra copy rather than losing what
    // was moved.
    // A name that holds another file by then is someone else's, and stays.
    void RemoveSources() {
        for (const HeldFile& source : sources_) {
            if (source.link) {
                source.linkFolder.Remove(*source.link);
            } else {
                source.folder.RemoveMade(source.name, source.fd);
            }
        }
    }

    void CloseProgress() { progress_.reset(); }

  private:
    bool Step(size_t index, const std::string& file) {
        return progress_ == nullptr ||
               progress_->Step(static_cast<int>(index), static_cast<int>(pairs_.size()), file);
    }

    // Every source is opened before the first copy, and each copy is made
    // from the file opened: one put in a source's place meanwhile is never
    // copied.
    int CopyOrMove() {
        const bool move = info_.nOperation == kVnfoMove;
        for (const FilePair& pair : pairs_) {
            HeldFile source;
            if (plat::HoldFileOf(pair.source, &source.folder, &source.name) != 0 ||
                source.folder.OpenForReading(source.name, &source.fd) != 0) {
                return kVnfoNoSource;
            }
            std::string given;
            plat::FileStatus entry;
            if (plat::HoldFolderOf(pair.source, &source.linkFolder, &given) == 0 &&
                source.linkFolder.Status(given, &entry) == 0 && !entry.isRegularFile &&
                !entry.isFolder) {
                source.link = std::move(given);
            }
            if (move && !FolderTakesRemovals(source.folder)) {
                return kVnfoIo;
            }
            sources_.push_back(std::move(source));
        }
        std::vector<HeldFile> made;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            int status = 0;
            HeldFile target;
            if (!Step(i, pairs_[i].source)) {
                status = kVnfoCancelled;
            } else if (int error =
                           plat::HoldFolderOf(pairs_[i].target, &target.folder, &target.name);
                       error != 0 || (error = target.folder.CreateCopyFrom(
                                          target.name, sources_[i].fd, &target.fd)) != 0) {
                status = error == EEXIST ? kVnfoTargetExists : kVnfoIo;
            }
            if (status != 0) {
                for (const HeldFile& copy : made) {
                    copy.folder.RemoveMade(copy.name, copy.fd);
                }
                return status;
            }
            made.push_back(std::move(target));
        }
        return 0;
    }

    int Delete() {
        int first = 0;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            if (!Step(i, pairs_[i].source)) {
                return kVnfoCancelled;
            }
            if (const int error = plat::RemoveFile(pairs_[i].source);
                error != 0 && error != ENOENT && first == 0) {
                first = kVnfoIo;
            }
        }
        return first;
    }

    const VNFO_INFO& info_;
    std::vector<FilePair> pairs_;
    // The sources of a copy or move, opened in pairs_'s order.
    std::vector<HeldFile> sources_;
    std::unique_ptr<CvnfoProgress> progress_;
};

}  // namespace

void SetVnfoProgressFactory(CvnfoProgressFactory factory) {
    progressFactory() = std::move(factory);
}

int32_t _VNFO_FileOperation(VNFO_INFO* info) {
    std::vector<FilePair> pairs;
    if (info == nullptr || !ReadPairs(*info, &pairs)) {
        return kVnfoBadRequest;
    }
    if (info->pfnPreCallback != nullptr) {
        if (int32_t status = info->pfnPreCallback(info->pPreContext); status != 0) {
            return status;
        }
    }
    auto transfer = std::make_unique<Transfer>(*info, std::move(pairs));
    int32_t status = transfer->Run();
    // The progress window closes before the caller is called back.
    transfer->CloseProgress();
    if (status == 0 && info->pfnPostCallback != nullptr) {
        status = info->pfnPostCallback(info->pPostContext);
    }
    // A move keeps its sources until the caller accepted the copies, so a
    // refused move loses nothing.
    if (status == 0 && info->nOperation == kVnfoMove) {
        transfer->RemoveSources();
    }
    return status;
}
