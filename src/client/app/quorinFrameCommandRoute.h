// Who runs a command that reaches the main window, whatever window is
// active: the frame itself, the application, the translation memory's
// commands, the web-search toolbar's drop-downs, or the visible document
// window (whose view routes it on). The frame dispatches by this table, so a
// command of the main window's menus and toolbars without a route has no
// handler, which a test checks.
#pragma once

enum class EquorinFrameRoute {
    kDocument,         // the visible document window's; nothing without one
    kFrame,            // the frame: panes, bars, windows, recent files, keys, exit
    kApplication,      // the application: files, windows, help, settings, sharing, scripts
    kMemory,           // the translation memory's searches, pairs, tags and dialogs
    kToolbarBoxes,     // the web-search toolbar's drop-down of search engines
    kDocumentOrFrame,  // the visible document window's, else the frame's
    kUnavailable,      // says that this version does not have its work
};

EquorinFrameRoute QuorinFrameRouteOf(int commandId);
