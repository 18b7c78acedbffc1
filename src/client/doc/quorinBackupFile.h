// The automatic backup file of one document: where it goes, whether the
// document's folder takes it, and removing it again. The file is named
// "$" + the document's name + the native extension beside the document (or
// in the work folder for an untitled document or a folder that refuses
// it); a name already taken by another document's backup gets "-1", "-2",
// ... so that no backup is ever written over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CmsgApi;

class CquorinBackupFile {
  public:
    CquorinBackupFile() = default;
    ~CquorinBackupFile() = default;
    CquorinBackupFile(const CquorinBackupFile&) = delete;
    CquorinBackupFile& operator=(const CquorinBackupFile&) = delete;

    // Chooses the backup path: for a document path its folder and name, the
    // folder first probed with a file created for the purpose ("$$" + name
    // + extension, created exclusively, removed only when this probe made
    // it); a folder that refuses it moves the backup to workFolder, with a
    // warning shown once per document. Without a document path, the title
    // in workFolder. The previous backup of this document is deleted first.
    // The name is reserved by creating an empty file; an empty path when no
    // file could be created.
    const std::string& MakePath(std::string_view documentPath, std::string_view title,
                                std::string_view workFolder, std::string_view extension,
                                CmsgApi& messages);
    const std::string& GetPath() const { return path_; }
    // Makes an existing file this document's backup (a recovered leftover).
    void Adopt(std::string_view path) { path_ = path; }
    // Deletes this document's backup file, if it has one.
    void Delete();
    bool WasWarned() const { return warned_; }

    // Backups of the name in the folder: "$" + name + extension and the
    // numbered ones; an empty name lists every "$..." file of the extension.
    // Empty files (names taken, never written) are left out.
    static std::vector<std::string> FindLeftovers(std::string_view folder, std::string_view name,
                                                  std::string_view extension);

  private:
    // False when the folder refuses new files (its probe was denied).
    static bool FolderTakesFiles(const std::string& folder, const std::string& name,
                                 std::string_view extension);

    std::string path_;
    bool warned_ = false;
};
