// A browser library for the command tests: CallLexviewDlg answers
// FAKE_LEXVIEW_RESULT; built without CallLexviewDlg when
// FAKE_LEXVIEW_NO_DIALOG is defined.

class CmsgApi;
class CmtBridgeBase;
struct DdataAppParamPath;
struct DdataDocParamDictInfo;

extern "C" void SetAppRegistryKey(const char*) {}

#ifndef FAKE_LEXVIEW_NO_DIALOG
extern "C" int CallLexviewDlg(CmtBridgeBase*, CmsgApi*, const DdataAppParamPath*,
                              DdataDocParamDictInfo* dictInfo) {
    return dictInfo != nullptr ? FAKE_LEXVIEW_RESULT : 0;
}
#endif
