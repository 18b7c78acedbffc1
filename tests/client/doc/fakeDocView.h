// A recording first view for the document's tests: it holds a real editor
// pane over its own store and records what the document asks of it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "client/doc/quorinDocViewApi.h"
#include "client/modules/cmd/cmdArgs.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"

// Lets a document work on a real pane while its requests to the view are only noted. Clearing is
// the exception: it also empties the pane's store, so tests can check the resulting text. The
// state flags are plain fields that a test sets before calling the document.
class FakeDocView : public CquorinDocViewApi {
  public:
    bool IsPrintPreview() const override { return printPreview; }
    CeditNEditBase* GetEditPane() override { return pane; }
    void ClearDocument() override {
        ++cleared;
        pane->GetStore()->ClearAll(1, 1);
    }
    void ShowFromStart() override { ++shownFromStart; }
    bool IsTranslating() const override { return translating; }
    bool IsInSpecialState() const override { return special; }
    void ExecutePaneCommand(int commandId, const DcmdArgs& args) override {
        paneCommands.push_back(commandId);
        // The dictionary commands' records carry the word.
        const auto* tdic = std::get_if<DcmdTdicArgs>(&args);
        // Other commands add an empty string, so that this list and paneCommands keep matching
        // indexes.
        paneCommandTexts.push_back(tdic != nullptr ? tdic->word : "");
    }
    void SetFocus() override { ++focused; }
    CquorinChildFrameApi* GetChildFrame() override { return frame; }
    void StartBackupTimer(int milliseconds) override { timerMs = milliseconds; }
    void StopBackupTimer() override { timerMs = 0; }
    void SetFindHistory(const std::vector<std::string>& keywords, uint16_t mode) override {
        findKeywords = keywords;
        findMode = mode;
    }
    bool CanRecordSetupName() const override { return true; }

    // Neither pointer is owned. The pane must be set before ClearDocument is called, which uses it
    // unchecked.
    CeditNEditBase* pane = nullptr;
    CquorinChildFrameApi* frame = nullptr;
    bool printPreview = false;
    bool translating = false;
    bool special = false;
    int cleared = 0;
    int shownFromStart = 0;
    int focused = 0;
    // Tells three cases apart: -1 when the timer was never touched, 0 after a stop, otherwise the
    // interval in milliseconds. A backupInterval of 10 would show as 600000.
    int timerMs = -1;
    std::vector<int> paneCommands;
    std::vector<std::string> paneCommandTexts;
    std::vector<std::string> findKeywords;
    uint16_t findMode = 0;
};
