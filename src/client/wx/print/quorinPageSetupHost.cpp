/*
 * Runs the page setup dialog for the file commands on the shared printer data, through one host
 * object without state.
 */
#include "client/wx/print/quorinPageSetupHost.h"

#include <wx/app.h>

#include "client/modules/cmd/file/cmdPageSetupHost.h"
#include "client/wx/print/filePrintPageSetupDlg.h"
#include "client/wx/print/quorinDocPrinting.h"

namespace {

class CquorinPageSetupHost : public CcmdPageSetupApi {
  public:
    bool RunPageSetup(CdataAppParam& app, CmsgApi* messages) override {
        // Without an application object the dialog simply gets no parent.
        wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
        CfilePrintPageSetupDlg dialog(app, messages, QuorinPrintData(), parent);
        return dialog.ShowModal() == wxID_OK;
    }
};

}  // namespace

CcmdPageSetupApi& PageSetupDialog() {
    // Built on the first call and kept until the program ends.
    static CquorinPageSetupHost host;
    return host;
}
