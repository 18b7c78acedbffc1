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
// judged by its name until it is.
// So no record makes the service read from or write to the user's own files
// other than its copies.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class CsharedPathGuard {
  public:
    // Both folders end with "/"; copiesFolder lies inside ownFolder.
    CsharedPathGuard(std::string ownFolder, std::string copiesFolder)
        : ownFolder_(std::move(ownFolder)), copiesFolder_(std::move(copiesFolder)) {}

    const std::string& CopiesFolder() const { return copiesFolder_; }

    // A name one folder entry may have: not empty, not "." or "..", no "/",
    // no control character, whole Shift-JIS characters.
    static bool IsPlainName(std::string_view name);

    // Verdicts on folders already looked at, for checking many records at
    // once (each folder is then resolved once).
    using FolderVerdicts = std::map<std::string, bool, std::less<>>;
    // Whether the network path (without extension) of the type may be read
    // and written.
    bool IsNetPathAllowed(int type, std::string_view netPath, FolderVerdicts* seen = nullptr) const;

    // The download copy of a record: the network path itself when the record
    // names it as its copy, else the copies folder plus the plain last
    // element of downloadPath; nullopt when the record is refused.
    std::optional<std::string> CopyPathOf(int type, std::string_view netPath,
                                          std::string_view downloadPath,
                                          FolderVerdicts* seen = nullptr) const;

  private:
    // Whether the folder, followed to where it really is, is a share's: a
    // folder a team shares (IsNetworkFolder) that is neither the user's own
    // folder nor one inside it, nor below one of them.
    bool IsShareFolder(const std::string& folder) const;

    std::string ownFolder_;
    std::string copiesFolder_;
};
