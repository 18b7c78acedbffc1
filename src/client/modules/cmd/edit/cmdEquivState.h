// What the equivalents commands keep between commands: on the document view
// the engine's current word, the correspondence flag, the part-of-speech
// class of the word, the word option sent with every word request and the
// ends of the two popup id ranges; on the editor pane the learning switch
// and its word-option flag. The view and the pane hold one each.
#pragma once

#include <cstdint>

struct DcmdEquivViewState {
    int16_t wordIndex = -1;
    int16_t correspondence = 0;
    // -1 none, else 0 to 7 (see CcmdEdit::ClassifyPosName).
    int16_t posClass = -1;
    int16_t wordOption = 0;
    // One past the last popup id used.
    int32_t equivRangeEnd = 0;
    int32_t posRangeEnd = 0;
};

struct DcmdEquivPaneState {
    int32_t chosenEquiv = -1;
    int32_t chosenPos = -1;
    int32_t learning = 0;
    int32_t wordOption = 0;
};
