// The real program started inside the benchmark's process, as it starts from
// the desktop (settings, engine, main window), for benchmarks that measure
// what its windows do: dialogs answered without showing them, the pre-open
// dialog confirmed for a chosen direction, menu commands chosen from the main
// window, and the toolkit's own event loop run until a condition holds.
// Needs a display (xvfb-run -a).
#pragma once

#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "platform/wx/commandIdWx.h"

namespace benchsupport {

// Every question a dialog would ask is answered "No" without showing it;
// the file chooser shows where a bench answers it with real keys.
class NoAnswers : public wxModalDialogHook {
  public:
    int Enter(wxDialog* dialog) override {
        return showFileChooser && dynamic_cast<wxFileDialog*>(dialog) != nullptr ? wxID_NONE
                                                                                 : wxID_NO;
    }
    void Exit(wxDialog*) override {}

    static inline bool showFileChooser = false;
};

// The pre-open dialog as a person would confirm it for the bench's direction.
class PreOpenChoice : public CcmdFileDialogsApi {
  public:
    bool RunFileDialog(const DcmdFileDialogRequest&, DcmdFileDialogChoice*) override {
        return false;
    }
    bool RunPreOpenDialog(const DcmdPreOpenRequest& request, DcmdPreOpenChoice* choice) override {
        choice->direction = direction;
        choice->codePage = request.codePage;
        choice->eightBit = 1;
        return true;
    }
    void ShowFileProperties(const DdataDocParamFileDetail&) override {}

    int direction = 0;
};

inline void Choose(CquorinApp& app, int commandId) {
    wxCommandEvent event(wxEVT_MENU, platwx::WxIdFromCommand(commandId));
    event.SetEventObject(app.MainFrame());
    app.MainFrame()->GetEventHandler()->ProcessEvent(event);
}

inline CquorinDoc* ActiveDocument(CquorinApp& app) {
    CquorinDocWindow* window = app.Documents().Active();
    return window != nullptr ? &window->Document() : nullptr;
}

// Runs the program's event loop until done() holds, checked every 5 ms;
// false after the time-out.
inline bool RunLoopUntil(const std::function<bool()>& done, int seconds) {
    if (done()) {
        return true;
    }
    using Clock = std::chrono::steady_clock;
    wxGUIEventLoop loop;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    bool reached = false;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        reached = done();
        if (reached || Clock::now() > end) {
            loop.Exit();
        }
    });
    check.Start(5);
    loop.Run();
    check.Stop();
    return reached;
}

// Runs the event loop until the window has answered what waited in its
// queue before this call (drawing, keys), as a user sees it answer; false
// after two minutes.
inline bool RunLoopUntilAnswered(CquorinApp& app) {
    bool answered = false;
    app.CallAfter([&answered] { answered = true; });
    return RunLoopUntil([&answered] { return answered; }, 120);
}

// Starts the program in this process and runs body once its event loop
// runs; returns body's result, or 1 when the program did not start. The
// program is closed after body, or with runOn, after a body that answered 0,
// runs on until it is closed otherwise (a signal, as from the desktop).
inline int RunInProgram(const char* argv0, const std::function<int(CquorinApp&)>& body,
                        bool runOn = false) {
    auto* app = new CquorinApp;
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {const_cast<char*>(argv0), nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "the toolkit did not start\n");
        return 1;
    }
    NoAnswers answers;
    answers.Register();
    int result = 1;
    if (app->CallOnInit() && app->MainFrame() != nullptr) {
        app->CallAfter([app, &result, &body, runOn] {
            result = body(*app);
            if (result != 0 || !runOn) {
                app->MainFrame()->Close(true);
            }
        });
        app->OnRun();
        app->OnExit();
    } else {
        std::fprintf(stderr, "the program did not start\n");
    }
    answers.Unregister();
    wxEntryCleanup();
    return result;
}

}  // namespace benchsupport
