// Which command family an id belongs to: the one table that tells a window
// handler which factory a command id goes to, and a command object which ids
// are its own. No id belongs to two families.
#pragma once

#include <string_view>

enum class EcmdFamily { kNone, kFile, kEdit, kFind, kTrs, kAttr, kTrm, kTdic, kTool };

// kNone for an id of no family.
EcmdFamily CmdFamilyOf(int commandId);
// The family's command class name, "" for kNone.
std::string_view CmdFamilyClassName(EcmdFamily family);
