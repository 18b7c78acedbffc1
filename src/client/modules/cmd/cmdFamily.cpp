/*
 * Names a family by using its enumerator as an index, without a range check, so each enumerator
 * needs its entry here.
 */
#include "client/modules/cmd/cmdFamily.h"

std::string_view CmdFamilyClassName(EcmdFamily family) {
    // In the order of EcmdFamily.
    static constexpr std::string_view kNames[] = {"",         "CcmdFile", "CcmdEdit",
                                                  "CcmdFind", "CcmdTrs",  "CcmdAttr",
                                                  "CcmdTrm",  "CcmdTdic", "CcmdTool"};
    return kNames[static_cast<int>(family)];
}
