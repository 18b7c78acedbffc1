// What the user does with a row of the equivalents pane's candidates list
// and the notification that tells the document view: the pane lists either
// a word's candidate equivalents or its parts of speech, and the same act
// means the equivalents codes ("WM_EDIT_CHANGE_EQUIV_NOTIFY" 1 to 4) or the
// parts-of-speech codes ("WM_EDIT_CHANGE_PARTS_NOTIFY" 5 and 6).
#pragma once

enum class ErendListAction {
    kChoose,          // Enter or a double click on a row
    kUnlearn,         // forget what the engine learnt for the word
    kCorrespondence,  // switch the word-correspondence display
    kRegister,        // register the word in a user dictionary
};

enum class ErendListKind { kNone, kEquivalents, kPartsOfSpeech };

struct DrendNotify {
    bool parts = false;
    // 0: nothing to tell.
    int code = 0;
};

DrendNotify RendNotifyOf(ErendListAction action, ErendListKind shown);
