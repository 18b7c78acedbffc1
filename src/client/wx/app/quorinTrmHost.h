// What the translation-memory binding asks of the program, answered from the
// settings, the main frame, the memory file-operation dialog and the active
// editor pane (the caret sentence of the active document's active pane).
#pragma once

#include "client/modules/trm/trmHost.h"

class CdataAppParam;
class CquorinMainFrame;

class CquorinTrmHost : public CtrmHost {
  public:
    CquorinTrmHost(CdataAppParam& param, plat::CommandPoster& poster)
        : param_(param), poster_(poster) {}
    void SetMainFrame(CquorinMainFrame* frame) { frame_ = frame; }

    int GetInitSwitch() override;
    CmsgApi& GetMsgApi() override;
    plat::CommandPoster& Poster() override { return poster_; }
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void GetResultFont(std::string* face, int* size) override;
    bool GetCurrentDocumentPath(std::string* path) override;
    std::string GetUserTMPath() override;
    void BringToFront(TrmWindow* window) override;
    bool GetEditorText(int side, std::string* text) override;
    bool SetEditorText(int side, std::string_view text) override;
    bool GetCurTextAndSel(std::string* text, int* start, int* end) override;
    bool ReplaceCurrentSentence(std::string_view text, int caret) override;
    std::string GetKeywordText() override;
    int RunOperationDialog(std::string_view name, std::string_view path1, std::string_view path2,
                           int flag, DfileOperationResult* result) override;

  private:
    CdataAppParam& param_;
    plat::CommandPoster& poster_;
    CquorinMainFrame* frame_ = nullptr;
};
