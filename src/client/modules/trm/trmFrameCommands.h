// The main frame's translation-memory commands besides the searches:
// registering the current pair (the active editor pane registers it, command
// 36130), deleting the pair selected in the memory's pane, tagging and
// untagging the current sentence's selection, and the memory's settings,
// import and export dialogs. The dialogs first (re)start the memory's
// initialisation and open only once it has finished; the other commands act
// on a ready memory only, as their states demand.
#pragma once

#include "client/modules/trm/trmSearchFrame.h"

class CtrmFrameCommands {
  public:
    static constexpr int kCmdRegisterPair = 36086;
    static constexpr int kCmdDeletePair = 36087;
    static constexpr int kCmdTag = 36047;
    static constexpr int kCmdDetag = 36048;
    static constexpr int kCmdPreference = 36117;
    static constexpr int kCmdImport = 36088;
    static constexpr int kCmdExport = 36089;
    static constexpr int kCmdRegisterCurrent = 36130;

    explicit CtrmFrameCommands(CtrmSearchFrame& frame) : frame_(frame) {}

    // True when the id is one of the commands above (handled).
    bool OnCommand(int id);

  private:
    CtrmSearchFrame& frame_;
};
