// What the translation-memory, phrase and batch translation commands ask of
// the window layer: the bulk registration dialog (797), a progress window
// with a Cancel button, the bulk phrase dialog (817) and the batch
// translation dialog (764). The window library of this
// module (cmd/wx) realises it and the application puts it in the commands'
// services; without one the commands that need a window do nothing. Used on the
// user-interface thread only.
#pragma once

#include <memory>
#include <string>

class CattrPhraseCollectDlgCore;
class CtoolTrsFileRunDlgCore;
class CtrmCollectEntryDlgCore;

// A modeless progress window; it goes when the object is destroyed.
class CcmdProgress {
  public:
    virtual ~CcmdProgress() = default;
    virtual bool IsCancelled() const = 0;
    virtual void SetPos(int position) = 0;
    virtual void SetText(const std::string& text) = 0;
};

class CcmdDialogHost {
  public:
    virtual ~CcmdDialogHost() = default;

    // Runs the dialog modally over the core; true when it ended with OK.
    virtual bool RunTrmCollectEntryDlg(CtrmCollectEntryDlgCore& core) = 0;
    // Shown at once with the title and a bar from low to high.
    virtual std::unique_ptr<CcmdProgress> CreateProgress(const std::string& title, int low,
                                                         int high) = 0;
    // Runs the dialog modally over the core.
    virtual void RunPhraseCollectDlg(CattrPhraseCollectDlgCore& core) = 0;
    // Runs the dialog modally over the core (loaded); true when the batch
    // was started (the core holds the choice).
    virtual bool RunTrsFileRunDlg(CtoolTrsFileRunDlgCore& core) = 0;
};
