// What the translation-memory binding needs of the program around it: the
// settings it reads, the message service, the wait cursor, the active editor
// pane's current sentence, the main frame's keyword box, the file-operation
// dialog, the machine translation the library may ask for, and the poster
// that brings a search thread's answer to the user-interface thread. The
// application implements it; tests use a recording fake. Every call but
// Poster is made on the user-interface thread.
#pragma once

#include <string>
#include <string_view>

#include "client/modules/trm/trmFileOperationResult.h"
#include "client/modules/trm/trmWindow.h"

class CmsgApi;
namespace plat {
class CommandPoster;
}

class CtrmHost {
  public:
    virtual ~CtrmHost() = default;

    // The initialisation switch of the settings: 0 on a thread at start-up,
    // 1 at start-up on the user-interface thread, 2 at the first use.
    virtual int GetInitSwitch() = 0;
    virtual CmsgApi& GetMsgApi() = 0;
    // Any thread may call it.
    virtual plat::CommandPoster& Poster() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The result grid's font: face name and size.
    virtual void GetResultFont(std::string* face, int* size) = 0;
    // The path of the current document; false when there is none.
    virtual bool GetCurrentDocumentPath(std::string* path) = 0;
    // The user translation-memory folder (ends with "/").
    virtual std::string GetUserTMPath() = 0;
    // Brings a window to the foreground: the bar handed to the library.
    virtual void BringToFront(TrmWindow* window) = 0;

    // ---- The active editor pane (false when there is none) ----
    virtual bool GetEditorText(int side, std::string* text) = 0;
    virtual bool SetEditorText(int side, std::string_view text) = 0;
    // The current sentence's text and selection (byte offsets).
    virtual bool GetCurTextAndSel(std::string* text, int* start, int* end) = 0;
    // Replaces the current sentence's text on the translation side and puts
    // the caret at caret.
    virtual bool ReplaceCurrentSentence(std::string_view text, int caret) = 0;

    // The text of the main frame's translation-memory keyword box.
    virtual std::string GetKeywordText() = 0;

    // Runs the file-operation dialog of the memory at path (display name
    // and comment given) modally; on OK fills result. The dialog's answer
    // (1 OK, 2 cancel).
    virtual int RunOperationDialog(std::string_view name, std::string_view path1,
                                   std::string_view path2, int flag,
                                   DfileOperationResult* result) = 0;
};
