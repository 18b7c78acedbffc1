/*
 * Renames a user dictionary by opening its file and setting the name stored in it.
 */
#include "components/mtbridge/gloss/glossDicRenamer.h"

#include "components/mtbridge/gloss/glossUserDict.h"

namespace gloss {

int CglossDicRenamer::Rename(int type, std::string_view path, std::string_view name) {
    CglossUserDict dict;
    // The path comes without its extension; the first one listed for the type is added.
    const std::string file = std::string(path) + CsharedFileMgr::GetExtArrayByType(type).front();
    const int rc = dict.Open(file, false, 0, true);
    return rc != 0 ? rc : dict.SetName(name);
}

void CglossDicRenamer::Install() {
    // The factory ignores its arguments, since Rename receives the path itself.
    CsharedFileMgr::DicRenamer::SetFactory(
        [](std::string_view, std::string_view) { return std::make_unique<CglossDicRenamer>(); });
}

}  // namespace gloss
