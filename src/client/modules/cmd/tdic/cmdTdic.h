// The command object of the dictionary commands: look-up in the equivalents
// pane (36034), word registration (36035), bulk registration (36091),
// conversion (36092), source output (36093), technical-dictionary
// auto-selection (36159) and the user-dictionary browser (36168). A
// CcmdFactory of the family makes one per command. The dictionary commands
// are always enabled.
#pragma once

#include <cstdint>
#include <string>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/data/store/dataNPosition.h"

class CdataDocParam;

class CcmdTdic : public CcmdFamilyBase<DcmdTdicArgs> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    int Execute(int commandId, const DcmdTdicArgs& args) override;

  private:
    // The document parameters and direction of a command: the window's
    // frame's (its parameters applied to its engine first) or the active
    // child frame's.
    CdataDocParam* resolve(CquorinChildFrameApi* window, CquorinChildFrameApi** frame) const;
    std::string selectedText(nstore::Side side) const;

    int lookUp(const DcmdTdicArgs& param);
    int registerWord(const DcmdTdicArgs& param);
    int runTool(int commandId);
    int autoSelect();
    int browse();
};

class CcmdTdicFactory : public CcmdFamilyFactory<CcmdTdic> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};
