// What the dictionary commands ask of the window layer: the equivalents pane
// and its bar, the options sheet, the word-registration dialogs, the
// dictionary tools, the technical-dictionary auto-selection dialog and the
// keyboard focus of a view. The main frame realises it and registers it at
// start-up; without one the commands that need a window do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CeditNEditBase;
class CmsgApi;
class CmtBridgeBase;
class CmtBridgeManageDictID;
class CquorinViewApi;
struct DdataAppParamPath;
struct DdataDocParamDictInfo;

// Dialog results.
inline constexpr int kCmdTdicIdOk = 1;
inline constexpr int kCmdTdicIdCancel = 2;

// The dictionary tools of 36091, 36092 and 36093.
enum class EcmdTdicTool { kCompile, kConvert, kDecompile };

class CcmdTdicWindowsApi {
  public:
    virtual ~CcmdTdicWindowsApi() = default;

    // ---- Equivalents bar and pane ----
    virtual bool IsEquivBarVisible() = 0;
    virtual void ShowEquivBar() = 0;
    // The pane has its look-up tab.
    virtual bool IsRobo() = 0;
    virtual void ActiveTab(int tab) = 0;
    // Looks the word up in the direction (0 English, 1 Japanese source).
    virtual void SetWordRobo(int direction, std::string_view word) = 0;

    // The options sheet of the translation settings; its result.
    virtual int ShowOptionSheet(int page, int subPage, int flag) = 0;
    // Gives the view the keyboard focus.
    virtual void FocusView(CquorinViewApi* view) = 0;
    // The part of speech the view keeps for its selected word, -1 for none.
    virtual int GetSelectedWordPos(CquorinViewApi* view) = 0;

    // ---- Dialogs (modal; their results are not used) ----
    // Word registration into the writable user dictionary of the setup.
    virtual int CreateDicRegDlg(int direction, CmtBridgeBase* engine, CmsgApi* msg,
                                const DdataAppParamPath& paths, DdataDocParamDictInfo& dictInfo,
                                std::string_view word, std::string_view second, int pos) = 0;
    virtual int CreateDicToolDlg(EcmdTdicTool tool, CmtBridgeBase* engine, CmsgApi* msg,
                                 CmtBridgeManageDictID* ids, const DdataAppParamPath& paths,
                                 DdataDocParamDictInfo& dictInfo) = 0;
    // The auto-selection dialog on the editor; kCmdTdicIdOk after its
    // settings were applied to dictInfo.
    virtual int RunAutoSelectDlg(CeditNEditBase& editor, DdataDocParamDictInfo& dictInfo,
                                 std::uint32_t techColor, const std::string& systemFolder) = 0;
};

namespace cmd_detail {
inline CcmdTdicWindowsApi*& TdicWindowsSlot() {
    static CcmdTdicWindowsApi* windows = nullptr;
    return windows;
}
}  // namespace cmd_detail

// Used on the user-interface thread only.
inline void SetTdicWindows(CcmdTdicWindowsApi* windows) {
    cmd_detail::TdicWindowsSlot() = windows;
}
inline CcmdTdicWindowsApi* TdicWindows() {
    return cmd_detail::TdicWindowsSlot();
}
