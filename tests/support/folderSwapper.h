// A team member who keeps swapping a folder of a share for a symbolic link
// to another folder and back, from a thread of its own, while the test runs:
// the folder and the link trade places atomically (renameat2 with
// RENAME_EXCHANGE), so at any moment the name is one or the other.
#pragma once

#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace testsupport {

class FolderSwapper {
  public:
    // place must be an existing folder or file; it trades places with a
    // link to target made beside it.
    FolderSwapper(const std::filesystem::path& place, const std::filesystem::path& target)
        : place_(place), link_(place.string() + ".swap") {
        std::filesystem::create_symlink(target, link_);
        thread_ = std::thread([this] {
            while (!stop_) {
                if (renameat2(AT_FDCWD, place_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE) ==
                    0) {
                    ++swaps_;
                }
            }
        });
    }
    ~FolderSwapper() {
        stop_ = true;
        thread_.join();
        // The place is the folder again, as it was.
        if (std::filesystem::is_symlink(place_)) {
            renameat2(AT_FDCWD, place_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE);
        }
        std::filesystem::remove(link_);
    }
    FolderSwapper(const FolderSwapper&) = delete;
    FolderSwapper& operator=(const FolderSwapper&) = delete;

    long Swaps() const { return swaps_; }

  private:
    std::filesystem::path place_;
    std::filesystem::path link_;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

}  // namespace testsupport
