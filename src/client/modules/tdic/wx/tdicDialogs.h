// The dictionary commands' dialogs as windows: word registration, the three
// dictionary tools and the technical-dictionary auto-selection, each modal
// to the given parent. The application registers one with SetTdicDialogs.
#pragma once

#include "client/modules/cmd/tdic/cmdTdicDialogsApi.h"

class wxWindow;

class CtdicDialogs : public CcmdTdicDialogsApi {
  public:
    // parent is the main frame; it outlives this object.
    explicit CtdicDialogs(wxWindow* parent) : parent_(parent) {}

    int CreateDicRegDlg(int direction, CmtBridgeBase* engine, CmsgApi* msg,
                        const DdataAppParamPath& paths, DdataDocParamDictInfo& dictInfo,
                        std::string_view word, std::string_view second, int pos) override;
    int CreateDicToolDlg(EcmdTdicTool tool, int direction, CmtBridgeBase* engine, CmsgApi* msg,
                         CmtBridgeManageDictID* ids, const DdataAppParamPath& paths,
                         DdataDocParamDictInfo& dictInfo) override;
    int RunAutoSelectDlg(CeditNEditBase& editor, DdataDocParamDictInfo& dictInfo,
                         std::uint32_t techColor, const std::string& systemFolder) override;

  private:
    wxWindow* parent_;
};
