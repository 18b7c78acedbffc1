// What the page setup command (57605) asks of the window layer: the page
// setup dialog over the print settings. The printing windows (wx/print)
// realise it and register it; without one the command says it cannot run.
#pragma once

class CdataAppParam;
class CmsgApi;

class CcmdPageSetupApi {
  public:
    virtual ~CcmdPageSetupApi() = default;
    // Runs the dialog modally; true when it stored changed settings.
    virtual bool RunPageSetup(CdataAppParam& app, CmsgApi* messages) = 0;
};

namespace cmdpagesetup_detail {
inline CcmdPageSetupApi*& HostSlot() {
    static CcmdPageSetupApi* host = nullptr;
    return host;
}
}  // namespace cmdpagesetup_detail

inline void SetCmdPageSetup(CcmdPageSetupApi* host) {
    cmdpagesetup_detail::HostSlot() = host;
}
inline CcmdPageSetupApi* CmdPageSetup() {
    return cmdpagesetup_detail::HostSlot();
}
