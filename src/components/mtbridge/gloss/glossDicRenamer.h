// The shared-file service's dictionary renamer over the glossing engine's
// user dictionaries: the name is stored in the dictionary file of the type
// (".udc" EJ, ".jdc" JE). The program installs it at start-up.
#pragma once

#include "components/sharevault/sharedFileMgr.h"

namespace gloss {

class CglossDicRenamer : public CsharedFileMgr::DicRenamer {
  public:
    // 0, or the dictionary's status (missing, damaged, not writable).
    int Rename(int type, std::string_view path, std::string_view name) override;

    // Makes CsharedFileMgr::DicRenamer::Create give this renamer.
    static void Install();
};

}  // namespace gloss
