// The automatic backup file of one document: where it goes, whether the
// document's folder takes it, and removing it again. The file is named
// "$" + the document's name + the native extension beside the document (or
// in the work folder for an untitled document or a folder that refuses
// it); a name already taken by another document's backup gets "-1", "-2",
// ... so that no backup is ever written over. The document holds a lock on
// its backup file while it lives, so that one left by a program that ended
// without removing it is told from another open document's: an empty one
// (a name taken, never written) is removed and its name taken again, and a
// written one is offered for recovery; another document's is left alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fileLock.h"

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
    void Adopt(std::string_view path);
    // Takes the lock again after the backup was written: a written backup
    // replaces the file, and the lock went with the old one.
    void HoldAgain();
    // Deletes this document's backup file, if it has one.
    void Delete();
    bool WasWarned() const { return warned_; }

    // Backups of the name in the folder: "$" + name + extension and the
    // numbered ones; an empty name lists every "$..." file of the extension.
    // Backups an open document holds are left out; empty files (names taken,
    // never written) too, and removed when nobody holds them.
    static std::vector<std::string> FindLeftovers(std::string_view folder, std::string_view name,
                                                  std::string_view extension);
    // Backups left of the document at documentPath, beside it and in
    // workFolder; with an empty path, every backup in workFolder (those of
    // untitled documents). The newest first: after two crashes the last
    // work comes first.
    static std::vector<std::string> FindLeftoversOf(std::string_view documentPath,
                                                    std::string_view workFolder,
                                                    std::string_view extension);
    // The name a leftover the user declined is kept under, so that it is
    // offered no more and yet stays where the user finds it and can open it
    // as any document: beside it, without the "$" that marks a backup, as
    // "name (未復元).ext", else "name (未復元 2).ext", ... the first free.
    static std::string SetAsideName(std::string_view leftover, std::string_view extension);

  private:
    // False when the folder refuses new files (its probe was denied).
    static bool FolderTakesFiles(const std::string& folder, const std::string& name,
                                 std::string_view extension);
    // Creates and holds the file; a name left empty by a program that has
    // ended is taken again. 0, EEXIST, or the system's error number.
    int TakeName(const std::string& path);

    std::string path_;
    plat::FileLock lock_;
    bool warned_ = false;
};
