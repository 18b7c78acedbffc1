// The script chooser's decisions: the names it offers (every script of the
// list but the "System" ones, in list order), the entry selected at the
// start from the remembered index, and the chosen script's path.
#pragma once

#include <string>
#include <vector>

#include "client/modules/tool/script/toolScriptManager.h"

class CtoolScriptChooser {
  public:
    explicit CtoolScriptChooser(CdataAppParam& app) : manager_(app) {}

    // Reads the list; false when it holds no script at all.
    bool Load();
    const std::vector<std::string>& Names() const { return names_; }
    // The entry for the remembered index: 0 for a negative one, -1 (none)
    // past the end.
    int InitialSelection(int remembered) const;
    // The script of the chosen name: its path, empty when the name is not in
    // the list; index becomes the index to remember (-1 then).
    std::string Choose(int selection, int* index) const;

  private:
    CtoolScriptManager manager_;
    std::vector<std::string> names_;
};
