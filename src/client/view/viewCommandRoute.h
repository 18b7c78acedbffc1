// Where the document view sends each command id it receives: on to its
// active editor pane (with or without conditions and the wait cursor), to a
// command factory of its own, or to one of its own operations. Nothing goes
// back up to the main frame: what the frame runs it took before the view
// (quorinFrameCommandRoute.h). The direction views add the commands of
// their direction.
#pragma once

enum class EviewRoute {
    kNone,             // not the view's command
    kForward,          // the active pane's handler of the same id
    kForwardIfEngine,  // forward only while the engine connection is usable
    kForwardRun,       // forward when the engine is usable; wait cursor when a run started
    kForwardBatch,     // forward; wait cursor when a run started
    kFileRunEnd,       // a batch file's end to the pane's run; the wait cursor ends
    kStop,             // the pane's stop; the wait cursor ends
    kClipboard,        // the focused idle pane (the main frame ran those its panes claim)
    kDictRegister,     // the view's dictionary factory with a zeroed parameter block
    kDictFactory,      // the view's dictionary factory, no parameter
    kDictBrowser,      // the view's dictionary factory, then the terminology update
    kToolFactory,      // the view's tool factory
    kToolFactoryPane,  // the view's tool factory, only with an active pane
    kFindFactory,      // the view's find factory
    kBrowserPreview,   // a file factory for the call, browser preview
    kPageSetup,        // a file factory for the call
    kTermExtract,      // the terminology extraction dialog
    kPrint,            // printing
    kPrintPreview,     // print preview
    kSplit,            // starts tracking the split boundary
    kSideEdit,         // the active pane breaks or joins one side; wait cursor
    kPartsChosen,      // EJ: the pane's part-of-speech handler when the engine is usable
};

// The route of an id in a view of the direction (kViewDirectionEJ, ...).
EviewRoute ViewRouteOf(int commandId, int direction);
