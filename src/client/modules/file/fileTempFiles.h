// The temporary files of one file operation. Each is created empty and
// exclusively in the work folder, so no other program's file (or a link
// planted under a guessed name) is ever written through, and all of them
// are removed when the operation ends, whichever way it ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CfileTempFiles {
  public:
    // An empty folder means the system's temporary folder.
    explicit CfileTempFiles(std::string folder);
    ~CfileTempFiles();
    CfileTempFiles(const CfileTempFiles&) = delete;
    CfileTempFiles& operator=(const CfileTempFiles&) = delete;

    // A new empty file named after the title of nameFrom, with the extension
    // (with its dot; empty: the extension of nameFrom). Empty when none could
    // be created; GetLastError then holds the errno value.
    std::string Create(std::string_view nameFrom, std::string_view extension = {});
    // Removes one file now (it was consumed); unknown paths are ignored.
    void Remove(const std::string& path);
    // The file was renamed away: it is no longer ours to remove.
    void Forget(const std::string& path);
    int GetLastError() const { return m_lastError; }
    const std::vector<std::string>& Paths() const { return m_paths; }

  private:
    std::string m_folder;
    std::vector<std::string> m_paths;
    int m_lastError = 0;
};
