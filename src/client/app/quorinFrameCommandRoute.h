// Who runs a command that reaches the main window, whatever window is
// active: the frame itself, the application, the translation memory's
// commands, the web-search toolbar's drop-downs, or the visible document
// window (whose view routes it on). The frame asks this table once and sends
// the command to its one handler; nothing below sends it back up. A command
// of the main window's menus and toolbars without a route has no handler,
// and a command routed to the frame names what the frame does with it (the
// frame runs a switch over those actions), both of which a test checks.
#pragma once

enum class EquorinFrameRoute {
    kDocument,         // the visible document window's; nothing without one
    kFrame,            // the frame: panes, bars, windows, recent files, keys, exit
    kApplication,      // the application: files, windows, help, settings, sharing, scripts
    kMemory,           // the translation memory's searches, pairs, tags and dialogs
    kToolbarBoxes,     // the web-search toolbar's drop-down of search engines
    kDocumentOrFrame,  // the visible document window's, else the frame's
    // A pane of the frame's while it claims the command (the keyword box,
    // the bookmark list or the memory's list has the keyboard, or the memory
    // offers its find-next) and a translation window is visible, else the
    // visible document window's.
    kClaimedOrDocument,
    kUnavailable,  // says that this version does not have its work
};

// What the frame itself does with a command routed to it (kFrame).
enum class EquorinFrameAction {
    kNone,  // not the frame's command
    kTmOutputSwitch,
    kMenuButton,
    kRecentFile,
    kEquivPane,
    kTmPane,
    kBookmarkPane,
    kTranslateBar,
    kTmBar,
    kCustomizeToolbars,
    kCustomizeKeys,
    kTrayShowHide,
    kScriptEnd,
    kExit,
    kPrintSetup,
    kWindowStep,
    kCloseAll,
    kStyleButton,  // the style box as a button, on an upright bar
};

EquorinFrameRoute QuorinFrameRouteOf(int commandId);
EquorinFrameAction QuorinFrameActionOf(int commandId);

// The command of the frame's panes that a kClaimedOrDocument id is claimed
// and run as: find-next is the memory's find-next, the editing commands
// are themselves.
int QuorinFrameClaimOf(int commandId);
