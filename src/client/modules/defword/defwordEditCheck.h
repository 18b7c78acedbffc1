// What the defined-word editor checks while the user types: the input rules
// applied to the headword and the translation with the message that says
// what was corrected, and the translations the word table proposes for a
// headword with the labels the drop-down shows for them.
#pragma once

#include <string>
#include <vector>

#include "client/modules/defword/defwordRunControl.h"
#include "client/modules/defword/defwordTables.h"

struct DdefwordInputCheck {
    bool broken = false;
    std::string fixed;    // the text with every broken rule corrected
    std::string message;  // one line per broken rule, and the conversion line
};

// direction: 0 EJ, 1 JE; text and results are Shift-JIS.
DdefwordInputCheck CheckDefwordHeadwordInput(const std::string& text, int direction);
DdefwordInputCheck CheckDefwordTranslationInput(const std::string& text, int direction);

// The word-table rows of the headword, in table order; empty when control
// says stop.
std::vector<DdefwordAssignElementData> CollectDefwordCandidates(const std::string& headword,
                                                                int direction,
                                                                const CdefwordRunControl& control);
// The label of each candidate: its translation, followed by an ideographic
// space and its semantic name in brackets when another candidate has the
// same translation.
std::vector<std::string> DefwordCandidateLabels(
    const std::vector<DdefwordAssignElementData>& candidates, int direction);
