#include "client/modules/file/fileTempFiles.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "client/modules/data/io/dataFileKind.h"
#include "platform/fileSystem.h"

namespace {

std::atomic<unsigned> g_counter{0};
constexpr int kAttempts = 100;

}  // namespace

CfileTempFiles::~CfileTempFiles() {
    for (const std::string& path : m_paths) {
        plat::RemoveFile(path);
    }
}

CfileTempFiles::CfileTempFiles(std::string folder) : m_folder(std::move(folder)) {
    // Without a work folder (settings not set up) the system's temporary
    // folder takes the files, never the current folder.
    if (m_folder.empty() && plat::GetTempFolder(&m_folder) == 0 && !m_folder.empty() &&
        m_folder.back() != '/') {
        m_folder += '/';
    }
}

std::string CfileTempFiles::Create(std::string_view nameFrom, std::string_view extension) {
    std::string folder;
    std::string title;
    std::string ext;
    SplitFileTitle(nameFrom, folder, title, ext);
    if (!extension.empty()) {
        ext = extension;
    }
    const std::string prefix =
        m_folder + "$$" + title + "-" + std::to_string(static_cast<long>(getpid())) + "-";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = prefix + std::to_string(++g_counter) + ext;
        // The system's temporary folder is open to all: the file is the
        // user's alone wherever it is made.
        int error = plat::CreatePrivateFile(path);
        if (error == 0) {
            m_paths.push_back(path);
            m_lastError = 0;
            return path;
        }
        if (error != EEXIST) {
            m_lastError = error;
            return "";
        }
    }
    m_lastError = EEXIST;
    return "";
}

void CfileTempFiles::Remove(const std::string& path) {
    auto it = std::find(m_paths.begin(), m_paths.end(), path);
    if (it != m_paths.end()) {
        plat::RemoveFile(path);
        m_paths.erase(it);
    }
}

void CfileTempFiles::Forget(const std::string& path) {
    std::erase(m_paths, path);
}
