// The two entry points the program binds by name when it loads the browser.
#include <wx/app.h>

#include <string>

#include "client/modules/data/appParam/dataAppParamPath.h"
#include "client/modules/tdic/wx/lexview/lexviewDlg.h"

class CmsgApi;
class CmtBridgeBase;

namespace {

std::string& RegistryKey() {
    static std::string key;
    return key;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SetAppRegistryKey(const char* key) {
    RegistryKey() = key != nullptr ? key : "";
}

// 1 when the browser ran; 0 without a dictionary set-up or a running
// toolkit.
extern "C" __attribute__((visibility("default"))) int CallLexviewDlg(
    CmtBridgeBase*, CmsgApi* msg, const DdataAppParamPath*, DdataDocParamDictInfo* dictInfo) {
    if (dictInfo == nullptr || wxTheApp == nullptr) {
        return 0;
    }
    ClexviewDlg dialog(wxTheApp->GetTopWindow(), *dictInfo, msg, RegistryKey());
    dialog.ShowModal();
    return 1;
}
