// The dialogs of the dictionary commands: word registration into the
// writable user dictionary, the dictionary tools and the technical-dictionary
// auto-selection. The dictionary windows realise it, in the commands'
// services once the main frame exists; without them those commands open
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CeditNEditBase;
class CmsgApi;
class CmtBridgeBase;
class CmtBridgeManageDictID;
struct DdataAppParamPath;
struct DdataDocParamDictInfo;

// Dialog results.
inline constexpr int kCmdTdicIdOk = 1;
inline constexpr int kCmdTdicIdCancel = 2;

// The dictionary tools of 36091, 36092 and 36093.
enum class EcmdTdicTool { kCompile, kConvert, kDecompile };

class CcmdTdicDialogsApi {
  public:
    virtual ~CcmdTdicDialogsApi() = default;

    // Modal; the results of the first two are not used.
    // Word registration into the writable user dictionary of the setup.
    virtual int CreateDicRegDlg(int direction, CmtBridgeBase* engine, CmsgApi* msg,
                                const DdataAppParamPath& paths, DdataDocParamDictInfo& dictInfo,
                                std::string_view word, std::string_view second, int pos) = 0;
    // direction: the dictionaries' (0 English to Japanese, 1 Japanese to
    // English).
    virtual int CreateDicToolDlg(EcmdTdicTool tool, int direction, CmtBridgeBase* engine,
                                 CmsgApi* msg, CmtBridgeManageDictID* ids,
                                 const DdataAppParamPath& paths,
                                 DdataDocParamDictInfo& dictInfo) = 0;
    // The auto-selection dialog on the editor; kCmdTdicIdOk after its
    // settings were applied to dictInfo.
    virtual int RunAutoSelectDlg(CeditNEditBase& editor, DdataDocParamDictInfo& dictInfo,
                                 std::uint32_t techColor, const std::string& systemFolder) = 0;
};
