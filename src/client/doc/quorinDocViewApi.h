// What the bilingual document asks of its first view: the editor pane that
// holds the sentence store, emptying the view, the translation run of the
// pane, commands run through the pane's factories, the view window's backup
// timer and the find history of the view's find mode. The document view
// implements it; the document works without one and then reports failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdArgs.h"

class CeditNEditBase;
class CquorinChildFrameApi;

class CquorinDocViewApi {
  public:
    virtual ~CquorinDocViewApi() = default;

    // A print preview stands in for the view while it is shown.
    virtual bool IsPrintPreview() const = 0;
    // The upper editor pane, whose store both panes show; null when none.
    virtual CeditNEditBase* GetEditPane() = 0;
    // Empties the store and resets both panes' caret, selection and scroll.
    virtual void ClearDocument() = 0;
    // Shows new contents from their first sentence in both panes, laid out
    // anew (their count of sentences may have changed by many).
    virtual void ShowFromStart() = 0;
    // A translation run is active in the pane.
    virtual bool IsTranslating() const = 0;
    // The view refuses saving for now (a modal pane operation is running).
    virtual bool IsInSpecialState() const = 0;
    // Runs the command through the active pane's command factories with
    // the arguments of its family (none: {}).
    virtual void ExecutePaneCommand(int commandId, const DcmdArgs& args) = 0;
    virtual void SetFocus() = 0;
    // The child frame the view lives in; null before it has one.
    virtual CquorinChildFrameApi* GetChildFrame() = 0;
    // The view window's backup timer; starting it again replaces it.
    virtual void StartBackupTimer(int milliseconds) = 0;
    virtual void StopBackupTimer() = 0;
    // The keywords and mode of the view's find mode.
    virtual void SetFindHistory(const std::vector<std::string>& keywords, uint16_t mode) = 0;
    // False while the view's setup name must not be recorded (a style is
    // being applied).
    virtual bool CanRecordSetupName() const = 0;
};
