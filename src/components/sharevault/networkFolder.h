// Whether a folder is one a team shares, so that a file in it is a network
// file: a folder of a network file system (NFS, SMB, AFS, Ceph), or a folder
// of this computer that others use with the user. A path to a file asks
// about its folder.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/heldFolder.h"

// A folder of this computer counts when it is another user's, when a group
// other than the user's own may write it (a private group, as a umask of 002
// gives every folder, says nothing of a team), or when everyone may write
// it. A folder everyone may write that keeps each one's files to their owner
// (the sticky bit, as /tmp has) is a scratch folder, not a share: a file
// there is the user's own, whoever owns the folder.
bool IsNetworkFolder(const std::string& path);
// The same judged on a folder held open, by its descriptor alone.
bool IsNetworkFolder(const plat::HeldFolder& folder);
// The same from a held folder's status, on a file system known to be a
// network one or not (one device is one file system).
bool IsNetworkFolder(const struct stat& folder, bool networkFileSystem);
bool IsOnNetworkFileSystem(const plat::HeldFolder& folder);
