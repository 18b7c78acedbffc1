// Whether a document window's command is enabled and checked, decided from a
// snapshot of the state the document view sees: its pane, the store under
// the caret, the engine, the translation memory and the main frame. The view
// alone answers for document commands; the window's one update-UI handler
// fills a snapshot and asks here for every id it shows.
#pragma once

#include <cstdint>
#include <vector>

// The view's direction index: English to Japanese, Japanese to English, or
// the base view that carries no direction-only command.
inline constexpr int kViewDirectionEJ = 0;
inline constexpr int kViewDirectionJE = 1;
inline constexpr int kViewDirectionNone = 2;

struct DviewStateSnapshot {
    int direction = kViewDirectionNone;
    bool pane = false;               // the view has an active pane
    bool focus = false;              // the keyboard focus is on the active pane
    bool listFocus = false;          // the keyboard focus is on the main frame's bookmark list
    bool translating = false;        // the active pane reports a translation run
    bool runBusy = false;            // the view's run record is not idle
    bool printing = false;           // the view is printing
    bool engineUsable = false;       // the engine connection is usable
    bool engineError = false;        // the engine reports an error
    bool tmBusy = false;             // the main frame's translation-memory search is busy
    bool tmAvailable = false;        // the translation-memory binding exists
    bool defwordBusy = false;        // defined words are being processed
    bool assistRunning = false;      // annotation or reverse translation runs in the display
    bool multiServer = false;        // the engine runs one server per window
    bool engineActing = false;       // a window acts on the engine of the frame's direction
    bool batchRunning = false;       // a batch file translation runs for the direction
    bool emptyDocument = false;      // one sentence, both sides empty
    bool columnSelection = false;    // bit 0x10 of the pane's selection kind word
    int selectionKind = 0;           // the pane's selection kind word
    bool hasSelection = false;       // the pane's selection type is not 0
    int caretSide = 0;               // side of the caret
    int caretSentence = 0;           // sentence number of the caret, 0 when none
    bool caretSourceText = false;    // the caret sentence's source is not empty
    bool caretTransText = false;     // the caret sentence's translation is not empty
    bool caretMemo = false;          // the caret sentence has a text stored at loading
    bool caretEngineResult = false;  // the caret sentence has an engine result
    uint64_t caretMarks = 0;         // bookmark bits of the caret sentence
    int currentCategory = 0;         // the store's current bookmark category
    bool undoAvailable = false;      // the store has a recorded undo kind
    bool redoAvailable = false;      // the store keeps what its last undo took back
    bool canPaste = false;           // the clipboard can be pasted into the pane
    bool findHistory = false;        // the find history of the direction is not empty
    bool findRegex = false;          // the pane's find flags have the regular-expression bit
    bool termDictionary = true;      // the frame's parameters have a terminology dictionary
    bool englishChecker = false;     // the English checker is available
    bool canAddPhrase = false;       // IsPhraseCommandEnabled(1)
    bool canChangePhrase = false;    // IsPhraseCommandEnabled(0)
    bool webKeyword = false;         // the main frame's web-search keyword is not empty
    bool tmKeyword = false;          // the translation-memory keyword is not empty
    unsigned equivBound = 0;         // one past the last equivalents popup id, 0 for none
    unsigned partsBound = 0;         // one past the last part-of-speech popup id (EJ)
    // Ids the main frame claims (GetClipboardCmdState true): its keyword box
    // or translation-memory pane performs them, or the memory offers them.
    std::vector<int> claimed;

    bool Claims(int id) const;
};

struct DviewCommandState {
    enum Kind {
        kDecided,    // enabled and checked below apply
        kUnchanged,  // the view says nothing; the window leaves the item as it is
    };
    Kind kind = kUnchanged;
    bool enabled = false;
    bool checked = false;
};

inline DviewCommandState DecidedState(bool enabled, bool checked = false) {
    return DviewCommandState{DviewCommandState::kDecided, enabled, checked};
}

// The command acts on the whole document, not at a place in its text (undo,
// find next, the bookmark commands...): it stays live while the keyboard is
// on the bookmark list, and acts on the document from there.
bool ActsOnDocumentFromList(int commandId);

// The state of one command id in the view described by the snapshot.
DviewCommandState EvaluateViewCommandState(int commandId, const DviewStateSnapshot& state);
