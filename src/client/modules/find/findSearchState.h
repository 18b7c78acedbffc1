// The search of each translation direction (0 English to Japanese, 1
// Japanese to English), one for the whole program and shared by all
// documents of the direction: the flags word of the last search and its
// strings, which are the direction's find history. The settings hold both
// between runs. Used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/data/tables/dataFindHistory.h"

class CdataAppParam;
class CeditNEditBase;

class CfindSearchState {
  public:
    static constexpr uint16_t kDefaultFlags = kFindDefaultFlags;

    static uint16_t& Flags(int direction);
    static std::vector<std::string>& Strings(int direction);
    // The new strings become the direction's list and the pane's own list.
    static void SetFindHistory(int direction, CeditNEditBase* pane,
                               const std::vector<std::string>& strings);
    // When the first document of the direction opens and its last one
    // closes.
    static void Load(CdataAppParam& app, int direction);
    static void Save(CdataAppParam& app, int direction);
};
