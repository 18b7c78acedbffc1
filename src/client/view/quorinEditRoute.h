// The editor pane's command map as data: for each command id the parameter
// its factory is given, what must hold before it runs and what the pane does
// afterwards. The factory is its family's (cmdFamily.h), which the map does
// not repeat.
#pragma once

#include "client/modules/cmd/cmdFamily.h"

// What the pane does around one of its commands.
struct DeditRule {
    enum Param {
        kNoParam,
        kChosenEquiv,    // the chosen equivalent index
        kChosenParts,    // the chosen part-of-speech index (sent as command 37100)
        kBookmarkSlot,   // the id and the pane's bookmark index of the id
        kCategory,       // the id and id - 36250
        kDirection,      // the pane's direction
        kDirectionZero,  // the pane's direction and a second parameter 0
        kLookupBlock,    // look-up record: activate the tab and show the pane
        kShowTerms,      // no factory: CeditNEditBase::ShowTerms(1)
    };
    enum Guard {
        kAlways,
        kEngine,          // only while the engine connection is usable
        kEngineTmFree,    // and while the translation-memory search is not busy
        kEngineLearning,  // engine; the learning flag is taken from the document parameters
    };
    enum After : unsigned {
        kNothing = 0,
        kTermUpdate = 1,  // CeditNEditBase::OnTermUpdate
        kClearTermHighlight = 2,
        kPostTermUpdate = 4,  // CeditNEditBase::PostTermUpdate
        kUpdateStatus = 8,    // CeditNEditBase::UpdateStatusIfActive
    };

    Param param = kNoParam;
    Guard guard = kAlways;
    unsigned after = kNothing;
    bool remembersTranslation = false;  // becomes the last translation command
    int sentId = 0;                     // the id given to the factory; 0 the same id
};

struct DeditRoute : DeditRule {
    EcmdFamily family = EcmdFamily::kNone;  // kNone: not a pane command
};

DeditRoute QuorinEditRouteOf(int commandId);

// The pane's bookmark index of an id: 36229-36236 give 0-7, others -1.
int BookmarkIndexOf(int commandId);
