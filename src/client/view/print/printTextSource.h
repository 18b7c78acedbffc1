// Where printing takes the document's text: the visible text of one side of
// a sentence, or a paragraph of one side (the sentence texts with their
// separator elements up to a line feed). Side 0 is the source, 1 the
// translation. The editor pane realises it (printPaneTextSource.h).
#pragma once

#include <string>

class CprintTextSourceApi {
  public:
    virtual ~CprintTextSourceApi() = default;
    virtual int GetSentCount() = 0;
    // False when the sentence has no such side.
    virtual bool GetSideText(int sentence, int side, std::string* text) = 0;
    // From *sentence on until the text ends with a line feed or the last
    // sentence is passed; *sentence becomes the last sentence collected.
    virtual bool GetParagraph(int side, int* sentence, int last, std::string* text) = 0;
};
