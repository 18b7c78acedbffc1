// The paths the shared-file service may follow. Its records come from a file
// that any member of the team may write (the records' folder may be a
// share, and whoever owns it), so the paths a record names are untrusted:
// - a network path is absolute, without "." or ".." parts, ends in a plain
//   name, and its folder (followed to where it really is) is one a team
//   shares by the rule that registers a shared file (IsNetworkFolder) and
//   lies neither in the user's own folder nor in any folder inside it; its
//   file and its administrator-information file are no symbolic links;
// - a download copy is the copies folder plus one plain name, rebuilt from
//   the last element of the path the record names; a record whose copy is
//   its network file is used in place.
// Folders are compared by device and inode, not by name, and a folder
// reached through a link that someone other than root or the user may have
// put there is refused. A folder not reachable now (a share not mounted) is
// judged by its name until it is; the work itself holds the folder open
// once and judges it on that descriptor (HoldNetFolder), so a folder
// exchanged for another after the judgement is never the one worked in.
// So no record makes the service read from or write to the user's own files
// other than its copies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/heldFolder.h"

class CsharedPathGuard {
  public:
    // Both folders end with "/"; copiesFolder lies inside ownFolder.
    CsharedPathGuard(std::string ownFolder, std::string copiesFolder)
        : ownFolder_(std::move(ownFolder)), copiesFolder_(std::move(copiesFolder)) {}

    const std::string& CopiesFolder() const { return copiesFolder_; }

    // A name one folder entry may have: not empty, not "." or "..", no "/",
    // no control character, whole Shift-JIS characters.
    static bool IsPlainName(std::string_view name);

    // What checking many records at once keeps: the verdict on each folder
    // looked at (each is then resolved once), the user's own folder and
    // those inside it, listed once for all the records (sorted), and the
    // folder that holds the last folder judged, held with its ancestry:
    // records name their folders side by side, and a folder in it is judged
    // from it alone, not walked from the root again.
    struct FolderVerdicts {
        struct Parent {
            std::string path;
            plat::HeldFolder folder;
            // Whether the parent or a folder above it is one of own.
            bool own = false;
            // Its device, and whether that is a network file system.
            uint64_t device = 0;
            bool network = false;
        };
        // The last folder judged a share's, held, or judged in the parent
        // by its name (inParent, ending with "/"): the files of the records
        // in it are looked at there.
        struct Share {
            std::string path;
            plat::HeldFolder folder;
            std::string inParent;
        };
        // Where the files of the folder are looked at, and the share's
        // inParent before their names; null when it is not the last judged.
        const plat::HeldFolder* FolderOfShare(std::string_view folder) const;
        std::unordered_map<std::string, bool> byFolder;
        std::optional<std::vector<plat::FolderId>> own;
        std::optional<std::string> ownReal;
        Parent parent;
        Share share;
    };
    // Whether the network path (without extension) of the type may be read
    // and written.
    bool IsNetPathAllowed(int type, std::string_view netPath, FolderVerdicts* seen = nullptr) const;

    // The download copy of a record: the network path itself when the record
    // names it as its copy, else the copies folder plus the plain last
    // element of downloadPath; nullopt when the record is refused.
    std::optional<std::string> CopyPathOf(int type, std::string_view netPath,
                                          std::string_view downloadPath,
                                          FolderVerdicts* seen = nullptr) const;

    // A network file's folder held open and judged a share's on that
    // descriptor, and the names in it of the network file and of its
    // administrator-information file.
    struct NetFolder {
        plat::HeldFolder folder;
        std::string file;
        std::string ini;
        // Opens the network file for reading, judged on that descriptor: a
        // file with no other name. A link (ELOOP), anything but a file
        // (EISDIR, ENOTSUP) and a second name of another file (EMLINK: a
        // member may make a team file a name of a file of the user's, where
        // fs.protected_hardlinks is off) are refused.
        int OpenFile(int* fd) const;
    };
    // Holds the network path's folder for the work on its files: 0; EPERM
    // when the path or the folder is refused; another errno when the folder
    // cannot be reached. Work on many records at once gives seen: the
    // user's own folders are then listed once for all of them (the folder
    // itself is judged each time).
    int HoldNetFolder(int type, std::string_view netPath, NetFolder* net,
                      FolderVerdicts* seen = nullptr) const;

  private:
    // The folder of a well-formed network path (ending with "/"), or none.
    static std::optional<std::string> FolderOf(std::string_view netPath);
    // Holds the folder and judges it on the held descriptor: a folder a team
    // shares (IsNetworkFolder) that is neither the user's own folder nor one
    // inside it (own), nor below one of them. 0, EPERM or the errno of
    // reaching it.
    static int HoldShareFolder(const std::string& folder, const std::vector<plat::FolderId>& own,
                               plat::HeldFolder* held);
    // The same for many folders: by its name in the held parent when it is
    // a plain folder there (inParent is then its name and "/", and judged
    // stays closed), else as HoldShareFolder does.
    static int JudgeShareFolder(const std::string& folder, FolderVerdicts* seen,
                                plat::HeldFolder* judged, std::string* inParent);
    // Lists the user's own folder and those inside it into seen, unless
    // they are there; false when they cannot be listed.
    bool ListOwnFolders(FolderVerdicts* seen) const;
    // Whether the folder is a share's, by HoldShareFolder, or by its name
    // while it cannot be reached.
    bool IsShareFolder(const std::string& folder, FolderVerdicts* seen) const;

    // Set by tests alone (through their SharedPathGuardSeam): runs after a
    // network file's folder is judged and before any work in it, where a
    // team member may swap the folder.
    friend struct SharedPathGuardSeam;
    static inline std::function<void()> afterJudged_;

    std::string ownFolder_;
    std::string copiesFolder_;
};
