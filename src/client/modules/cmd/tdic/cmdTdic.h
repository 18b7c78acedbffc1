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

class CdataDocParam;

// The parameter record of 36034: the flags, the word and the window the
// look-up comes from (the child frame it lives in), each may be empty.
struct DcmdTdicLookupParam {
    std::int16_t activateTab = 0;
    std::int16_t showPane = 0;
    std::string word;
    CquorinChildFrameApi* window = nullptr;
};

// The parameter record of 36035.
struct DcmdTdicRegisterParam {
    std::string word;
    CquorinChildFrameApi* window = nullptr;
};

class CcmdTdic : public CcmdBase {
  public:
    using CcmdBase::CcmdBase;
    int Execute(int commandId, void* param) override;

  private:
    // The document parameters and direction of a command: the window's
    // frame's (its parameters applied to its engine first) or the active
    // child frame's.
    CdataDocParam* resolve(CquorinChildFrameApi* window, CquorinChildFrameApi** frame) const;
    std::string selectedText(int side) const;

    int lookUp(const DcmdTdicLookupParam& param);
    int registerWord(const DcmdTdicRegisterParam& param);
    int runTool(int commandId);
    int autoSelect();
    int browse();
};

class CcmdTdicFactory : public CcmdFamilyFactory<CcmdTdic> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};
