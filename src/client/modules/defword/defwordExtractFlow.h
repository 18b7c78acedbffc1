// Defined-word extraction as the user gets it: the candidates the pattern
// files find in the sources of a document become the words the document
// lacks, each with the translation and feature the word table gives it,
// and the defined-word settings offer them. The words the document has
// stay as they are: extraction only adds, within the limit of 256.
//
// Extract and Assign are the two phases of one worker run, in that order;
// the caller loads the pattern files and both tables of the direction on
// its own thread before it starts them, and reads the outcome afterwards.
#pragma once

#include <string>
#include <vector>

#include "client/modules/defword/dataDefinedWordList.h"
#include "client/modules/defword/defwordRunControl.h"

struct DdefwordExtractOutcome {
    std::string message;  // Shift-JIS; empty for none
    bool warning = false;
    // The settings dialog is to offer GetList(): words the document lacks
    // were found.
    bool offer = false;
};

class CdefwordExtractFlow {
  public:
    // words: the document's; sentences: the source of each sentence
    // (Shift-JIS); direction 0 EJ, 1 JE.
    CdefwordExtractFlow(const CdataDefinedWordList& words, std::vector<std::string> sentences,
                        int direction);

    // The candidates, appended to the words while there is room; 0, 1
    // stopped, -1 without patterns.
    int Extract(CdefwordRunControl& control);
    // The word table's translations for the appended words; 0 or 1 stopped.
    int Assign(CdefwordRunControl& control);

    // What the user is told after the run ended with result.
    DdefwordExtractOutcome Outcome(int result) const;
    // The document's words followed by the new ones.
    const CdataDefinedWordList& GetList() const { return m_list; }

  private:
    std::vector<std::string> m_sentences;
    int m_nDirection;
    CdataDefinedWordList m_list;
    int m_nKept;  // the document's own words, first in the list
    bool m_bAssigning = false;
    size_t m_nCandidates = 0;
    int m_nFullAt = -1;  // candidate position at which the list was full
};
