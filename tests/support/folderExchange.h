// A team member's exchange of the team's folder for a folder of the user's
// (renameat2 with RENAME_EXCHANGE, which needs no right on either) once a
// create has made its new file and before the caller opens it again, and
// what a folder holds, to show that the user's stays as it was.
#pragma once

#include <fcntl.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "support/heldFolderSeam.h"

namespace testsupport {

// Exchanges the two folders at the first making while it lives.
class FolderExchangeAfterMade {
  public:
    FolderExchangeAfterMade(std::string one, std::string other) {
        plat::HeldFolderSeam::SetAfterMade([this, one = std::move(one), other = std::move(other)] {
            if (!std::exchange(tried_, true)) {
                exchanged_ =
                    renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0;
            }
        });
    }
    ~FolderExchangeAfterMade() { plat::HeldFolderSeam::SetAfterMade(nullptr); }
    FolderExchangeAfterMade(const FolderExchangeAfterMade&) = delete;
    FolderExchangeAfterMade& operator=(const FolderExchangeAfterMade&) = delete;

    bool Exchanged() const { return exchanged_; }

  private:
    bool tried_ = false;
    bool exchanged_ = false;
};

// Every file of the folder with its bytes.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace testsupport
