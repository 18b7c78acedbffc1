// What the page setup command (57605) asks of the window layer: the page
// setup dialog over the print settings. The printing windows (wx/print)
// realise it, in the commands' services; without one the command says it
// cannot run.
#pragma once

class CdataAppParam;
class CmsgApi;

class CcmdPageSetupApi {
  public:
    virtual ~CcmdPageSetupApi() = default;
    // Runs the dialog modally; true when it stored changed settings.
    virtual bool RunPageSetup(CdataAppParam& app, CmsgApi* messages) = 0;
};
