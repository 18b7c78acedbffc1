// Recording stand-ins around a document view: the application and main
// frame (support/fakeViewEnv.h), the view's window (CquorinViewHost) and a
// command factory that records what it is asked to perform.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client/modules/bookmark/bookmarkMgr.h"
#include "client/modules/cmd/cmdFactory.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/view/quorinViewEnvApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "support/fakeViewEnv.h"

class FakeViewHost : public CquorinViewHost {
  public:
    void GetClientSize(int* w, int* h) override {
        *w = width;
        *h = height;
    }
    void FocusPane(CquorinEdit* pane) override { focused = pane; }
    bool PaneHasFocus(const CquorinEdit* pane) override { return pane == focused; }
    void CaptureMouse() override { capture = true; }
    void ReleaseMouse() override { capture = false; }
    bool HasCapture() override { return capture; }
    void InvertBand(int y) override { bands.push_back(y); }
    void CenterPointer() override { ++centred; }
    void PanesMoved() override { ++moves; }
    void PostTermUpdate() override { ++termUpdates; }
    void SetDocModified(bool m) override { modified = m; }
    void DoBackup() override { ++backups; }
    void BackupChanges() override { ++changeBackups; }
    void RunViewOperation(int id) override { operations.push_back(id); }

    int width = 816, height = 400;
    const CquorinEdit* focused = nullptr;
    bool capture = false;
    std::vector<int> bands;
    int centred = 0, moves = 0, termUpdates = 0, backups = 0, changeBackups = 0;
    bool modified = false;
    std::vector<int> operations;
};

// Records each command with the argument that matters to it; its state
// query answers `busy`, which a command id in startsRun turns on.
class RecordingFactory : public CcmdFactory {
  public:
    RecordingFactory() : CcmdFactory(DcmdContext{}) {}
    using CcmdFactory::Execute;
    void Execute(int id, const DcmdArgs& args) override {
        calls.emplace_back(id, Word(id, args));
        if (id == startsRun) {
            busy = 1;
        }
        if (id == endsRun) {
            busy = 0;
        }
    }
    int GetState(int) override { return busy; }
    // -999 without arguments; the edit commands' candidate or index in
    // `third` (`first` for 36002, set when it follows a double click, and
    // for 36157 and 36225), the look-up's two flags as one number, whether
    // the registration names a word, the translation commands' direction.
    static int Word(int id, const DcmdArgs& args) {
        if (const auto* tdic = std::get_if<DcmdTdicArgs>(&args)) {
            return id == kCmdDictLookup ? tdic->activateTab | tdic->showPane << 16
                                        : (tdic->word.empty() ? 0 : 1);
        }
        if (const auto* edit = std::get_if<DcmdEditArgs>(&args)) {
            const bool first =
                id == kCmdEditEquiv || id == kCmdEditTermDisplay || id == kCmdEditEquivPos;
            return first ? edit->first : edit->third;
        }
        if (const auto* trs = std::get_if<DcmdTrsArgs>(&args)) {
            return trs->direction.value_or(-1);
        }
        return std::holds_alternative<std::monostate>(args) ? -999 : -1;
    }
    std::unique_ptr<CcmdBase> Create() override { return nullptr; }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& c : calls) {
            ids.push_back(c.first);
        }
        return ids;
    }

    std::vector<std::pair<int, int>> calls;
    int busy = 0;
    int startsRun = 0;
    int endsRun = 0;
};
