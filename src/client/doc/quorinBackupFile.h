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
//
// Whoever may change the document's folder may swap any name in it, so the
// folder is held open once and every file of the backup is created,
// written, renamed and removed inside it (never through a link), and only
// a plain file of the user's is ever offered for recovery or read back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileLock.h"
#include "platform/heldFolder.h"

class CmsgApi;
namespace plat {
class FileByteStream;
}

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

    // A backup left by a run that did not end cleanly, as it was found: its
    // folder stays held as it was judged then, so that reading it, making
    // it the document's backup or setting it aside acts on that folder,
    // whatever was renamed in or out of its place since.
    struct Leftover {
        std::string path;
        std::string name;
        int64_t modifiedNs = 0;
        std::shared_ptr<const plat::HeldFolder> folder;
    };

    // Makes a leftover this document's backup (a recovered one).
    void Adopt(const Leftover& leftover);
    // Writes the backup: a temporary file in the held folder renamed over
    // the name, which is then held again. Nothing is written through a link
    // put in the name's place (ELOOP). 0 or the system's error number.
    int Write(std::string_view bytes);
    // The same with the bytes the producer makes, written as they come.
    int WriteProduced(const plat::ByteProducer& produce);
    // As WriteProduced, and when another file was put in the name's place,
    // writes under a free name beside it, which becomes the backup's. On
    // the window thread only: the name changes.
    int WriteOrMove(const plat::ByteProducer& produce);
    // After a write that failed with error: when another file was put in
    // the name's place (a link, a fifo, another user's file), the backup
    // takes a free name beside it and true is answered; the next write goes
    // there. On the window thread only.
    bool MoveAside(int error);
    // Deletes this document's backup file, if it has one.
    void Delete();

    // Opens a leftover for reading while it is a plain file of the user's
    // (see HeldFolder::OpenOwnFile): 0 or the system's error number.
    static int OpenLeftover(const Leftover& leftover, plat::FileByteStream* stream);
    // Renames a declined leftover to setAside (a path beside it), in its
    // folder and never over another file (EEXIST).
    static int SetAside(const Leftover& leftover, std::string_view setAside);

    // Backups left of the document at documentPath, beside it and in
    // workFolder; with an empty path, every backup in workFolder (those of
    // untitled documents). The newest first: after two crashes the last
    // work comes first.
    static std::vector<Leftover> LeftoversOf(std::string_view documentPath,
                                             std::string_view workFolder,
                                             std::string_view extension);
    // The paths of LeftoversOf.
    static std::vector<std::string> FindLeftoversOf(std::string_view documentPath,
                                                    std::string_view workFolder,
                                                    std::string_view extension);
    // The name a leftover the user declined is kept under, so that it is
    // offered no more and yet stays where the user finds it and can open it
    // as any document: beside it, without the "$" that marks a backup, as
    // "name (未復元).ext", else "name (未復元 2).ext", ... the first free in
    // its folder.
    static std::string SetAsideName(const Leftover& leftover, std::string_view extension);

  private:
    // Backups of the name in the folder: "$" + name + extension and the
    // numbered ones; an empty name lists every "$..." file of the extension.
    // Backups an open document holds are left out; empty files (names taken,
    // never written) too, and removed when nobody holds them.
    static std::vector<Leftover> LeftoversIn(std::string_view folder, std::string_view name,
                                             std::string_view extension);
    // False when the folder refuses new files (its probe was denied).
    static bool FolderTakesFiles(const plat::HeldFolder& folder, const std::string& name,
                                 std::string_view extension);
    // Creates and holds the file in folder_; a name left empty by a
    // program that has ended is taken again. 0, EEXIST, or the system's
    // error number.
    int TakeName(const std::string& name);
    // Takes the first free name of stem_ and extension_ in the folder
    // (stem_ + extension_, then stem_-1 + extension_, ...): 0 or the
    // system's error number.
    int TakeFreeName();
    // Takes the lock again after the backup was written: a written backup
    // replaces the file, and the lock went with the old one.
    void HoldAgain();

    std::string path_;
    // The backup's folder, held while the document has a backup, and the
    // backup's name in it.
    plat::HeldFolder folder_;
    std::string name_;
    // What the name is made of: "$" and the document's title, its
    // extension, and the held folder's path.
    std::string stem_;
    std::string extension_;
    std::string folderPath_;
    plat::FileLock lock_;
    bool warned_ = false;
};
