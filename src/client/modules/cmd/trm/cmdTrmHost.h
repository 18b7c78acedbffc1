// What the translation-memory commands ask of the main frame: the memory
// (initialised again first when it needs to be), the memory bar, the title
// the word-processor add-in last sent, and the frame's modal state, which
// keeps other commands away while a bulk registration runs. The main frame
// implements it and registers it when it is created; until then
// CmdTrmHost() is null and the commands that need a main frame do nothing.
#pragma once

#include <string>

class CcmdTrmMemory;

class CcmdTrmHost {
  public:
    virtual ~CcmdTrmHost() = default;

    // Null while the memory is not loaded or its start-up has not finished.
    virtual CcmdTrmMemory* GetMemory() = 0;
    virtual bool IsTmBarVisible() = 0;
    virtual void ShowTmBar() = 0;
    virtual std::string GetSharedTitle() = 0;
    virtual void SetModal(bool modal) = 0;
};

namespace cmdtrm_detail {
inline CcmdTrmHost*& HostSlot() {
    static CcmdTrmHost* host = nullptr;
    return host;
}
}  // namespace cmdtrm_detail

// Registers the host (null when it goes away). User-interface thread only.
inline void SetCmdTrmHost(CcmdTrmHost* host) {
    cmdtrm_detail::HostSlot() = host;
}
inline CcmdTrmHost* CmdTrmHost() {
    return cmdtrm_detail::HostSlot();
}
