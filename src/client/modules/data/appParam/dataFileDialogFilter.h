// Filter lists of the file dialogs: pairs of a description and patterns,
// each followed by "|", and a final "|".
#pragma once

#include <string>

inline constexpr int kCommandFileOpen = 57601;
inline constexpr int kCommandFileSaveAs = 57604;
inline constexpr int kCommandInsertFile = 36000;
inline constexpr int kCommandFileTranslation = 36139;
inline constexpr int kCommandWebOpen = 36203;

// direction: 0 EJ, 1 JE, -1 both (open only). edition: 0-4; cortexa drops
// the Word and RTF entries. Empty for an unknown command.
std::string BuildFileDialogFilter(int commandId, int direction, int edition, bool cortexa);
